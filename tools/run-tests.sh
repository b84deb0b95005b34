#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test, in these builds (CMakePresets.json):
#   build/                   the 32-bit program as it ships, and its tests, with the Windows
#                            executables beside it in build-win32/;
#   build-x86_64/            the same program and tests for x86-64, run on the host as they are;
#   build-sanitize(-x86_64)/ the same tests with AddressSanitizer and UndefinedBehaviorSanitizer,
#                            so that the end-to-end tests run the sanitized programs;
#   build-fuzz(-x86_64)/     a short smoke run of each fuzz target from its seed corpus (clang,
#                            libFuzzer; tools/run-fuzz.sh runs one for longer).
# The i386 builds and the x86-64 builds go in two lines side by side: where the i386 tests run in
# the virtual machine, which has one processor, the x86-64 line keeps the host's other processors
# busy. Each build's output is kept in build-logs/PRESET.log and printed when both lines are done,
# with how long the build took. Every build is tested even when an earlier one failed; the exit
# status tells whether all passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"

cd "$root"
jobs=$(nproc)
logs=$root/build-logs
rm -rf "$logs"
mkdir -p "$logs"

# check PRESET: configures, builds and runs the tests of one build; a build that fails leaves
# PRESET.failed beside its log.
check() {
  local preset=$1
  SECONDS=0
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j"$jobs" &&
    ctest --preset "$preset" -j"$jobs"; then
    echo "=== $preset build: passed in $SECONDS s"
  else
    echo "=== $preset build: FAILED after $SECONDS s"
    touch "$logs/$preset.failed"
  fi
}

# line PRESET...: checks the builds one after the other.
line() {
  local preset
  for preset; do check "$preset" >"$logs/$preset.log" 2>&1; done
}

# A build folder that tools/run-calculator.sh made has neither tests nor the Windows programs:
# the plain preset turns both on.
i386=(plain sanitized fuzz)
x86_64=(x86_64 sanitized-x86_64 fuzz-x86_64)
SECONDS=0
line "${i386[@]}" &
line "${x86_64[@]}"
wait
total=$SECONDS

failed=()
for preset in "${i386[@]}" "${x86_64[@]}"; do
  echo "=== $preset build"
  cat "$logs/$preset.log"
  [ ! -f "$logs/$preset.failed" ] || failed+=("$preset")
done
for preset in "${i386[@]}" "${x86_64[@]}"; do tail -n 1 "$logs/$preset.log"; done
echo "=== every build: $total s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
