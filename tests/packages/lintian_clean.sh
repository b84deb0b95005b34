#!/bin/sh
# Makes the packages of a build, checks that they bear the names that a person is told to
# install, and has Debian's own checker look at the Debian package: it must find no error and no
# warning (its information tags are shown, and pass; among its errors is a program built for
# another processor than the package's architecture):
#
#   lintian_clean.sh SOURCE BUILD PROCESSOR DEBIAN_ARCHITECTURE
#
# PROCESSOR is the build's (TRIANGLE_PROCESSOR), DEBIAN_ARCHITECTURE Debian's name for it. Exit 77
# (skipped) where lintian is not installed.
set -eu
source=$1 build=$2 processor=$3 architecture=$4
if ! command -v lintian >/dev/null; then
  echo "no lintian (Debian package lintian): skipped"
  exit 77
fi
names="triangle_1.0.0_$architecture.deb triangle-1.0.0-linux-$processor.tar.gz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/cmake/make-packages.sh" cpack "$build/CPackConfig.cmake" "$work" >/dev/null
for name in $names; do
  [ -f "$work/$name" ] || { echo "no package $name among:" $(ls "$work") >&2; exit 1; }
done
# Every package passes on the licence: the Linux ones in their copyright file, the zip as LICENSE.
grant="Permission is hereby granted, free of charge"
for package in "$work"/*.deb; do
  dpkg-deb --fsys-tarfile "$package" | tar -xOf - ./usr/share/doc/triangle/copyright |
    grep -q "$grant" || { echo "$package: no licence in its copyright file" >&2; exit 1; }
done
for package in "$work"/*.tar.gz; do
  tar -xzOf "$package" --wildcards '*/share/doc/triangle/copyright' | grep -q "$grant" ||
    { echo "$package: no licence in its copyright file" >&2; exit 1; }
done
for package in "$work"/*.zip; do
  [ -f "$package" ] || continue
  python3 -c 'import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(*(z.read(n).decode() for n in z.namelist() if n.endswith("/LICENSE")))' "$package" |
    grep -q "$grant" ||
    { echo "$package: no LICENSE" >&2; exit 1; }
done
lintian --fail-on error,warning --display-info --pedantic "$work"/*.deb
