#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: each build that CMakePresets.json
# gives a test preset, in the file's order,
#   build-PROCESSOR/            for each processor, the program as it ships and its tests, its
#                               programs run as the processor's mapping says (on the host, in the
#                               virtual machine, or under the processor's emulator), with the
#                               programs of another system built beside the build that it names
#                               (build-win32/, tested under wine);
#   build-sanitized-PROCESSOR/  for each processor with an x87, the same tests with
#                               AddressSanitizer and UndefinedBehaviorSanitizer, so that the
#                               end-to-end tests run the sanitized programs, and a short smoke run
#                               of each fuzz target from its seed corpus (clang, libFuzzer;
#                               tools/run-fuzz.sh runs one for longer).
# Every build is tested even when an earlier one failed; the exit status tells whether all passed.
# Builds overlap with tests and setup (see below); each build's own output is shown in order.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
. "$root/tools/processors.sh"
# The builds in the order they are tested. This machine's own processor goes first (the preset
# of its name, tools/run-calculator.sh's default): it needs only g++ and cmake, which a new Debian
# machine has, so it is built while setup.sh installs the rest and fetches the virtual machine's
# kernel and wine.
presets=($(cmake --list-presets=test | sed -n 's/^ *"\(.*\)".*/\1/p'))
own=$(defaultProcessor)
presets=("$own" $(printf '%s\n' "${presets[@]}" | grep -vx -- "$own"))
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
# they are made. A failed set-up stops the builds after the one at hand.
setUpStatus=0
"$root/tools/setup.sh" packages || setUpStatus=1
echo $setUpStatus >"$logs/setup.status"
[ $setUpStatus != 0 ] || "$root/tools/setup.sh" machine || setUpStatus=1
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
