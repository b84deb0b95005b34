#!/usr/bin/env bash
# Sets up the machine, builds the calculator and runs it on the virtual machine's console,
# which is this terminal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target triangle
exec "$root/tools/vm/run" --console --pack "$root/build" "$root/build/triangle"
