#!/usr/bin/env bash
# Installs what building and testing everything needs on a Debian machine, and fetches the
# kernel of the virtual machine that runs the 32-bit executables and the 32-bit wine that runs
# the Windows ones there (see tools/vm/run), into the cache folder. tools/run-calculator.sh
# installs only what running the program needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/cross-compiler.sh"

# Each processor's packages, as its mapping names them (compilers and
# libraries; tools/processors.sh): for a processor that is cross-built, its assembler, linker and
# libraries (crossPackages in cross-compiler.sh), with GCC for it unpacked by
# fetch-cross-compiler (Debian's cross compilers conflict with g++-multilib). clang and
# libclang-rt-14-dev: the sanitized builds, of the tests and the fuzz targets (the sanitizers'
# runtimes and libFuzzer); qemu-system-x86, busybox-static and cpio: the virtual machine;
# qemu-user and python3: the x87 delivery checks (tests/x87_delivery/check.py) and the
# instruction-count benchmark (benchmarks/instructions/count.sh), and every program of a cross
# build in the tests; lintian: the check of the Debian package; chromium: the test of the
# WebAssembly program's page (tests/wasi), which drives it through puppeteer-core, installed by
# npm from that folder's lock file without its install scripts, so that nothing fetches a browser
# of its own (Debian's nodejs comes without npm, which is then installed too).
#
#   setup.sh [packages | machine]
#
# packages: what the builds need, the Debian packages and the cross compilers; machine: the
# virtual machine's kernel and wine, which only the tests of 32-bit programs need (they need the
# packages first). Without a word, both.
part=${1:-all}
if [ "$part" = machine ]; then
  "$here/vm/fetch-kernel"
  "$here/vm/fetch-wine"
  exit 0
fi
# buildPackages: every processor's packages, those that build Windows programs for it included.
buildPackages() {
  local processor system
  for processor in $(processors); do
    if isCrossBuilt "$processor" && ! isNative "$processor"; then
      crossPackages "$processor"
    else
      compilerPackages "$processor"
    fi
  done
  mingwPackages
}
"$here/install-packages.sh" $(buildPackages) cmake make googletest binutils qemu-system-x86 \
  busybox-static cpio clang libclang-rt-14-dev qemu-user python3 lintian chromium
command -v npm >/dev/null || "$here/install-packages.sh" npm
npm ci --prefix "$root/tests/wasi" --ignore-scripts --no-audit --no-fund --loglevel=error
# The compilers are fetched side by side: each waits mostly for its download.
fetches=()
for processor in $(crossProcessors); do
  "$here/fetch-cross-compiler" "$processor" &
  fetches+=($!)
done
for fetch in "${fetches[@]}"; do wait "$fetch"; done
[ "$part" = packages ] || exec "$0" machine
