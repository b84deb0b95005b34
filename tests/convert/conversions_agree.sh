#!/usr/bin/env bash
# The conversions on the software unit against the same conversions on the x87: the two
# builds of conversion_cases print the same lines for the same random cases.
#
#   conversions_agree.sh X87_PROGRAM SOFTWARE_PROGRAM COUNT
#
# The seed comes from the clock and is printed; CONVERSION_SEED gives it back.
set -euo pipefail
x87=$1 software=$2 count=$3
seed=${CONVERSION_SEED:-$(date +%s%N)}
echo "CONVERSION_SEED=$seed, $count cases"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$x87" "$seed" "$count" >"$work/x87" &
"$software" "$seed" "$count" >"$work/software"
wait $!
lines=$(wc -l <"$work/x87")
[ "$lines" -eq "$count" ] || { echo "the x87 build printed $lines lines, not $count"; exit 1; }
if ! cmp -s "$work/x87" "$work/software"; then
  echo "the units differ (first differences, x87 < > software):"
  diff "$work/x87" "$work/software" | head -20
  exit 1
fi
echo "the same $lines lines"
