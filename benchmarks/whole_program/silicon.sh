#!/usr/bin/env bash
# Whole-program benchmark on silicon, run on demand (not a test): times the calculator of this
# machine's processor (the one whose processor.cmake names dpkg's architecture) end to end, run
# natively on "3 4 5" and Enter, against three programs built static here for the same
# processor, in one hyperfine run, and prints the medians and the ratios (python3 reads
# hyperfine's figures):
#   bare_exit       an assembly process entry that only exits (bare_exit.S): the least that
#                   running a program costs
#   exit_only       a C program that only returns 0 (exit_only.c): the C library's start-up and
#                   exit
#   c_library_peer  the calculator's dialogue with scanf and printf (c_library_peer.c)
# It also prints what each holds in memory at its peak and its page faults (GNU time), and the
# size of the calculator as it ships (stripped).
#
#   benchmarks/whole_program/silicon.sh [BUILD_DIR [RUNS]]  (default: build-PROCESSOR, 3000)
#
# The processor's two programs in assembly, bare_exit.S and with_input.S, lie in
# arch/PROCESSOR, or its family's or the generic folder (the first that has them), as the
# build's processor files do (x86-64 has them). The goals that the figures are held against are
# those of the unit that computes the build's Real80 (benchmarks/goals.sh).
#
# hyperfine runs one command after the other, and the machine may be shared: a change in its
# load while one program runs would fall on that program alone. So the run is split into rounds
# in which the programs take turns, RUNS / 10 runs each, and each program's median is taken over
# all its runs.
#
# hyperfine (-N: no shell) starts every command with an empty standard input, and the
# calculator and the C peer need the line on theirs: every program is started through
# with_input (with_input.S), which opens the input file as standard input and then
# becomes the program. Its own cost, measured alone in the same run, is the same for all; the
# ratios are given as measured and with it taken off. bare_exit and exit_only read nothing, so
# hyperfine also starts them directly: the whole process of the calculator is estimated as
# bare_exit's, started directly, plus what the calculator costs more than bare_exit when both
# are started through with_input.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/processors.sh"
. "$root/benchmarks/goals.sh"
processor=$(hereProcessor)
[ -n "$processor" ] || {
  echo "silicon.sh: no processor of the system is this machine's ($(dpkg --print-architecture))" >&2
  exit 1
}
build=${1:-$root/build-$processor}
rounds=10
runs=${2:-3000}
per=$((runs / rounds))

# Build output goes to standard error, so that standard output holds only the figures.
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" --preset "$(shipPreset "$processor")" -B "$build" >&2
[ "$(buildProcessor "$build")" = "$processor" ] || {
  echo "silicon.sh: $build is not a build for this machine's processor, $processor" >&2
  exit 1
}
unit=$(processorSetting "$processor" TRIANGLE_REAL80_UNIT)
for peer in bare_exit with_input; do
  processorFile "$here" "$processor" $peer.S >/dev/null || {
    echo "silicon.sh: no $peer.S for $processor in $here/arch" >&2
    exit 1
  }
done
"$root/tools/install-packages.sh" hyperfine time python3
cmake --build "$build" -j2 --target triangle >&2

# Every program as it would ship: static and stripped, in one folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strip -o "$work/triangle" "$build/triangle"
entryOnly=(-nostdlib -static -no-pie -s -Wl,--build-id=none -Wl,-z,noseparate-code)
for program in bare_exit with_input; do
  gcc "${entryOnly[@]}" -o "$work/$program" "$(processorFile "$here" "$processor" $program.S)"
done
for program in exit_only c_library_peer; do
  gcc -static -O2 -s -Wall -Wextra -Werror -o "$work/$program" "$here/$program.c"
done
printf '3 4 5\n\n' >"$work/input"

# A program that gives wrong answers is not worth timing.
for program in triangle c_library_peer; do
  "$work/with_input" "$work/input" "$work/$program" | cmp -s - "$here/answer_3_4_5.txt" || {
    echo "silicon.sh: unexpected output of $program" >&2
    exit 1
  }
done

launch="$work/with_input $work/input"
names=(direct/bare_exit direct/exit_only with_input bare_exit exit_only c_library_peer triangle)
commands=("$work/bare_exit" "$work/exit_only" "$launch" "$launch $work/bare_exit"
          "$launch $work/exit_only" "$launch $work/c_library_peer" "$launch $work/triangle")
turns=()
for ((round = 0; round < rounds; round++)); do
  for i in "${!names[@]}"; do turns+=(-n "${names[i]}" "${commands[i]}"); done
done
hyperfine -N --warmup 20 --runs "$per" --export-json "$work/times.json" "${turns[@]}" >&2

# memory NAME PROGRAM...: GNU time's maximum resident set size (KiB) and minor page faults.
memory() {
  local name=$1
  shift
  /usr/bin/time -v "$@" <"$work/input" >/dev/null 2>"$work/time.txt"
  awk -v name="$name" -F': ' '
    /Maximum resident set size/ { rss = $2 }
    /Minor \(reclaiming a frame\) page faults/ { faults = $2 }
    END { printf "  %-34s %9d KiB   %5d minor page faults\n", name, rss, faults }' "$work/time.txt"
}

python3 - "$work/times.json" "$((per * rounds))" \
  "$(processorSetting "$processor" TRIANGLE_PROCESSOR_WORDS)" \
  "$(goal "$unit" silicon_per_bare_exit)" "$(goal "$unit" silicon_per_exit_only)" <<'REPORT'
import json
import statistics
import sys

times = {}
for result in json.load(open(sys.argv[1]))["results"]:
    times.setdefault(result["command"], []).extend(result["times"])
median = {name: statistics.median(values) * 1000 for name, values in times.items()}
words = sys.argv[3]
perBareExit, perExitOnly = (float(goal) if goal else None for goal in sys.argv[4:6])


def row(label, value):
    print(f"  {label:<44} {value:7.3f}")


def ratio(label, value, goal=None):
    verdict = "" if goal is None else f"   goal at most {goal:.2f}: " + (
        "met" if value <= goal else "NOT met")
    print(f"  {label:<44} {value:7.3f}{verdict}")


print(f"Whole process on silicon ({words}, run here): hyperfine -N, {sys.argv[2]} runs of each in")
print("turns, medians in ms of wall-clock time, from the start of the process to its end.")
print()
print("Started directly (they read nothing):")
row("bare_exit (assembly, exits)", median["direct/bare_exit"])
row("exit_only (static C, returns 0)", median["direct/exit_only"])
print('Started through with_input, the line "3 4 5" and an empty one on standard input:')
row("with_input alone", median["with_input"])
row("bare_exit", median["bare_exit"])
row("exit_only", median["exit_only"])
row("c_library_peer (static C, scanf/printf)", median["c_library_peer"])
row("triangle", median["triangle"])
print()
t, b, e = median["triangle"], median["bare_exit"], median["exit_only"]
c, w = median["c_library_peer"], median["with_input"]
print("Ratios, as measured through with_input:")
ratio("triangle / bare_exit", t / b, perBareExit)
ratio("triangle / exit_only", t / e, perExitOnly)
ratio("triangle / c_library_peer", t / c)
print("Ratios with with_input alone taken off each:")
ratio("triangle / bare_exit", (t - w) / (b - w))
ratio("triangle / exit_only", (t - w) / (e - w))
ratio("triangle / c_library_peer", (t - w) / (c - w))
whole = median["direct/bare_exit"] + t - b
print("The calculator's whole process, estimated as bare_exit's started directly plus what it")
print(f"costs more than bare_exit through with_input: {whole:.3f} ms")
ratio("triangle / bare_exit, started directly", whole / median["direct/bare_exit"], perBareExit)
ratio("triangle / exit_only, started directly", whole / median["direct/exit_only"], perExitOnly)
REPORT
echo

echo "Peak memory and page faults (GNU time; its own child, before it becomes the program, is"
echo "counted too: with_input alone shows that floor)"
memory "with_input alone" "$work/with_input" "$work/input"
for program in bare_exit exit_only c_library_peer triangle; do
  memory "$program" "$work/$program"
done
echo

size=$(stat -c %s "$work/triangle")
echo "Size of the calculator, stripped"
printf '  %-34s %9d bytes%s\n' triangle "$size" "$(judged "$size" "$unit" stripped_size)"
