#!/bin/sh
# Makes the packages of a build and has Debian's own checker look at the Debian package: it
# must find no error and no warning (its information tags are shown, and pass):
#
#   lintian_clean.sh SOURCE BUILD
#
# Exit 77 (skipped) where lintian is not installed.
set -eu
source=$1 build=$2
if ! command -v lintian >/dev/null; then
  echo "no lintian (Debian package lintian): skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/cmake/make-packages.sh" cpack "$build/CPackConfig.cmake" "$work" >/dev/null
lintian --fail-on error,warning --display-info --pedantic "$work"/*.deb
