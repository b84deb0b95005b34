# Sourced by run: a machine that serves the commands of many runs, one boot for all of them.
# `run --serve DIR` boots it and keeps it in the folder DIR: its process, its console and two
# channels, serial ports that reach the machine through named pipes, each of which carries one
# command at a time (serve, in the machine). `run --machine DIR` sends its command there when
# the machine holds what the command needs, and passes back its output and exit code as a run
# that boots would. `run --stop DIR` stops it. Every wait is bounded by VM_TIMEOUT, and a run
# whose machine died says so at once. Uses run's settings: here, console, wine, libs, packs,
# archives, program, memory, timeLimit.
#
# What it saves: a boot for each test program that runs in the machine, where wine too starts
# anew in each boot; a command sent to a machine that serves takes a small part of a boot (the
# figures: doc/benchmarks.md).
channels=2

# alive DIR: whether the machine of DIR runs.
alive() {
  local pid
  pid=$(cat "$1/process" 2>/dev/null) || return 1
  grep -qaF "$1/console" "/proc/$pid/cmdline" 2>/dev/null
}

# startMachine DIR KERNEL IMAGE: boots the machine on IMAGE/initrd, in the background, and
# returns when it serves.
startMachine() {
  local dir=$1 kernel=$2 image=$3 n deadline=$((SECONDS + timeLimit)) qemu
  # One processor, the channels' commands taking turns on it: on qemu's emulation of the
  # processor, a wine program with its wineserver ran slower on two (doc/benchmarks.md).
  local options=(-serial file:"$dir/console")
  for ((n = 1; n <= channels; n++)); do
    mkfifo "$dir/channel-$n.in" "$dir/channel-$n.out"
    options+=(-serial pipe:"$dir/channel-$n")
  done
  machineCommand "$kernel" "$image/initrd"
  # qemu removes its pid file when it ends; the copy stays, to tell that the machine ended.
  "${qemu[@]}" "${options[@]}" -daemonize -pidfile "$dir/pid" </dev/null >/dev/null
  cp "$dir/pid" "$dir/process"
  until grep -qa "$vm_ready_marker" "$dir/console" 2>/dev/null; do
    alive "$dir" && [ $SECONDS -lt $deadline ] ||
      { echo "run: the machine in $dir did not start; its console:" >&2; cat "$dir/console" >&2
        stopMachine "$dir"; exit 125; }
    sleep 0.2
  done
}

# killMachine DIR: ends the machine of DIR, if it runs.
killMachine() {
  local pid
  alive "$1" || return 0
  pid=$(cat "$1/process")
  kill "$pid"
  for _ in $(seq 50); do alive "$1" || return 0; sleep 0.1; done
  kill -9 "$pid"
}

# stopMachine DIR: ends the machine of DIR, if it runs, and removes DIR.
stopMachine() {
  killMachine "$1"
  rm -rf "$1"
}

# serves DIR: whether the machine of DIR takes the command: it was started, did not stop for
# want of work, holds the command's folders, wine and libraries, and was packed after the
# program was built. A machine that died ends the run.
serves() {
  local dir=$1 needed served covered
  [ -f "$dir/process" ] && [ $console = 0 ] && [ ${#archives[@]} = 0 ] || return 1
  [ $wine = 0 ] || [ -e "$dir/wine" ] || return 1
  [ $libs = 0 ] || [ -e "$dir/libs" ] || return 1
  [ ! "$program" -nt "$dir/packs" ] || return 1
  for needed in "${packs[@]}" "$program"; do
    covered=0
    while IFS= read -r served; do
      case "$needed/" in "$served"/*) covered=1 ;; esac
    done <"$dir/packs"
    [ $covered = 1 ] || return 1
  done
  ! grep -qa "$vm_idle_marker" "$dir/console" || return 1
  alive "$dir" || died "$dir" "has stopped"
}

# died DIR WHAT: ends the run, the machine of DIR having died.
died() {
  echo "run: the machine that serves $1 $2; its console: $1/console" >&2
  exit 125
}

# runServed DIR ARGUMENT...: runs the command in the machine of DIR, on the first free channel,
# and exits with its exit code.
runServed() {
  local dir=$1 work n reader id status deadline=$((SECONDS + timeLimit))
  shift
  work=$(mktemp -d)
  trap "rm -rf '$work'" EXIT
  layCommand "$work" "$@"
  # The channel is this run's while it holds the channel's lock.
  while :; do
    for ((n = 1; n <= channels; n++)); do
      exec 8>"$dir/channel-$n.lock"
      flock -n 8 && break 2
    done
    alive "$dir" || died "$dir" "has stopped"
    [ $SECONDS -lt $deadline ] || died "$dir" "had no channel free for $timeLimit s"
    sleep 0.1
  done
  # Opened for reading and writing, a named pipe never blocks the opening, even when the
  # machine is gone; the reader copies what comes until the command's exit code has come.
  exec 3<>"$dir/channel-$n.out" 4<>"$dir/channel-$n.in"
  cat <&3 >"$work/reply" &
  reader=$!
  trap "kill $reader 2>/dev/null; rm -rf '$work'" EXIT
  id=$$.$RANDOM$RANDOM
  archiveFolder "$work/vm-command" | base64 >"$work/folder"
  # In one write, which a run that is killed cannot break off halfway (up to 4 KiB).
  { echo "$vm_command_marker $id $(wc -c <"$work/folder")"; cat "$work/folder"; } >"$work/request"
  cat "$work/request" >&4
  until tail -c 256 "$work/reply" | LC_ALL=C grep -qa "$vm_exit_marker [0-9]* $id"; do
    alive "$dir" || died "$dir" "stopped while it ran the command"
    [ $SECONDS -lt $deadline ] || {
      killMachine "$dir"
      died "$dir" "did not end the command within $timeLimit s: it was ended"
    }
    sleep 0.05
  done
  vm_output "$work/reply" "$id"
  status=$(vm_exit_code "$work/reply" "$id")
  exit "$status"
}
