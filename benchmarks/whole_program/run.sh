#!/usr/bin/env bash
# Whole-program benchmark, run on demand (not a test): times a build's triangle end to end
# against a C program doing the same dialogue with scanf/printf, a C program that only exits, and
# dd reading 256-byte blocks, all in one virtual machine, and prints the times and the ratios.
#   benchmarks/whole_program/run.sh [BUILD_DIR]        (default: build-PROCESSOR)
# The build is for a processor whose programs run in the virtual machine
# (TRIANGLE_PROGRAMS_IN_TEST_MACHINE in its processor.cmake); by default the first such. The timing loops are in guest.sh, which runs inside
# the virtual machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/processors.sh"
processor=
for candidate in $(processors); do
  if processorHas "$candidate" TRIANGLE_PROGRAMS_IN_TEST_MACHINE; then
    processor=$candidate
    break
  fi
done
build=${1:-$root/build-$processor}

# Build output goes to standard error, so that standard output holds only the figures. A folder
# with no build yet is configured through the ship preset (the program alone); one that has a
# build keeps it, tests and all.
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" --preset "$(shipPreset "$processor")" -B "$build" >&2
processorHas "$(buildProcessor "$build")" TRIANGLE_PROGRAMS_IN_TEST_MACHINE || {
  echo "run.sh: the programs of $build do not run in the virtual machine" >&2
  exit 1
}
cmake --build "$build" -j2 --target triangle >&2

# The virtual machine gets only what the timing needs, in a folder of its own: packing the
# whole build folder would make the initramfs large for nothing.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/triangle" "$here/guest.sh" "$here/answer_3_4_5.txt" "$work/"
# The C programs are built the way the program is: statically linked, for the virtual machine's
# 32-bit x86, which the programs that run there are.
for program in c_library_peer exit_only blank_lines; do
  gcc -m32 -static -O2 -Wall -Wextra -Werror -o "$work/$program" "$here/$program.c"
done

"$root/tools/vm/run" --pack "$work" "$work/guest.sh" "$work"
