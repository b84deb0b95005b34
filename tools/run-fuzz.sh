#!/usr/bin/env bash
# Fuzzes one target for a while, starting from its seed corpus:
#
#   tools/run-fuzz.sh [--PROCESSOR] TARGET SECONDS [LIBFUZZER OPTION]...
#
# TARGET is text_to_real, real_to_text or reader (fuzz/*_fuzz.cpp say what each one checks), or,
# where the processor's x87 referees the software unit, software_x87, which sets the software x87
# unit against the processor's. The target is built with clang in the sanitized build,
# build-sanitized-PROCESSOR/ (this machine's processor unless named; a sanitized-PROCESSOR preset
# must exist), and runs here as it is, or, for a processor whose programs run in the test
# machine, through tools/vm/run. The fuzzer's output, when it ends, is kept with the target's own
# frames named in BUILD/findings/TARGET/log, and every input that broke an invariant is saved
# beside it. To run such an input again:
#
#   build-sanitized-PROCESSOR/fuzz/fuzz_TARGET FILE
#   tools/vm/run --pack build-sanitized-PROCESSOR --pack-libs -- \
#     build-sanitized-PROCESSOR/fuzz/fuzz_TARGET FILE
#
# Exits with the fuzzer's status: 0 when nothing was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/vm/markers.sh"
. "$root/tools/processors.sh"
processor=$(defaultProcessor)
if [[ ${1:-} == --* ]]; then
  processor=${1#--}
  shift
fi
preset=sanitized-$processor
[ $# -ge 2 ] || {
  echo "usage: run-fuzz.sh [--PROCESSOR] TARGET SECONDS [LIBFUZZER OPTION]..." >&2
  exit 2
}
target=$1
seconds=$2
shift 2
seeds=$root/fuzz/corpus/$target
[ -d "$seeds" ] || { echo "run-fuzz.sh: no target $target (no folder $seeds)" >&2; exit 2; }

build=$root/build-$preset
program=$build/fuzz/fuzz_$target
"$root/tools/setup.sh"
(cd "$root" && cmake --preset "$preset" >/dev/null &&
  cmake --build --preset "$preset" -j"$(nproc)" --target "fuzz_$target")

findings=$build/findings/$target
mkdir -p "$findings"
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
session=("$root/fuzz/session.sh" "$program" "$seconds" "$seeds" "$@")
status=0
if [ "$(processorSetting "$processor" TRIANGLE_PROGRAMS_IN_TEST_MACHINE)" = ON ]; then
  VM_TIMEOUT=$((seconds + 600)) "$root/tools/vm/run" --pack "$build" --pack "$root/fuzz" \
    --pack "$seeds" --pack-libs -- "${session[@]}" >"$raw" 2>&1 || status=$?
else
  "${session[@]}" >"$raw" 2>&1 || status=$?
fi

# The findings come back as artifacts; the stack frames come as bare addresses, since the
# session turns the symbolizer off (the virtual machine has none).
vm_take_artifacts "$raw" "$findings" | while IFS= read -r line; do
  printf '%s\n' "$line"
  if [[ $line =~ ^\ *#[0-9]+\ (0x[0-9a-f]+)\ +\((.*/fuzz_[a-z_]+)\+ ]]; then
    printf '        %s\n' "$(addr2line -f -C -i -e "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}" |
      paste -sd ' ')"
  fi
done >"$findings/log"

grep -E '^(\*\*\*|SUMMARY|Done|stat::|==[0-9]+==ERROR)' "$findings/log" || true
for found in "$findings"/*; do
  [ "${found##*/}" = log ] || echo "finding: $found"
done
exit "$status"
