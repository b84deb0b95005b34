#!/usr/bin/env bash
# Stands in for qemu-system-x86_64 in the test of the runner's choice of KVM (kvm.sh): plays a
# host's KVM as KVM_STAND_IN says and runs every machine on the real qemu (STAND_IN_QEMU), on its
# emulation of the processor. Adds a line with its arguments to STAND_IN_CALLS for each call.
#
#   KVM_STAND_IN=hangs   a KVM that opens but runs no guest: asked for KVM, it hangs;
#   KVM_STAND_IN=boots   a KVM that runs the machine: asked for KVM, its guest says at once on
#                        the serial console (standard output in the runner's probe) that it came
#                        up, with STAND_IN_BOOTED.
echo "$*" >>"$STAND_IN_CALLS"
kvm=0
arguments=()
while [ $# -gt 0 ]; do
  case "$1 ${2:-}" in
    "-enable-kvm "*) kvm=1 ;;
    "-cpu host") shift ;;
    *) arguments+=("$1") ;;
  esac
  shift
done
if [ $kvm = 1 ]; then
  case "$KVM_STAND_IN" in
    hangs) exec sleep 3600 ;;
    boots) echo "$STAND_IN_BOOTED" ;;
  esac
fi
exec "$STAND_IN_QEMU" "${arguments[@]}"
