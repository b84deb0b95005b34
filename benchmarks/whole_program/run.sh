#!/usr/bin/env bash
# Whole-program benchmark, run on demand (not a test): times build/triangle end to end against a
# C program doing the same dialogue with scanf/printf, a C program that only exits, and dd
# reading 256-byte blocks, all in one virtual machine, and prints the times and the ratios.
#   benchmarks/whole_program/run.sh [BUILD_DIR]        (default: build)
# The timing loops are in guest.sh, which runs inside the virtual machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}

# Build output goes to standard error, so that standard output holds only the figures. A folder
# with no build yet is configured through the ship preset (the program alone); one that has a
# build keeps it, tests and all.
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" --preset ship -B "$build" >&2
cmake --build "$build" -j2 --target triangle >&2

# The virtual machine gets only what the timing needs, in a folder of its own: packing the
# whole build folder would make the initramfs large for nothing.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/triangle" "$here/guest.sh" "$here/answer_3_4_5.txt" "$work/"
# The C programs are built the way the program is: 32-bit x86, statically linked.
for program in c_library_peer exit_only blank_lines; do
  gcc -m32 -static -O2 -Wall -Wextra -Werror -o "$work/$program" "$here/$program.c"
done

"$root/tools/vm/run" --pack "$work" "$work/guest.sh" "$work"
