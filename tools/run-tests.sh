#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (each test program in the virtual
# machine), in three builds:
#   build/           the program as it ships, and its tests;
#   build-sanitize/  the same tests with AddressSanitizer and UndefinedBehaviorSanitizer, so that
#                    the end-to-end tests run the sanitized programs;
#   build-fuzz/      a short smoke run of each fuzz target from its seed corpus (clang, libFuzzer;
#                    tools/run-fuzz.sh runs one for longer).
# Every build is tested even when an earlier one failed; the exit status tells whether all passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"

cd "$root"
jobs=$(nproc)
failed=()
# check PRESET: configures, builds and runs the tests of one build (CMakePresets.json).
check() {
  local preset=$1
  echo "=== $preset build"
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j"$jobs" &&
    ctest --preset "$preset" -j"$jobs"; then
    return 0
  fi
  failed+=("$preset")
}

# A build folder that tools/run-calculator.sh made has neither tests nor the Windows programs:
# the plain preset turns both on.
check plain
check sanitized
check fuzz

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
