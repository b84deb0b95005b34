# Sourced by run: whether the machine runs on KVM, on the processor itself instead of qemu's
# emulation of it. A /dev/kvm that opens proves nothing: under nested virtualisation one that
# opens may run no guest, and a machine on it hangs until the run's time limit. So KVM serves
# only where it has booted the machine's kernel, which a probe tries once per boot of the host.
# Uses run's settings: cache, memory; where.sh's verdict, image.sh's archiveFolder and boot.sh's
# qemuCommand.

kvmOptions=(-enable-kvm -cpu host)
# qemu's emulation boots the kernel in about as long (doc/benchmarks.md): a KVM that has not
# booted it by then gains nothing.
kvmProbeSeconds=10

# probeKvm KERNEL: "yes" when KERNEL, booted on KVM with an init that says it came up and stops,
# says so within kvmProbeSeconds, else "no".
probeKvm() {
  local work qemu machine deadline=$((SECONDS + kvmProbeSeconds))
  work=$(mktemp -d)
  mkdir -p "$work/tree/bin"
  cp /bin/busybox "$work/tree/bin/busybox"
  printf '#!/bin/busybox sh\n/bin/busybox echo %s\n/bin/busybox poweroff -f\n' \
    "$vm_booted_marker" >"$work/tree/init"
  chmod +x "$work/tree/init"
  archiveFolder "$work/tree" >"$work/initrd"
  qemuCommand "$1" "$work/initrd"
  "${qemu[@]}" "${kvmOptions[@]}" -serial stdio </dev/null >"$work/console" 2>/dev/null &
  machine=$!
  while kill -0 $machine 2>/dev/null && [ $SECONDS -lt $deadline ] &&
    ! grep -qa "$vm_booted_marker" "$work/console"; do
    sleep 0.1
  done
  kill -9 $machine 2>/dev/null || true
  wait $machine 2>/dev/null || true
  if grep -qa "$vm_booted_marker" "$work/console"; then echo yes; else echo no; fi
  rm -rf "$work"
}

# usesKvm KERNEL: whether the machine that boots KERNEL runs on KVM (VM_KVM=1 or 0 says so
# without the probe).
usesKvm() { verdict "${VM_KVM:-}" kvm probeKvm "$1"; }
