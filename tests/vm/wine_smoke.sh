#!/bin/sh
# Runs in the virtual machine (tools/vm/run --wine): runs the Windows program HELLO three times
# in one boot, as a test program would, and checks what each run wrote and its exit code.
# Exits with the number of runs that went wrong.
#
#   wine_smoke.sh HELLO
failures=0
for run in 1 2 3; do
  output=$(wine "$1")
  status=$?
  if [ "$output" = hello ] && [ $status = 42 ]; then
    echo "run $run: ok"
  else
    echo "run $run: wrote [$output], exit code $status (expected [hello], 42)"
    failures=$((failures + 1))
  fi
done
exit $failures
