#!/usr/bin/env bash
# Builds the shipped programs and the packages a second time, from a copy of the sources in
# another folder, under other build folder names and another umask, and checks that each has the
# same bytes as the build at hand's:
#
#   same_bytes.sh SOURCE BUILD WINDOWS_BUILD SOURCE_DATE PROCESSOR [TOOLCHAIN]
#
# WINDOWS_BUILD is empty when the build makes no Windows programs; PROCESSOR is the build's, and
# TOOLCHAIN its toolchain file, if it has one. The copy gets the build's source date through
# SOURCE_DATE_EPOCH: it has no git history to take it from.
set -euo pipefail
source=$1 build=$2 windows=$3 date=$4 processor=$5 toolchain=${6:-}
work=$(mktemp -d)
# Another user's files: the copy and its builds are made under another umask than the build's.
if [ "$(umask)" = 0022 ]; then umask 0002; else umask 0022; fi
trap 'rm -rf "$work"' EXIT
copy=$work/another/folder/triangle-sources
mkdir -p "$copy"
# The build folders are left out, yet other builds beside this one create theirs while the copy is
# made, which changes the folder that holds them: tar says so with status 1, which is no failure.
{
  tar -C "$source" --exclude=./.git --exclude='./build*' --exclude=./.vm-cache \
    --warning=no-file-changed -cf - . || [ $? -eq 1 ]
} | tar -C "$copy" -xf -

targets=(triangle)
# The program, under the name that its system gives it (a module: triangle.wasm).
program=triangle
[ -f "$build/$program" ] || program=triangle.wasm
pairs=("$build/$program" "$copy/out/$program")
# The Windows programs' switch is given to every build; one of a system without them (WebAssembly)
# does not know it, and need not say so.
options=(--no-warn-unused-cli -DBUILD_TESTING=OFF -DTRIANGLE_PROCESSOR="$processor")
if [ -n "$toolchain" ]; then
  options+=(--toolchain "$toolchain")
fi
if [ -n "$windows" ]; then
  targets+=(windows_programs)
  pairs+=("$windows/triangle.exe" "$copy/out-windows/triangle.exe")
  options+=(-DTRIANGLE_WINDOWS=ON -DTRIANGLE_WINDOWS_BUILD="$copy/out-windows")
else
  options+=(-DTRIANGLE_WINDOWS=OFF)
fi
SOURCE_DATE_EPOCH=$date cmake -S "$copy" -B "$copy/out" "${options[@]}" >/dev/null
SOURCE_DATE_EPOCH=$date cmake --build "$copy/out" -j"$(nproc)" --target "${targets[@]}" \
  >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }

makePackages=$source/cmake/make-packages.sh
"$makePackages" cpack "$build/CPackConfig.cmake" "$work/first" >/dev/null
SOURCE_DATE_EPOCH=$date "$makePackages" cpack "$copy/out/CPackConfig.cmake" "$work/second" \
  >/dev/null
for package in "$work"/first/*.deb "$work"/first/*.tar.gz "$work"/first/*.zip; do
  [ -f "$package" ] || continue
  pairs+=("$package" "$work/second/${package##*/}")
done

status=0
for ((i = 0; i < ${#pairs[@]}; i += 2)); do
  if cmp "${pairs[i]}" "${pairs[i + 1]}"; then
    echo "same bytes: ${pairs[i]##*/}"
  else
    status=1
  fi
done
exit $status
