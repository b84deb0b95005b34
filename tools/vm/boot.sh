# Sourced by run: boots the machine on its initramfs and passes back what the command wrote and
# its exit code. Uses run's settings: console, memory, timeLimit.

# qemuCommand KERNEL INITRD: sets qemu to the command that boots KERNEL with INITRD on qemu's
# emulation of the processor. While it boots, the kernel checks that the timer's interrupts come
# during a short wait and panics when too few came; on a host so busy that qemu gets a small part
# of a core they come late (no_timer_check skips the check). loglevel=1, not 0: the kernel then
# says nothing but a panic, which it tells in full (at 0 it would not tell even that).
qemuCommand() {
  qemu=(qemu-system-x86_64 -nodefaults -no-reboot -display none -m "$memory"
    -kernel "$1" -initrd "$2"
    -append "console=ttyS0 quiet loglevel=1 rdinit=/init panic=-1 tsc=unstable no_timer_check")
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
    local ended=0
    timeout "$timeLimit" "${qemu[@]}" -serial file:"$image/out" </dev/null >/dev/null \
      2>"$image/qemu-messages" || ended=$?
    vm_output "$image/out"
    rc=$(vm_exit_code "$image/out")
    [ -n "$rc" ] || whyEnded $ended "$image"
  fi
  [ -n "$rc" ] || { echo "run: the virtual machine ended without an exit code" >&2; exit 125; }
  exit "$rc"
}

# whyEnded STATUS IMAGE: tells how the machine whose console is IMAGE/out ended, qemu having
# exited with STATUS (timeout's), what qemu said, and the last lines of its console.
whyEnded() {
  case $1 in
    124) echo "run: the virtual machine was stopped after ${timeLimit} s (VM_TIMEOUT)" ;;
    137) echo "run: qemu was killed (SIGKILL: the host's out-of-memory killer, if nobody sent it)" ;;
    0) echo "run: the virtual machine stopped before the command ended:" \
      "$(LC_ALL=C grep -ao -m1 'Kernel panic - .*' "$2/out" || echo 'its kernel panicked')" ;;
    *) echo "run: qemu ended with status $1" ;;
  esac >&2
  cat "$2/qemu-messages" >&2
  echo "run: the last lines of the machine's console:" >&2
  tail -n 12 "$2/out" >&2
}
