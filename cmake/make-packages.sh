#!/bin/sh
# Makes the packages of a build (packaging.cmake):
#
#   make-packages.sh CPACK CONFIG [FOLDER]
#
# CPack gives the members of a Debian package the permissions of the files it writes there,
# which the umask decides: it runs under one umask, the usual 022, whatever the caller's.
set -eu
umask 022
exec "$1" --config "$2" ${3:+-B "$3"}
