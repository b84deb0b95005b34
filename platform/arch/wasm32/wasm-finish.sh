#!/bin/sh
# Finishes a module after its link, in place: binaryen's optimiser over the whole module, for
# size, then the names of its routines appended in a "name" section (name-section.mjs, from the
# map that binaryen writes of them), which the tests read; the shipped module is stripped of it by
# cutting it off, which moves no code.
#
# The passes are binaryen's -Oz (version 108) less duplicate-function-elimination,
# merge-similar-functions and inlining-optimizing, which merge or inline routines: the frames that
# the program reports are its routines' own, and a routine that must stay a call (one that reports
# its caller, or counts the frames above it) would lose its frame, or a routine its name. They run
# again while the module shrinks (--converge), over the module without its debugging information,
# over which binaryen would leave out half of them; the instructions that they may use are those
# that the module's target features name (processor.cmake).
# With --low-memory-unused binaryen folds a constant added to an address into the access's
# offset, which differs only where the sum wraps around past 4 GiB into the lowest KiB of memory:
# that KiB is the bottom of the data stack, which no address that the program computes reaches by
# wrapping.
#
#   wasm-finish.sh MODULE
set -eu
map=$1.names
wasm-opt --shrink-level=2 --optimize-level=2 --low-memory-unused --converge \
  --strip-dwarf --strip-producers --strip-target-features \
  --memory-packing --once-reduction \
  --ssa-nomerge --dce --remove-unused-names --remove-unused-brs --remove-unused-names \
  --optimize-instructions --pick-load-signs --precompute-propagate \
  --optimize-added-constants-propagate --code-pushing --simplify-locals-nostructure --vacuum \
  --reorder-locals --remove-unused-brs --merge-locals --coalesce-locals --local-cse \
  --simplify-locals --vacuum --reorder-locals --coalesce-locals --reorder-locals --vacuum \
  --code-folding --merge-blocks --remove-unused-brs --remove-unused-names --merge-blocks \
  --precompute-propagate --optimize-instructions --rse --vacuum \
  --dae-optimizing --duplicate-import-elimination --simplify-globals-optimizing \
  --remove-unused-module-elements --directize --generate-stack-ir --optimize-stack-ir \
  --symbolmap="$map" "$1" -o "$1"
"$(dirname "$0")/name-section.mjs" "$1" "$map"
rm "$map"
