#!/usr/bin/env bash
# The runner's machine that serves many runs (tools/vm/run --serve), booted for this test alone,
# also where this kernel runs 32-bit programs itself (VM_NATIVE=0): a command's output comes back
# byte for byte with its exit code, the variables that pass reach it and others do not, two runs
# at once each get their own, no run boots a machine of its own, and once the machine died a
# run fails at once, saying so, also one whose command it was running.
#
#   served.sh RUN
set -uo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
machine=$work/machine
export VM_NATIVE=0 VM_BOOT_LOG=$work/boots VM_TIMEOUT=300
trap '"$run" --stop "$machine"; rm -rf "$work"' EXIT
runner=("$run" --machine "$machine")
. "$here/kit.sh"

"$run" --serve "$machine" --pack "$here" || { echo "the machine did not start"; exit 1; }
arguments=("two words" $'a\nline' "" '*' '$HOME')
speak first 7 "${arguments[@]}"
spoke first 7 "${arguments[@]}"

speak left 0 left &
speak right 3 right &
wait
spoke left 0 left
spoke right 3 right
check "one boot for all runs" [ "$(wc -l <"$work/boots")" = 1 ]

# The machine dies while it runs a command, and then a run comes.
speak asleep sleep &
sleeper=$!
sleep 5
kill "$(cat "$machine/process")"
SECONDS=0
wait $sleeper
check "the run whose machine died ends at once" [ $SECONDS -lt 15 ]
check "the run whose machine died fails" [ "$(cat "$work/asleep.status")" = 125 ]
check "the run whose machine died says so" grep -q 'machine .* stopped' "$work/asleep.out"
SECONDS=0
speak late 0
check "a run after the machine died fails at once" [ $SECONDS -lt 15 ]
check "a run after the machine died fails" [ "$(cat "$work/late.status")" = 125 ]
check "a run after the machine died says so" grep -q 'machine .* stopped' "$work/late.out"
check "no run booted a machine of its own" [ "$(wc -l <"$work/boots")" = 1 ]
exit $((failures > 0))
