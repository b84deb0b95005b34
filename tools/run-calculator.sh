#!/usr/bin/env bash
# Builds the calculator and runs it at this terminal, after installing what that needs on this
# Debian machine and nothing more (tools/setup.sh installs what the tests need):
#
#   tools/run-calculator.sh               the Linux program for this machine's processor, the
#                                         one whose processor.cmake names dpkg's architecture
#                                         (on amd64 build-x86_64/triangle); on a machine of none
#                                         of them, the first whose programs run in the virtual
#                                         machine
#   tools/run-calculator.sh --PROCESSOR   the program for the processor of that folder under
#                                         platform/arch, build-PROCESSOR/triangle
#   tools/run-calculator.sh --windows     the Windows program, build-win32/triangle.exe, under wine
#   tools/run-calculator.sh --wasm        the WebAssembly program, build-wasm32/triangle.wasm,
#                                         under node (build-wasm32/triangle.mjs; --wasm32 too)
#   tools/run-calculator.sh --web         the same in a web page: serves build-wasm32 on this
#                                         machine and prints the page's address, until Ctrl+C
#
# Where and how a processor's program runs is what its processor.cmake says
# (tools/processors.sh reads it):
# - where its programs run through tools/vm/run (TRIANGLE_PROGRAMS_IN_TEST_MACHINE: 32-bit x86
#   code), the host's compiler builds it with its multilib, and the runner runs it: directly where
#   this kernel runs it (tools/vm/run --runs-here tells), else in the virtual machine, for which
#   qemu, busybox and the machine's kernel come while the program builds;
# - on a machine of its own (its TRIANGLE_DEBIAN_ARCHITECTURE is dpkg's), the compiler and CMake
#   build it, and it runs here as it is;
# - elsewhere, one that is cross-built (its folder has a toolchain.cmake) is built by GCC for it
#   (tools/fetch-cross-compiler) with its assembler, linker and libraries, and runs under its
#   TRIANGLE_PROCESSOR_EMULATOR, with the options that the mapping gives it (qemu-user);
# - any other is built only on a machine of its own.
# The Windows program needs mingw-w64 and CMake, and always runs in the virtual machine, with the
# 32-bit wine that tools/vm/fetch-wine prepares. The WebAssembly program is built on any machine,
# with the packages that wasm32's processor.cmake names (clang, and node, which runs it), and runs
# on its own host, which its build puts beside it: triangle.mjs at this terminal, or serve.mjs for
# the page (platform/wasi/host).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/cross-compiler.sh"
install=$root/tools/install-packages.sh
machine=(qemu-system-x86 busybox-static cpio)
fetches=()
# The processor of the WebAssembly programs: their preset and build folder bear its name.
wasm=wasm32

usage() {
  echo "usage: run-calculator.sh [--windows | --wasm | --web$(printf ' | --%s' $(processors))]" >&2
  exit 2
}
[ $# -le 1 ] || usage
case "${1:-}" in
  "")
    processor=$(defaultProcessor)
    ;;
  --windows) processor="" ;;  # the Windows program
  --wasm | "--$wasm")
    processor=$wasm
    host=triangle.mjs
    ;;
  --web)
    processor=$wasm
    host=serve.mjs
    ;;
  --*)
    processor=${1#--}
    isProcessor "$processor" || usage
    ;;
  *) usage ;;
esac

# build: the build folder, made here through a preset that builds the program alone (no tests,
# so no test packages); the test commands' presets turn the tests on.
configure() {
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" --preset "$1" >/dev/null
}
runHere() {
  cmake --build "$build" -j"$(nproc)" --target triangle
  exec "$@" "$build/triangle"
}

if [ "$processor" = "$wasm" ]; then
  "$install" $(compilerPackages "$wasm") cmake make
  build=$root/build-$wasm
  configure "$wasm"
  cmake --build "$build" -j"$(nproc)" --target triangle
  exec node "$build/$host"
elif [ -z "$processor" ]; then
  "$install" $(mingwPackages) cmake make "${machine[@]}"
  { "$root/tools/vm/fetch-kernel" && "$root/tools/vm/fetch-wine"; } &
  fetches+=($!)
  build=$root/build-win32
  cmake -S "$root" --preset windows >/dev/null
  program=$build/triangle.exe
else
  build=$root/build-$processor
  program=$build/triangle
  if processorHas "$processor" TRIANGLE_PROGRAMS_IN_TEST_MACHINE; then
    "$install" $(compilerPackages "$processor") cmake make
    # Where the machine is needed, its packages and kernel come while the program builds, as
    # the kernel and wine do for the Windows program.
    if ! "$root/tools/vm/run" --runs-here; then
      "$install" "${machine[@]}" &
      fetches+=($!)
      "$root/tools/vm/fetch-kernel" &
      fetches+=($!)
    fi
    configure "$(shipPreset "$processor")"
  elif isNative "$processor"; then
    "$install" $(compilerPackages "$processor") cmake make
    configure "$(shipPreset "$processor")"
    runHere
  elif isCrossBuilt "$processor"; then
    read -ra emulator <<<"$(processorSetting "$processor" TRIANGLE_PROCESSOR_EMULATOR)"
    [ ${#emulator[@]} -gt 0 ] || {
      echo "run-calculator.sh: $processor's processor.cmake names no emulator" >&2
      exit 1
    }
    "$install" qemu-user cmake make $(crossPackages "$processor")
    "$root/tools/fetch-cross-compiler" "$processor"
    configure "$(shipPreset "$processor")"
    runHere "${emulator[@]}"
  else
    echo "run-calculator.sh: the $processor program is built and run only on a machine of its" \
      "own (Debian's $(debianArchitecture "$processor")), and this one is" \
      "$(dpkg --print-architecture)" >&2
    exit 1
  fi
fi
cmake --build "$build" -j"$(nproc)" --target triangle
for fetch in "${fetches[@]}"; do wait "$fetch"; done
exec "$root/tools/vm/run" --console --pack "$build" "$program"
