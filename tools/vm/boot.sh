# Sourced by run: boots the machine on its initramfs and passes back what the command wrote and
# its exit code. Uses run's settings: console, memory, timeLimit.

# qemuCommand KERNEL INITRD: sets qemu to the command that boots KERNEL with INITRD on qemu's
# emulation of the processor.
qemuCommand() {
  qemu=(qemu-system-x86_64 -nodefaults -no-reboot -display none -m "$memory"
    -kernel "$1" -initrd "$2"
    -append "console=ttyS0 quiet loglevel=0 rdinit=/init panic=-1 tsc=unstable")
}

# machineCommand KERNEL INITRD: sets qemu to the command that boots the machine, KERNEL with
# INITRD, on KVM where it runs the machine (kvm.sh), and appends a line to the file VM_BOOT_LOG,
# where it is set, for each boot.
machineCommand() {
  qemuCommand "$1" "$2"
  ! usesKvm "$1" || qemu+=("${kvmOptions[@]}")
  [ -z "${VM_BOOT_LOG:-}" ] || echo "$(date -u +%T) boot: ${serve:-$program}" >>"$VM_BOOT_LOG"
}

# bootMachine KERNEL IMAGE: boots KERNEL with IMAGE/initrd and exits with the command's exit
# code.
bootMachine() {
  local image=$2 rc qemu
  machineCommand "$1" "$image/initrd"
  if [ $console = 1 ]; then
    # The person's terminal is the console; the exit code comes on the second serial port.
    "${qemu[@]}" -serial stdio -serial file:"$image/status" | vm_console_output
    rc=$(vm_exit_code "$image/status")
  else
    # What qemu itself says is no part of the command's output: it is shown only when the
    # machine ended without the command's exit code.
    timeout "$timeLimit" "${qemu[@]}" -serial file:"$image/out" </dev/null >/dev/null \
      2>"$image/qemu-messages" || true
    vm_output "$image/out"
    rc=$(vm_exit_code "$image/out")
    [ -n "$rc" ] || cat "$image/qemu-messages" >&2
  fi
  [ -n "$rc" ] || { echo "run: the virtual machine ended without an exit code" >&2; exit 125; }
  exit "$rc"
}
