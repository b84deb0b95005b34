#!/usr/bin/env bash
# Instruction-count benchmark, run on demand (not a test). Counts the guest instructions that
# qemu's user-mode emulator of the build's processor (TRIANGLE_PROCESSOR_EMULATOR in its
# processor.cmake, with the options that it gives) executes for a program: with -singlestep
# every translated block is one instruction, with nochain every executed block passes the
# logging, so `-d exec,nochain` writes one line containing "Trace" per executed instruction
# (user mode only: the kernel's side of a system call is the emulator's, and not counted). The
# counts are exact and repeatable, unlike times under emulation; the script reports them with
# ratios against baselines counted in the same run.
#
#   benchmarks/instructions/count.sh [BUILD_DIR]    (default: the default processor's build)
#
# The build's processor (TRIANGLE_PROCESSOR) gives the emulator, and the unit that computes its
# Real80 the goals of the figures that depend on it (benchmarks/goals.sh); everything counted is
# built by the build itself, for that processor: the calculator, the C programs on the
# processor's C library and the loop (benchmarks/instructions/CMakeLists.txt), so nothing here
# differs by processor.
#
# Fixed conditions: an empty environment (every variable costs the C start-up instructions),
# every program in one folder under a name of the same length (the start-up copies and scans
# the path and the arguments), arguments of the same length where two runs are compared, input
# from a file (a pipe could deliver less than a read asks for, depending on its writer), output
# to /dev/null.
#
# It reports:
# - the method check: a hand-written loop of three instructions run 1000 and 2000 times, whose
#   counts must be 3008 and 6008 exactly (five instructions before the loop, three after);
# - per-call costs: a driver making N and then 2N calls, the difference divided by N; realToText
#   as the calculator calls it against snprintf("%.2Lf") of the same value;
# - whole runs of the calculator on "3 4 5", against a C program doing the same dialogue with
#   scanf/printf and a C program that only returns 0, and where the calculator's run goes:
#   start-up, reading, conversions, writing, the main program's own and exit, and the routines
#   that run the most of its instructions;
# - the cost of passing over 1 MiB of line ends before "3 4 5": the count of that run minus the
#   count on "3 4 5" alone, per byte of line ends, against the same for the C program;
# - the sizes of the stripped executables, the build's triangle and, when the build makes it,
#   build-win32/triangle.exe;
# - that the calculator allocates nothing on its own path: no instruction of either run, from
#   its first writeText on, lies in an allocator.
#
# A trace line is about 70 bytes, and the longest run writes over a gigabyte of them into one
# log, which each run overwrites. It lies in TRACE_DIR (default /dev/shm, where it is written
# fastest; a FIFO would be slower still, since the emulator writes each line with a system call
# of its own). The whole benchmark takes a few minutes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/processors.sh"
. "$root/benchmarks/goals.sh"
build=${1:-$root/build-$(defaultProcessor)}

# Build output goes to standard error, so that standard output holds only the figures. A folder
# with no build yet is configured through the preset with the tests of the processor it is named
# for, build-PROCESSOR (with the Windows executable beside it where the preset builds one, whose
# size is reported), or the default processor's where it names none; one that has a build keeps it,
# configured anew so that it knows the targets of this script even when it was made before they
# existed.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake "$build" >&2
else
  preset=$(basename "$build")
  preset=${preset#build-}
  isProcessor "$preset" || preset=$(defaultProcessor)
  cmake -S "$root" --preset "$preset" -B "$build" >&2
fi
processor=$(buildProcessor "$build")
unit=$(processorSetting "$processor" TRIANGLE_REAL80_UNIT)
read -ra emulator <<<"$(processorSetting "$processor" TRIANGLE_PROCESSOR_EMULATOR)"
[ ${#emulator[@]} -gt 0 ] || {
  echo "count.sh: $processor's processor.cmake names no emulator (TRIANGLE_PROCESSOR_EMULATOR)" >&2
  exit 1
}
command -v "${emulator[0]}" >/dev/null || {
  echo "count.sh: ${emulator[0]} is missing (package qemu-user; tools/setup.sh installs it)" >&2
  exit 1
}
cmake --build "$build" -j2 --target triangle conversion_calls exit_only c_library_peer \
  loop_check >&2
# The Windows executable, when the build makes one (TRIANGLE_WINDOWS), for its size; where
# another build made one in the same folder, it is not this build's.
windows=()
if grep -q '^TRIANGLE_WINDOWS:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake --build "$build" --target windows_programs >&2
  windows=("$(sed -n 's/^TRIANGLE_WINDOWS_BUILD:PATH=//p' "$build/CMakeCache.txt")/triangle.exe")
fi

work=$(mktemp -d)
traceDir=${TRACE_DIR:-/dev/shm}
[ -d "$traceDir" ] && [ -w "$traceDir" ] || traceDir=$work
log=$(mktemp -p "$traceDir" trace.XXXXXX)
trap 'rm -rf "$work" "$log"' EXIT

# stage FILE NAME: copies FILE into the one folder the programs run from, under NAME padded
# with '_' to 18 characters, and prints the path.
stage() {
  local name=$2
  while [ ${#name} -lt 18 ]; do name+=_; done
  cp "$1" "$work/$name"
  echo "$work/$name"
}

# trace PROGRAM INPUT [ARGUMENT...]: runs the program, leaving its trace in the log.
trace() {
  local program=$1 input=$2
  shift 2
  env -i "${emulator[@]}" -singlestep -d exec,nochain -D "$log" "$program" "$@" <"$input" >/dev/null
}
instructions() {
  grep -c Trace "$log"
}
# The instructions of the trace that lie in an allocator (malloc, mmap, brk, GlobalAlloc,
# allocateMemory, ...; the log names the function of each) from the first writeText on: the
# calculator's own path, after start-up has set up the heap and the argument vector.
allocationsOnPath() {
  awk '/writeText/ { path = 1 } path && $NF ~ /[Aa]lloc|mmap|brk/ { n++ } END { print n + 0 }' \
    "$log"
}
count() {
  trace "$@"
  instructions
}
# The instructions of the calculator's trace by the step of the run they serve: each is counted
# for the innermost of the routines below that is running (the log names the routine of every
# instruction, and a routine's name reappearing means its callee returned):
#   start-up     the process entry up to the main program, and initialiseModules
#   reading      readReal and readLineEnd, without their conversion
#   conversions  textToReal and realToText
#   writing      writeText, writeReal and writeLineEnd, without their conversion
#   main program the main program's own instructions: its arithmetic and the checks (checkIo)
#   exit         endProgram, to the end of the process
runSplit() {
  awk '
    function phaseOf(name) {
      if (name == "initialiseModules") return "start-up"
      if (name == "readReal" || name == "readLineEnd") return "reading"
      if (name == "textToReal" || name == "realToText") return "conversions"
      if (name == "writeText" || name == "writeReal" || name == "writeLineEnd") return "writing"
      if (name == "mainProgram") return "main program"
      if (name == "endProgram") return "exit"
      return ""
    }
    # The plain name of a mangled top-level function: _Z8readRealR10TextStream is readReal.
    function plain(symbol,   digits) {
      if (match(symbol, /^_Z[0-9]+/)) {
        digits = substr(symbol, 3, RLENGTH - 2)
        return substr(symbol, RLENGTH + 1, digits + 0)
      }
      return symbol
    }
    BEGIN { depth = 0; names[0] = ""; phases[0] = "start-up" }
    /Trace/ {
      name = plain($NF)
      phase = phaseOf(name)
      if (phase != "" && names[depth] != name) {
        for (i = depth; i > 0 && names[i] != name; i--) {}
        if (i > 0) depth = i
        else { names[++depth] = name; phases[depth] = phase }
      }
      n[phases[depth]]++
    }
    END {
      split("start-up,reading,conversions,writing,main program,exit", order, ",")
      for (k = 1; k <= 6; k++) printf "%s\t%d\n", order[k], n[order[k]]
    }' "$log"
}
# The routines that the most instructions of the trace lie in, each with its count: the
# routine's own instructions, without its callees'.
busiestRoutines() {
  awk '/Trace/ { n[$NF]++ } END { for (name in n) printf "%d\t%s\n", n[name], name }' "$log" |
    sort -k1,1nr -k2 | head -n "$1" | c++filt -p
}

programs=$build/benchmarks/instructions
loop=$(stage "$programs/loop_check" loop_check)
calls=$(stage "$programs/conversion_calls" conversion_calls)
triangle=$(stage "$build/triangle" triangle)
peer=$(stage "$programs/c_library_peer" c_library_peer)
exitOnly=$(stage "$programs/exit_only" exit_only)

blankBytes=1048576
printf '3 4 5\n' >"$work/numbers"
{
  head -c "$blankBytes" /dev/zero | tr '\0' '\n'
  cat "$work/numbers"
} >"$work/blank_lines"

# A program that gives wrong answers is not worth counting.
expected=$root/benchmarks/whole_program/answer_3_4_5.txt
for program in "$triangle" "$peer"; do
  for input in numbers blank_lines; do
    env -i "${emulator[@]}" "$program" <"$work/$input" | cmp -s - "$expected" || {
      echo "count.sh: unexpected output of $(basename "$program") on $input" >&2
      exit 1
    }
  done
done

verdict() {  # verdict VALUE GOAL: "met" when VALUE is at most GOAL
  awk -v value="$1" -v goal="$2" 'BEGIN { print (value <= goal ? "met" : "NOT met") }'
}
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'
}

echo "Guest instructions under ${emulator[*]} -singlestep -d exec,nochain: empty environment,"
echo "equal-length program paths, input from a file, output to /dev/null."
echo

once=$(count "$loop" /dev/null 1)
twice=$(count "$loop" /dev/null 2)
printf 'Method check: a 3-instruction loop run 1000 and 2000 times: %d and %d, difference %d\n' \
  "$once" "$twice" $((twice - once))
if [ "$once" -ne 3008 ] || [ "$twice" -ne 6008 ]; then
  echo "count.sh: the counting method is off (expected 3008 and 6008)" >&2
  exit 1
fi
echo

n=100  # and 2n: both three digits
perCall() {  # perCall OPERATION VALUE: instructions per call
  local single double
  single=$(count "$calls" /dev/null "$1" "$2" "$n")
  double=$(count "$calls" /dev/null "$1" "$2" $((2 * n)))
  awk -v d=$((double - single)) -v n="$n" 'BEGIN { printf "%.1f", d / n }'
}
echo "Per call: (count of $((2 * n)) calls - count of $n calls) / $n"
values=("12" "1E-300")
for index in "${!values[@]}"; do
  own=$(perCall own "$index")
  lib=$(perCall lib "$index")
  r=$(ratio "$own" "$lib")
  printf '  %-30s %9s   snprintf("%%.2Lf") %9s   ratio %s   goal at most 0.50: %s\n' \
    "realToText(${values[$index]}, 0, 2, 2)" "$own" "$lib" "$r" "$(verdict "$r" 0.5)"
done
echo

trace "$triangle" "$work/numbers"
small=$(instructions)
smallAllocations=$(allocationsOnPath)
split=$(runSplit)
busiest=$(busiestRoutines 12)
peerSmall=$(count "$peer" "$work/numbers")
exitSmall=$(count "$exitOnly" "$work/numbers")
echo 'Whole run on "3 4 5"'
printf '  %-34s %9d\n' "exit_only (C, returns 0)" "$exitSmall" \
  "c_library_peer (C, scanf/printf)" "$peerSmall" "triangle" "$small"
r=$(ratio "$small" "$exitSmall")
printf '  %-34s %9s%s\n' "triangle / exit_only" "$r" "$(judged "$r" "$unit" run_per_exit_only)"
printf '  %-34s %9s\n' "triangle / c_library_peer" "$(ratio "$small" "$peerSmall")"
echo
echo 'Where the calculator'"'"'s run on "3 4 5" goes (each instruction counted for the innermost step)'
while IFS=$'\t' read -r phase instructions; do
  printf '  %-34s %9d   of the whole %s\n' "$phase" "$instructions" "$(ratio "$instructions" "$small")"
done <<<"$split"
echo
echo 'The routines that run the most of it (each instruction counted for the routine it lies in)'
while IFS=$'\t' read -r instructions routine; do
  printf '  %-44s %9d   of the whole %s\n' "$routine" "$instructions" "$(ratio "$instructions" "$small")"
done <<<"$busiest"
echo

trace "$triangle" "$work/blank_lines"
big=$(instructions)
bigAllocations=$(allocationsOnPath)
peerBig=$(count "$peer" "$work/blank_lines")
perByte=$(awk -v d=$((big - small)) -v n="$blankBytes" 'BEGIN { printf "%.3f", d / n }')
peerPerByte=$(awk -v d=$((peerBig - peerSmall)) -v n="$blankBytes" 'BEGIN { printf "%.3f", d / n }')
echo "$blankBytes line ends before \"3 4 5\": (count with them - count without) / $blankBytes"
printf '  %-34s %9d   per byte %s\n' "c_library_peer" "$peerBig" "$peerPerByte"
printf '  %-34s %9d   per byte %s   goal at most 6: %s\n' "triangle" "$big" "$perByte" \
  "$(verdict "$perByte" 6)"
printf '  %-34s %9s\n' "triangle / c_library_peer per byte" "$(ratio "$perByte" "$peerPerByte")"
echo

# The sizes of the executables as they ship: the Linux one stripped here, the Windows one as
# its build leaves it (stripped), when there is one.
echo "Executable sizes, stripped (bytes)"
"$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")" -o "$work/triangle.stripped" \
  "$build/triangle"
for image in "$work/triangle.stripped" "${windows[@]}"; do
  size=$(stat -c %s "$image")
  printf '  %-34s %9d%s\n' "$(basename "$image" .stripped)" "$size" \
    "$(judged "$size" "$unit" stripped_size)"
done
echo

echo "Allocation on the calculator's path (instructions in an allocator from its first writeText on)"
printf '  %-34s %9d   goal 0: %s\n' 'triangle on "3 4 5"' "$smallAllocations" \
  "$(verdict "$smallAllocations" 0)"
printf '  %-34s %9d   goal 0: %s\n' "triangle after the line ends" "$bigAllocations" \
  "$(verdict "$bigAllocations" 0)"
