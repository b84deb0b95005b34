#!/bin/sh
# Finishes a module after its link, in place: binaryen's optimiser over the whole module, for
# size, keeping the names of its routines (the symbols that the tests read; the shipped module
# is stripped of them after this, which moves no code) and dropping the debugging information,
# which it cannot carry through. It inlines nothing: the frames that the program reports are its
# routines' own, and a routine that must stay a call (one that reports its caller, or counts the
# frames above it) would lose its frame.
#
#   wasm-finish.sh MODULE
set -eu
exec wasm-opt -Oz --always-inline-max-function-size 0 --flexible-inline-max-function-size 0 \
  --one-caller-inline-max-function-size 0 --enable-bulk-memory --enable-mutable-globals \
  --debuginfo --strip-dwarf "$1" -o "$1"
