#!/usr/bin/env bash
# Builds the calculator and runs it at this terminal, after installing what that needs on this
# Debian machine and nothing more (tools/setup.sh installs what the tests need):
#
#   tools/run-calculator.sh             the Linux program for this machine: on x86-64 (amd64)
#                                       build-x86_64/triangle, on 64-bit ARM (arm64)
#                                       build-aarch64/triangle, on 64-bit RISC-V (riscv64)
#                                       build-riscv64/triangle, elsewhere the 32-bit one
#   tools/run-calculator.sh --i386      the 32-bit Linux program, build/triangle
#   tools/run-calculator.sh --windows   the Windows program, build-win32/triangle.exe, under wine
#   tools/run-calculator.sh --aarch64   the aarch64 program, build-aarch64/triangle: on arm64
#                                       as it is, elsewhere cross-built and run under qemu-aarch64
#   tools/run-calculator.sh --riscv64   the riscv64 program, build-riscv64/triangle, likewise
#
# The x86-64 program needs the compiler and CMake, and runs here as it is. The 32-bit program
# needs the 32-bit compiler and CMake, and where this kernel does not run it (tools/vm/run
# --runs-here tells), the virtual machine: qemu, busybox and the machine's kernel. The Windows
# program needs mingw-w64 and CMake, and always runs in the virtual machine, with the 32-bit wine
# that tools/vm/fetch-wine prepares. A processor that is cross-built (its folder has a
# toolchain.cmake: aarch64, riscv64) needs the compiler and CMake on a machine of its own;
# elsewhere GCC for it (tools/fetch-cross-compiler), its assembler, linker and libraries, and
# qemu-user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/cross-compiler.sh"
install=$root/tools/install-packages.sh
machine=(qemu-system-x86 busybox-static cpio)
fetches=()

architecture=$(dpkg --print-architecture)
crossBuilt=$(crossProcessors)
kind=none
case "${1:-}" in
  "")
    kind=i386
    [ "$architecture" != amd64 ] || kind=x86_64
    for processor in $crossBuilt; do
      [ "$(debianArchitecture "$processor")" != "$architecture" ] || kind=$processor
    done
    ;;
  --i386) kind=i386 ;;
  --windows) kind=windows ;;
  --*) ! grep -qx -- "${1#--}" <<<"$crossBuilt" || kind=${1#--} ;;
esac
if [ $# -gt 1 ] || [ $kind = none ]; then
  echo "usage: run-calculator.sh [--i386 | --windows$(printf ' | --%s' $crossBuilt)]" >&2
  exit 2
fi

# A build folder made here is configured through a preset that builds the program alone (ship,
# ship-x86_64: no tests, so no test packages); the test commands' presets turn the tests on.
case $kind in
  x86_64)
    "$install" g++ cmake make
    build=$root/build-x86_64
    [ -f "$build/CMakeCache.txt" ] ||
      cmake -S "$root" --preset ship-x86_64 >/dev/null
    cmake --build "$build" -j"$(nproc)" --target triangle
    exec "$build/triangle"
    ;;
  i386)
    "$install" g++-multilib cmake make
    # Where the machine is needed, its packages and kernel come while the program builds, as
    # the kernel and wine do for the Windows program.
    if ! "$root/tools/vm/run" --runs-here; then
      "$install" "${machine[@]}" &
      fetches+=($!)
      "$root/tools/vm/fetch-kernel" &
      fetches+=($!)
    fi
    build=$root/build
    [ -f "$build/CMakeCache.txt" ] ||
      cmake -S "$root" --preset ship >/dev/null
    program=$build/triangle
    ;;
  windows)
    "$install" g++-mingw-w64-i686 cmake make "${machine[@]}"
    { "$root/tools/vm/fetch-kernel" && "$root/tools/vm/fetch-wine"; } &
    fetches+=($!)
    build=$root/build-win32
    cmake -S "$root" --preset windows >/dev/null
    program=$build/triangle.exe
    ;;
  *)
    build=$root/build-$kind
    if [ "$(debianArchitecture "$kind")" = "$architecture" ]; then
      "$install" g++ cmake make
      [ -f "$build/CMakeCache.txt" ] ||
        cmake -S "$root" --preset "ship-$kind-native" >/dev/null
      cmake --build "$build" -j"$(nproc)" --target triangle
      exec "$build/triangle"
    fi
    "$install" qemu-user cmake make $(crossPackages "$kind")
    "$root/tools/fetch-cross-compiler" "$kind"
    [ -f "$build/CMakeCache.txt" ] ||
      cmake -S "$root" --preset "ship-$kind" >/dev/null
    cmake --build "$build" -j"$(nproc)" --target triangle
    exec "qemu-$kind" "$build/triangle"
    ;;
esac
cmake --build "$build" -j"$(nproc)" --target triangle
for fetch in "${fetches[@]}"; do wait "$fetch"; done
exec "$root/tools/vm/run" --console --pack "$build" "$program"
