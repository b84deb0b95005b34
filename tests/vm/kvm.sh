#!/usr/bin/env bash
# The runner's choice of KVM (tools/vm/kvm.sh), with a stand-in for qemu-system-x86_64 first on
# PATH that plays the host's KVM (kvm_stand_in.sh), in a cache folder of the test's own (with the
# real one's kernel), also where this kernel runs 32-bit programs itself (VM_NATIVE=0):
#
#   - on a KVM that opens but runs no guest, the run falls back to qemu's emulation and passes
#     back the command's output and exit code; the verdict is kept for this boot of the host, and
#     the next run does not try KVM again;
#   - on a KVM that runs the machine, the run's machine gets it.
#
# A run that hangs fails the test when its time limit (VM_TIMEOUT) ends it, or else the test's
# own.
#
#   kvm.sh RUN
set -uo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$(dirname "$run")" && pwd)
cache=${VM_CACHE:-$(cd "$tools/../.." && pwd)/.vm-cache}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$tools/markers.sh"
mkdir "$work/bin"
ln -s "$here/kvm_stand_in.sh" "$work/bin/qemu-system-x86_64"
STAND_IN_QEMU=$(command -v qemu-system-x86_64) ||
  { echo "no qemu-system-x86_64 (tools/setup.sh installs it)"; exit 1; }
export STAND_IN_QEMU STAND_IN_CALLS=$work/calls STAND_IN_BOOTED=$vm_booted_marker
export PATH=$work/bin:$PATH VM_NATIVE=0 VM_TIMEOUT=240
unset VM_KVM
runner=(timeout 300 "$run")
. "$here/kit.sh"

# host KVM: the test's cache folder for a host whose KVM behaves as the stand-in's KVM (hangs or
# boots), with the real cache folder's kernel.
host() {
  export KVM_STAND_IN=$1 VM_CACHE=$work/$1
  mkdir "$VM_CACHE"
  ln -s "$cache"/vmlinuz-* "$VM_CACHE/"
  : >"$STAND_IN_CALLS"
}

# kvmCalls: how many times the stand-in was asked for KVM; emulationCalls: for the emulation.
kvmCalls() { grep -c -- -enable-kvm "$STAND_IN_CALLS"; }
emulationCalls() { grep -vc -- -enable-kvm "$STAND_IN_CALLS"; }

# kept VERDICT: whether the verdict kept in the test's cache folder is VERDICT, for this boot.
kept() {
  grep -qF "$(cat /proc/sys/kernel/random/boot_id)" "$VM_CACHE/kvm" &&
    grep -q " $1\$" "$VM_CACHE/kvm"
}

host hangs
speak first 7 "two words" ""
spoke first 7 "two words" ""
check "the probe tried KVM once" [ "$(kvmCalls)" = 1 ]
check "the run booted on the emulation" [ "$(emulationCalls)" = 1 ]
check "the verdict no is kept" kept no
speak second 0
spoke second 0
check "the next run did not try KVM" [ "$(kvmCalls)" = 1 ]

host boots
speak third 5 third
spoke third 5 third
check "the probe tried KVM and the run booted on it" [ "$(kvmCalls)" = 2 ]
check "nothing booted on the emulation" [ "$(emulationCalls)" = 0 ]
check "the verdict yes is kept" kept yes
exit $((failures > 0))
