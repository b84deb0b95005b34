#!/usr/bin/env bash
# Configures and builds the program and its tests through their presets (CMakePresets.json): the
# 32-bit one in build/ (or the folder given) with the Windows executables beside it in
# build-win32/ (the plain preset, which needs mingw-w64 as the tests do), and the x86-64 one in
# build-x86_64/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cd "$root"
cmake --preset plain -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --preset x86_64 >/dev/null
cmake --build --preset x86_64 -j"$(nproc)"
