# The lines by which a command in the virtual machine speaks to the host through the serial
# console, whose bytes are all the host gets back. Sourced (plain sh) by tools/vm/run, by the
# machine's init and by the scripts that run in the machine or read what they sent.
#
#   @@vm-start [ID]     the command's output follows this line, byte for byte;
#   @@vm-exit N [ID]    the command ended with exit code N (written right after its output,
#                       which need not end with a newline);
#   @@artifact NAME     a file the command hands back, base64-encoded on the lines up to
#   @@end
#
# A machine that serves many commands (tools/vm/run --serve) says on its console when it is
# ready and when it stopped for want of work, takes each command as its folder (see command)
# in a cpio archive, base64-encoded, and marks the command's output and exit code with the
# command's ID, so that a reader tells them from what an earlier command left on the same
# channel:
#
#   @@vm-ready          the machine serves on its channels;
#   @@vm-idle           it stopped, nobody having sent it a command for a while;
#   @@vm-command ID N   a command follows, in the N bytes after this line.
#
# The machine that tries KVM (kvm.sh) says only that it came up:
#
#   @@vm-booted
vm_start_marker=@@vm-start
vm_exit_marker=@@vm-exit
vm_artifact_marker=@@artifact
vm_artifact_end_marker=@@end
vm_ready_marker=@@vm-ready
vm_idle_marker=@@vm-idle
vm_command_marker=@@vm-command
vm_booted_marker=@@vm-booted

# --- In the machine.

# vm_emit_start [ID]
vm_emit_start() { echo "$vm_start_marker${1:+ $1}"; }

# vm_emit_exit CODE [ID]
vm_emit_exit() { echo "$vm_exit_marker $1${2:+ $2}"; }

# vm_emit_artifact FILE: hands FILE back under its own name.
vm_emit_artifact() {
  echo "$vm_artifact_marker ${1##*/}"
  base64 "$1"
  echo "$vm_artifact_end_marker"
}

# --- On the host.

# vm_output FILE [ID]: the output of the command ID (of the only command when none is given) in
# FILE, a record of a serial line: the bytes after its start line up to its last exit marker (to
# the end when the machine died before it).
vm_output() {
  _vm_start="$vm_start_marker${2:+ $2}"
  _vm_from=$(LC_ALL=C grep -abo -m1 "$_vm_start" "$1" | sed -n '1s/:.*//p' || true)
  [ -n "$_vm_from" ] || return 0
  _vm_from=$((_vm_from + ${#_vm_start} + 1))
  _vm_to=$(LC_ALL=C grep -abo "$vm_exit_marker [0-9]*${2:+ $2}" "$1" | sed -n '$s/:.*//p' ||
    true)
  [ -n "$_vm_to" ] || _vm_to=$(wc -c <"$1")
  [ "$_vm_to" -gt "$_vm_from" ] || return 0
  dd if="$1" iflag=skip_bytes,count_bytes skip="$_vm_from" count=$((_vm_to - _vm_from)) \
    bs=64K status=none
}

# vm_exit_code FILE [ID]: the exit code in FILE's last exit marker (of the command ID); nothing
# when there is none.
vm_exit_code() {
  LC_ALL=C sed -n "s/^.*$vm_exit_marker \([0-9]*\)${2:+ $2}.*/\1/p" "$1" | tail -n1
}

# vm_console_output: copies standard input, a live serial console, to standard output from the
# byte after the start line on. The lines before it are read a byte at a time and dropped (the
# shell's read takes no more than the line); then every byte passes as soon as it comes, so that
# what a person types echoes at once.
vm_console_output() {
  while IFS= read -r _vm_line; do
    case $_vm_line in *"$vm_start_marker"*) break ;; esac
  done
  cat
}

# vm_take_artifacts FILE DIR: saves the artifacts in FILE, the output of a command, into DIR
# under their names, and prints the rest of FILE.
vm_take_artifacts() {
  awk -v dir="$2" -v start="$vm_artifact_marker" -v end="$vm_artifact_end_marker" '
    $1 == start && NF == 2 { file = dir "/" $2 ".b64"; next }
    file != "" && $0 == end { close(file); file = ""; next }
    file != "" { print > file; next }
    { print }' "$1"
  for _vm_encoded in "$2"/*.b64; do
    [ -e "$_vm_encoded" ] || continue
    base64 -d "$_vm_encoded" >"${_vm_encoded%.b64}" && rm "$_vm_encoded"
  done
}
