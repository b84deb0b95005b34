#!/usr/bin/env bash
# The conversions on the software unit, and those of a conversion program as its system runs it,
# against the same conversions on the x87: the same lines for the same random cases
# (conversion_cases.cpp), each request with its answer.
#
#   conversions_agree.sh COUNT X87_PROGRAM SOFTWARE_PROGRAM
#       the two builds of conversion_cases, each answering its own cases
#   conversions_agree.sh COUNT X87_PROGRAM -- COMMAND...
#       COMMAND, the conversion program (programs/conversion_lines.h), answers the x87 build's
#       requests
#
# The seed comes from the clock and is printed; CONVERSION_SEED gives it back.
set -euo pipefail
count=$1 x87=$2
shift 2
seed=${CONVERSION_SEED:-$(date +%s%N)}
echo "CONVERSION_SEED=$seed, $count cases"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$x87" "$seed" "$count" >"$work/x87" &
if [ "$1" = -- ]; then
  shift
  other="$*"
  "$x87" --requests "$seed" "$count" >"$work/requests"
  "$@" <"$work/requests" >"$work/answers" || { echo "$other failed: exit code $?"; exit 1; }
  # Its lines end as the run time ends them, CR LF.
  tr -d '\r' <"$work/answers" | paste "$work/requests" - >"$work/other"
else
  other=$1
  "$1" "$seed" "$count" >"$work/other"
fi
wait $!
cases=$(grep -c '^t ' "$work/x87" || true)
[ "$cases" -eq "$count" ] || { echo "the x87 build printed $cases cases, not $count"; exit 1; }
if ! cmp -s "$work/x87" "$work/other"; then
  echo "they differ (first differences, x87 < > $other):"
  diff "$work/x87" "$work/other" | head -20 || true
  exit 1
fi
echo "the same $(wc -l <"$work/x87") lines"
