#!/bin/sh
# Runs in the virtual machine for served.sh: writes its arguments after the first, each closed by
# a bar, the values of TEST_WORD and HOSTNAME_SEEN (the one passes, the other must not), and
# bytes that a terminal would change, without a newline at the end; then exits with its first
# argument. With "sleep" as its first argument it sleeps instead, for the run that the machine's
# death must end.
#
#   speak.sh STATUS|sleep [ARGUMENT]...
[ "$1" != sleep ] || exec sleep 1000
status=$1
shift
printf '%s|' "$@"
printf 'word=%s seen=%s\n' "$TEST_WORD" "$HOSTNAME_SEEN"
printf 'bytes:\001\377\r\n\000end'
exit "$status"
