#!/usr/bin/env bash
# Runs tools/run-calculator.sh on stand-ins for what it calls (install-packages.sh, dpkg, cmake,
# the virtual machine's runner and fetchers, the built program, node), which record their calls:
# what it installs, builds and runs for each choice, on an amd64, an arm64, a riscv64, an i386 and
# a ppc64el machine, and where 32-bit programs run here or need the machine. The processors' folders
# come along, since their processor.cmake and toolchain.cmake say where and how each runs.
#
#   run_calculator.sh SOURCE
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools/vm" "$work/bin" "$work/platform"
cp "$source/tools/run-calculator.sh" "$source/tools/cross-compiler.sh" \
  "$source/tools/processors.sh" "$work/tools/"
cp -r "$source/platform/arch" "$work/platform/"
calls=$work/calls

# record NAME: a stand-in that writes NAME and its arguments on a line of the calls.
record() {
  printf '#!/usr/bin/env bash\necho "%s${*:+ $*}" >>"%s"\n' "$1" "$calls"
}
record install-packages.sh >"$work/tools/install-packages.sh"
record fetch-kernel >"$work/tools/vm/fetch-kernel"
record fetch-wine >"$work/tools/vm/fetch-wine"
record fetch-cross-compiler >"$work/tools/fetch-cross-compiler"
record qemu-aarch64 >"$work/bin/qemu-aarch64"
record qemu-riscv64 >"$work/bin/qemu-riscv64"
record node >"$work/bin/node"
{
  record vm/run
  echo '[ "$1" != --runs-here ] || [ "$RUNS_HERE" = yes ]'
} >"$work/tools/vm/run"
printf '#!/usr/bin/env bash\necho "$ARCHITECTURE"\n' >"$work/bin/dpkg"
# cmake --build DIR leaves a program in DIR that records that it ran.
{
  record cmake
  echo '[ "$1" != --build ] || printf "#!/bin/sh\necho ran \$0 >>%s\n" >"$2/triangle"'
  echo '[ "$1" != --build ] || chmod +x "$2/triangle"'
} | sed "s|%s|$calls|" >"$work/bin/cmake"
chmod +x "$work/tools/"* "$work/tools/vm/"* "$work/bin/"*

failures=0
# check NAME ARCHITECTURE RUNS_HERE STATUS CALLS ARGUMENT...: runs the command with ARGUMENTs on
# a machine of dpkg's ARCHITECTURE where 32-bit programs run here (RUNS_HERE yes) or not; it
# must exit with STATUS after the CALLS, one a line, in any order (fetches run beside the build).
check() {
  local name=$1 architecture=$2 runsHere=$3 status=$4 expected=$5 got=0
  shift 5
  rm -rf "$work"/build*
  mkdir "$work/build-i386" "$work/build-x86_64" "$work/build-win32" "$work/build-aarch64" \
    "$work/build-riscv64" "$work/build-wasm32"
  : >"$calls"
  PATH="$work/bin:$PATH" ARCHITECTURE=$architecture RUNS_HERE=$runsHere \
    "$work/tools/run-calculator.sh" "$@" >/dev/null 2>&1 </dev/null || got=$?
  if [ "$got" = "$status" ] && [ "$(sort "$calls")" = "$(sort <<<"${expected//@/$work}")" ]; then
    echo "ok: $name"
  else
    printf 'FAILED: %s: exit code %s, calls:\n%s\ninstead of %s and:\n%s\n' "$name" "$got" \
      "$(<"$calls")" "$status" "${expected//@/$work}"
    failures=$((failures + 1))
  fi
}

jobs="-j$(nproc) --target triangle"
check "amd64: the x86-64 program, run here, with neither multilib nor the machine" amd64 no 0 "\
install-packages.sh g++ cmake make
cmake -S @ --preset ship-x86_64
cmake --build @/build-x86_64 $jobs
ran @/build-x86_64/triangle"

check "amd64, --i386, runs here: the 32-bit program through the runner" amd64 yes 0 "\
install-packages.sh g++-multilib cmake make
vm/run --runs-here
cmake -S @ --preset ship-i386
cmake --build @/build-i386 $jobs
vm/run --console --pack @/build-i386 @/build-i386/triangle" --i386

# The 32-bit program where the machine is needed: its packages and kernel fetched.
inTheMachine="\
install-packages.sh g++-multilib cmake make
vm/run --runs-here
install-packages.sh qemu-system-x86 busybox-static cpio
fetch-kernel
cmake -S @ --preset ship-i386
cmake --build @/build-i386 $jobs
vm/run --console --pack @/build-i386 @/build-i386/triangle"
check "i386, needs the machine: the 32-bit program, the machine fetched" i386 no 0 "$inTheMachine"
check "ppc64el, of no processor here: the first processor whose programs run in the machine" \
  ppc64el no 0 "$inTheMachine"

check "amd64, --windows: the Windows program under wine in the machine" amd64 yes 0 "\
install-packages.sh g++-mingw-w64-i686 cmake make qemu-system-x86 busybox-static cpio
fetch-kernel
fetch-wine
cmake -S @ --preset windows
cmake --build @/build-win32 $jobs
vm/run --console --pack @/build-win32 @/build-win32/triangle.exe" --windows

check "amd64, --aarch64: the aarch64 program, cross-built, under its emulator" amd64 no 0 "\
install-packages.sh qemu-user cmake make binutils-aarch64-linux-gnu libc6-dev-arm64-cross \
libstdc++-12-dev-arm64-cross libgcc-12-dev-arm64-cross
fetch-cross-compiler aarch64
cmake -S @ --preset ship-aarch64
cmake --build @/build-aarch64 $jobs
qemu-aarch64 -R 0x100000000 @/build-aarch64/triangle" --aarch64

check "arm64: the aarch64 program, built and run here" arm64 no 0 "\
install-packages.sh g++ cmake make
cmake -S @ --preset ship-aarch64-native
cmake --build @/build-aarch64 $jobs
ran @/build-aarch64/triangle"

check "amd64, --riscv64: the riscv64 program, cross-built, under its emulator" amd64 no 0 "\
install-packages.sh qemu-user cmake make binutils-riscv64-linux-gnu libc6-dev-riscv64-cross \
libstdc++-12-dev-riscv64-cross libgcc-12-dev-riscv64-cross
fetch-cross-compiler riscv64
cmake -S @ --preset ship-riscv64
cmake --build @/build-riscv64 $jobs
qemu-riscv64 -R 0x100000000 @/build-riscv64/triangle" --riscv64

check "riscv64: the riscv64 program, built and run here" riscv64 no 0 "\
install-packages.sh g++ cmake make
cmake -S @ --preset ship-riscv64-native
cmake --build @/build-riscv64 $jobs
ran @/build-riscv64/triangle"

check "amd64, --x86_64: the x86-64 program, run here" amd64 no 0 "\
install-packages.sh g++ cmake make
cmake -S @ --preset ship-x86_64
cmake --build @/build-x86_64 $jobs
ran @/build-x86_64/triangle" --x86_64

# The WebAssembly program on any machine, under node at this terminal or served to a browser;
# its packages are those that wasm32's mapping names.
wasm="\
install-packages.sh $(sed -n 's/^set(TRIANGLE_PROCESSOR_PACKAGES \(.*\))$/\1/p' \
  "$source/platform/arch/wasm32/processor.cmake") cmake make
cmake -S @ --preset wasm32
cmake --build @/build-wasm32 $jobs
node @/build-wasm32/"
check "amd64, --wasm: the WebAssembly program under node" amd64 no 0 "${wasm}triangle.mjs" --wasm
check "riscv64, --wasm32: the same" riscv64 no 0 "${wasm}triangle.mjs" --wasm32
check "arm64, --web: the WebAssembly program's page served" arm64 no 0 "${wasm}serve.mjs" --web

check "arm64, --x86_64: neither cross-built nor in the machine, nothing done" arm64 no 1 "" \
  --x86_64

check "an unknown choice: the usage, nothing done" amd64 yes 2 "" --sparc64
check "a folder that is no processor's: the usage, nothing done" amd64 yes 2 "" --generic
check "no choice's form: the usage, nothing done" amd64 yes 2 "" i386
check "two choices: the usage, nothing done" amd64 yes 2 "" --i386 --windows

[ $failures = 0 ]
