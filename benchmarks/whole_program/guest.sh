#!/bin/sh
# The timing loops of the whole-program benchmark; run.sh starts this inside the virtual machine.
#   guest.sh DIR [RUNS [BLANK_BYTES]]
# DIR holds triangle and the C programs c_library_peer, exit_only and blank_lines.
#
# Clock: /proc/uptime, in steps of 10 ms (this busybox's date has no %N). Every timed stretch
# lasts a second or more, so the step is far below what it measures. Reading it with the shell's
# own `read` keeps process starts out of the timed stretches.
set -e
dir=$1
runs=${2:-1000}
blank=${3:-100000000}
# The runs are split into rounds in which the programs take turns, so that a change in the
# host's load (the machine is shared) falls on all of them alike.
rounds=10
per=$((runs / rounds))
bigRounds=3
times=/tmp/times
: >"$times"

now() { read -r now rest </proc/uptime; }

# Runs the command given, and records its name with the clock before and after.
timed() {
  name=$1
  shift
  now
  start=$now
  "$@"
  now
  echo "$name $start $now" >>"$times"
}

# One round of case 1: the program, started by the shell on the line "3 4 5" from a pipe.
# With the program ":" only the shell's part remains (the pipe and the two forks, no exec).
small() {
  i=0
  while [ $i -lt $per ]; do
    printf '3 4 5\n' | $1 >/dev/null
    i=$((i + 1))
  done
}

# Case 2: the blank lines and the numbers, from the generator through a pipe.
big() {
  case $1 in
    generator) "$dir/blank_lines" "$blank" >/dev/null ;;
    dd) "$dir/blank_lines" "$blank" | dd bs=256 of=/dev/null 2>/dev/null ;;
    triangle) "$dir/blank_lines" "$blank" | "$dir/triangle" >/dev/null ;;
  esac
}

# A program that gives wrong answers is not worth timing.
expected=$dir/answer_3_4_5.txt
for program in triangle c_library_peer; do
  printf '3 4 5\n' | "$dir/$program" >/tmp/actual
  cmp -s "$expected" /tmp/actual || { echo "$program: unexpected output" >&2; exit 1; }
done
"$dir/blank_lines" 100000 | "$dir/triangle" >/tmp/actual
cmp -s "$expected" /tmp/actual || {
  echo "triangle: unexpected output after blank lines" >&2
  exit 1
}

round=0
while [ $round -lt $rounds ]; do
  timed shell small :
  timed exit_only small "$dir/exit_only"
  timed c_library_peer small "$dir/c_library_peer"
  timed triangle small "$dir/triangle"
  round=$((round + 1))
done
round=0
while [ $round -lt $bigRounds ]; do
  timed generator big generator
  timed dd big dd
  timed big_triangle big triangle
  round=$((round + 1))
done

# The figures, and each ratio against its goal. Case 1 is given both as measured and with the
# shell's own part taken off; case 2 both as measured and with the generator alone taken off.
awk -v runs="$((per * rounds))" -v rounds="$bigRounds" -v blank="$blank" '
  function atMost(ratio, goal) { return ratio <= goal ? "met" : "NOT met" }
  function below(ratio, goal) { return ratio < goal ? "met" : "NOT met" }
  function line(label, ratio, goal, verdict) {
    printf "  %-46s %6.3f   goal %s: %s\n", label, ratio, goal, verdict
  }
  { total[$1] += $3 - $2 }
  END {
    print "Whole-program benchmark. All times are wall-clock under qemu TCG emulation, in one"
    print "virtual machine: only the ratios within this run mean anything."
    print ""
    printf "Case 1: the input \"3 4 5\" from a pipe, %d runs of each program,\n", runs
    print  "started by the shell, output to /dev/null"
    ms = 1000 / runs
    sh = total["shell"] * ms; ex = total["exit_only"] * ms
    c = total["c_library_peer"] * ms; t = total["triangle"] * ms
    printf "  shell and pipe alone, no program     %8.3f ms per run\n", sh
    printf "  exit_only (C, returns at once)       %8.3f ms per run\n", ex
    printf "  c_library_peer (C, scanf/printf)     %8.3f ms per run\n", c
    printf "  triangle                             %8.3f ms per run\n", t
    line("triangle / exit_only", t / ex, "at most 1.20", atMost(t / ex, 1.2))
    line("triangle / c_library_peer", t / c, "below 1.00", below(t / c, 1))
    net = (t - sh) / (ex - sh)
    line("triangle / exit_only, shell taken off", net, "at most 1.20", atMost(net, 1.2))
    net = (t - sh) / (c - sh)
    line("triangle / c_library_peer, shell taken off", net, "below 1.00", below(net, 1))
    print ""
    printf "Case 2: %d line feeds and then \"3 4 5\", written by blank_lines\n", blank
    printf "into a pipe, %d runs of each (dd is busybox, a 64-bit program)\n", rounds
    g = total["generator"] / rounds; d = total["dd"] / rounds; b = total["big_triangle"] / rounds
    printf "  blank_lines > /dev/null (generator alone)  %8.3f s per run\n", g
    printf "  blank_lines | dd bs=256 of=/dev/null       %8.3f s per run\n", d
    printf "  blank_lines | triangle > /dev/null         %8.3f s per run\n", b
    line("triangle / dd, both with the generator", b / d, "at most 1.50", atMost(b / d, 1.5))
    net = (b - g) / (d - g)
    line("triangle / dd, generator taken off", net, "at most 1.50", atMost(net, 1.5))
  }' "$times"
