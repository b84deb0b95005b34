#!/usr/bin/env bash
# Configures and builds the programs and their tests through their presets (CMakePresets.json),
# without running them: those of this machine's processor in build-PROCESSOR/, or of the
# presets named (tools/run-tests.sh also runs every test of every build):
#
#   tools/build.sh [PRESET]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. "$root/tools/processors.sh"
[ $# -gt 0 ] || set -- "$(defaultProcessor)"
for preset in "$@"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
done
