#!/usr/bin/env bash
# Installs what building and running the program needs on a Debian machine, and fetches the
# kernel of the virtual machine that runs the 32-bit executables and the 32-bit wine that runs
# the Windows ones there (see tools/vm/run), into the cache folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# clang and libclang-rt-14-dev: the fuzz targets (libFuzzer and the sanitizers' runtimes for
# i386); lib32asan8 and lib32ubsan1: the sanitized build of the tests; g++-mingw-w64-i686: the
# Windows build; qemu-user: the instruction-count benchmark (benchmarks/instructions/count.sh).
packages=(g++-multilib cmake make googletest binutils qemu-system-x86 busybox-static cpio
  clang libclang-rt-14-dev lib32asan8 lib32ubsan1 g++-mingw-w64-i686 qemu-user)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
"$here/vm/fetch-kernel"
"$here/vm/fetch-wine"
