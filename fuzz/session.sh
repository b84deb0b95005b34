#!/bin/sh
# Runs one fuzz target for SECONDS from its seed corpus, on this machine or in the virtual
# machine, with its new inputs in a folder of its own that is removed at the end. The virtual
# machine's files vanish with it, so every input that broke an invariant is handed back
# afterwards as an artifact (tools/vm/markers.sh; tools/run-fuzz.sh saves them). Exits with the
# fuzzer's status.
#
#   session.sh TARGET SECONDS SEEDS [LIBFUZZER OPTION]...
set -u
. "$(dirname "$0")/../tools/vm/markers.sh"
target=$1
seconds=$2
seeds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/findings"
# The machine has no symbolizer: reports give bare addresses, which tools/run-fuzz.sh names.
export ASAN_OPTIONS="${ASAN_OPTIONS:-symbolize=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-symbolize=0:print_stacktrace=1}"
# -timeout: an input that runs this long is a hang (the machine emulates the processor, so it
# is generous); -rss_limit_mb: the machine has 1 GiB.
"$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=768 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$@" "$work/corpus" "$seeds"
status=$?
for file in "$work"/findings/*; do
  [ -f "$file" ] || continue
  vm_emit_artifact "$file"
done
exit $status
