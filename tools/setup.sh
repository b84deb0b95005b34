#!/usr/bin/env bash
# Installs what building and testing everything needs on a Debian machine, and fetches the
# kernel of the virtual machine that runs the 32-bit executables and the 32-bit wine that runs
# the Windows ones there (see tools/vm/run), into the cache folder. tools/run-calculator.sh
# installs only what running the program needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# clang and libclang-rt-14-dev: the fuzz targets (libFuzzer and the sanitizers' runtimes for
# i386 and x86-64); lib32asan8 and lib32ubsan1: the sanitized 32-bit build of the tests (g++
# brings the 64-bit ones); g++-mingw-w64-i686: the
# Windows build; qemu-user and python3: the x87 delivery checks (tests/x87_delivery/check.py) and
# the instruction-count benchmark (benchmarks/instructions/count.sh), and every aarch64 program
# of the tests (qemu-aarch64); lintian: the check of the Debian package;
# binutils-aarch64-linux-gnu, libc6-dev-arm64-cross, libstdc++-12-dev-arm64-cross and
# libgcc-12-dev-arm64-cross: the aarch64 build's assembler, linker and libraries, with GCC for
# aarch64 itself unpacked by fetch-aarch64-compiler (the package g++-aarch64-linux-gnu conflicts
# with g++-multilib).
#
#   setup.sh [packages | machine]
#
# packages: what the builds need, the Debian packages and the aarch64 compiler; machine: the
# virtual machine's kernel and wine, which only the tests of 32-bit programs need (they need the
# packages first). Without a word, both.
part=${1:-all}
if [ "$part" = machine ]; then
  "$here/vm/fetch-kernel"
  "$here/vm/fetch-wine"
  exit 0
fi
"$here/install-packages.sh" g++-multilib cmake make googletest binutils qemu-system-x86 \
  busybox-static cpio clang libclang-rt-14-dev lib32asan8 lib32ubsan1 g++-mingw-w64-i686 qemu-user \
  python3 lintian binutils-aarch64-linux-gnu libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross \
  libgcc-12-dev-arm64-cross
"$here/fetch-aarch64-compiler"
[ "$part" = packages ] || exec "$0" machine
