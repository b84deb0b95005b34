#!/usr/bin/env bash
# Real80 on the software unit cannot be made from the compiler's own long double, which is
# another format where the software unit is used: the same line compiles with a double and
# fails with a long double, on the deleted constructor.
#
#   long_double_refused.sh COMPILER SOURCE_ROOT PROCESSOR_FOLDER...
set -euo pipefail
compiler=$1 root=$2
shift 2
processorFolders=()
for folder in "$@"; do processorFolders+=(-I"$folder"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compile() {
  printf '#include "platform/real80.h"\nReal80 tenth() { return Real80(1) / %s; }\n' "$1" \
    >"$work/case.cpp"
  "$compiler" -std=c++20 -fsyntax-only -I"$root/platform/software_x87" -I"$root" \
    "${processorFolders[@]}" "$work/case.cpp" 2>"$work/errors"
}
compile 10.0 || { cat "$work/errors"; echo "a double operand does not compile"; exit 1; }
if compile 10.0L; then
  echo "a long double operand compiles"
  exit 1
fi
grep -q 'deleted' "$work/errors" || { cat "$work/errors"; echo "refused, but not as deleted"; exit 1; }
echo "a double compiles; a long double is refused by the deleted constructor"
