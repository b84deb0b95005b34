#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test, in these builds (CMakePresets.json):
#   build/                   the 32-bit program as it ships, and its tests, with the Windows
#                            executables beside it in build-win32/;
#   build-x86_64/            the same program and tests for x86-64, run on the host as they are;
#   build-aarch64/           the same program and the tests that do not need an x87 unit, for
#                            aarch64, cross-built and run under qemu-aarch64;
#   build-sanitize(-x86_64)/ the same tests with AddressSanitizer and UndefinedBehaviorSanitizer,
#                            so that the end-to-end tests run the sanitized programs;
#   build-fuzz(-x86_64)/     a short smoke run of each fuzz target from its seed corpus (clang,
#                            libFuzzer; tools/run-fuzz.sh runs one for longer).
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
  SECONDS=0
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j"$jobs" &&
    ctest --preset "$preset" -j"$jobs"; then
    echo "=== $preset build: passed in $SECONDS s"
    return 0
  fi
  failed+=("$preset")
}

# A build folder that tools/run-calculator.sh made has neither tests nor the Windows programs:
# the plain preset turns both on.
check plain
check x86_64
check aarch64
check sanitized
check sanitized-x86_64
check fuzz
check fuzz-x86_64

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
