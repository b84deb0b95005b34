#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test, in these builds (CMakePresets.json):
#   build/                   the 32-bit program as it ships, and its tests, with the Windows
#                            executables beside it in build-win32/;
#   build-x86_64/            the same program and tests for x86-64, run on the host as they are;
#   build-PROCESSOR/         for each processor that is cross-built (aarch64, riscv64), the same
#                            program and its tests, all but those whose subject is the x87
#                            itself, run under the processor's emulator (qemu-PROCESSOR);
#   build-sanitize(-x86_64)/ the same tests with AddressSanitizer and UndefinedBehaviorSanitizer,
#                            so that the end-to-end tests run the sanitized programs;
#   build-fuzz(-x86_64)/     a short smoke run of each fuzz target from its seed corpus (clang,
#                            libFuzzer; tools/run-fuzz.sh runs one for longer).
# Every build is tested even when an earlier one failed; the exit status tells whether all passed.
# Builds overlap with tests and setup (see below); each build's own output is shown in order.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
# The builds in the order they are tested. The x86-64 build goes first: it needs only g++ and
# cmake, which a new Debian machine has, so it is built while setup.sh installs the rest and
# fetches the virtual machine's kernel and wine (the 32-bit builds need those, and the x86-64
# tests need qemu-user and python3). A build folder that tools/run-calculator.sh made has
# neither tests nor the Windows programs: the plain preset turns both on. Each processor that is
# cross-built has a preset of its name.
. "$root/tools/cross-compiler.sh"
presets=(x86_64 plain $(crossProcessors) sanitized sanitized-x86_64 fuzz fuzz-x86_64)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=()

# build PRESET: configures and builds one build (CMakePresets.json), its output into its log,
# which ends with how long it took.
build() {
  local started=$SECONDS status=0
  { cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$jobs"; } >"$logs/$1" 2>&1 ||
    status=$?
  echo "=== $1 build: built in $((SECONDS - started)) s" >>"$logs/$1"
  return $status
}

# The builds are made one after another in the background, each as soon as the one before it is
# made, while the tests of those already made run: much of a test run waits on the emulator, the
# virtual machine or the fuzzers' fixed run times, and the compiler fills those cores. The first
# build needs only what a new Debian machine has, and is made while the machine is set up; the
# others wait for the packages (their outcome in setup.status). A build's outcome is in
# PRESET.status once it is made; its output is shown when its tests start, so the output keeps
# the builds' order.
buildAll() {
  local preset status
  for preset in "${presets[@]}"; do
    if [ "$preset" != "${presets[0]}" ]; then
      while [ ! -f "$logs/setup.status" ]; do sleep 1; done
      [ "$(cat "$logs/setup.status")" = 0 ] || return 0
    fi
    status=0
    build "$preset" || status=$?
    echo $status >"$logs/$preset.status"
  done
}
buildAll &
builder=$!
# The builds wait for the packages alone; the virtual machine's kernel and wine are set up while
# they are made. Setting up makes wine's prefix in the virtual machine, which once ended without
# an exit code while the machine was loaded far beyond what this run puts on it; what a first
# attempt left undone, a second does (each step of setup.sh is skipped where it is done already).
# A failed set-up stops the builds after the one at hand.
setUp() { "$root/tools/setup.sh" "$1" || "$root/tools/setup.sh" "$1"; }
setUpStatus=0
setUp packages || setUpStatus=1
echo $setUpStatus >"$logs/setup.status"
[ $setUpStatus != 0 ] || setUp machine || setUpStatus=1
if [ $setUpStatus != 0 ]; then
  echo 1 >"$logs/setup.status"
  wait "$builder" || true
  exit 1
fi
for preset in "${presets[@]}"; do
  while [ ! -f "$logs/$preset.status" ]; do sleep 1; done
  echo "=== $preset build"
  cat "$logs/$preset"
  SECONDS=0
  if [ "$(cat "$logs/$preset.status")" = 0 ] && ctest --preset "$preset" -j"$jobs"; then
    echo "=== $preset build: tests passed in $SECONDS s"
  else
    failed+=("$preset")
  fi
done
wait "$builder"

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
