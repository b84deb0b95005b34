#!/bin/sh
# Strips a module of its names and its producers in place, as the toolchain's strip
# (toolchain.cmake): rewritten by binaryen, which wrote it (platform/arch/wasm32/wasm-finish.sh),
# so that every section keeps the encoding and the code the offsets that it has in the copy with
# the names, against which the tests read a report's addresses. llvm-strip writes the sections'
# sizes anew, which moves the code.
#
#   strip.sh MODULE
set -eu
exec wasm-opt --enable-bulk-memory --enable-mutable-globals --strip-producers "$1" -o "$1"
