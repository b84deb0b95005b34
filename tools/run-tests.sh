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

failed=()
# check NAME FOLDER [CMAKE OPTION]...: configures, builds and runs the tests of one build.
check() {
  local name=$1 build=$2
  shift 2
  echo "=== $name build ($build)"
  if cmake -S "$root" -B "$build" "$@" >/dev/null && cmake --build "$build" -j"$(nproc)" &&
    (cd "$build" && ctest -j"$(nproc)" --output-on-failure); then
    return 0
  fi
  failed+=("$name")
}

# A build folder that tools/run-calculator.sh made has neither tests nor the Windows programs.
check plain "$root/build" -DBUILD_TESTING=ON -DTRIANGLE_WINDOWS=ON
check sanitized "$root/build-sanitize" -DTRIANGLE_SANITIZE=ON
check fuzz "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DTRIANGLE_FUZZ=ON

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
