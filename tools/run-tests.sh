#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (each test program in the
# virtual machine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build"
cd "$root/build"
ctest -j"$(nproc)" --output-on-failure
