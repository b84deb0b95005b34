#!/usr/bin/env bash
# Configures and builds the program and its tests: the 32-bit one in build/ (or the folder given),
# with the Windows executables beside it in build-win32/ where mingw-w64 is installed, and the
# x86-64 one in build-x86_64/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$root"
cmake --preset x86_64 >/dev/null
cmake --build --preset x86_64 -j"$(nproc)"
