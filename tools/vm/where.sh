# Sourced by run: whether the command runs here, on this host's kernel, and how it runs here.
# Uses run's settings: here, cache, console, wine, archives, program, timeLimit.

# probeNative: "yes" when this kernel runs native-probe.s and it dies of SIGFPE (136 in the
# shell's terms, 128 + 8), else "no".
probeNative() {
  local work status
  work=$(mktemp -d)
  status=$(as --32 -o "$work/probe.o" "$here/native-probe.s" 2>/dev/null &&
    ld -m elf_i386 -o "$work/probe" "$work/probe.o" 2>/dev/null &&
    sh -c 'ulimit -c 0; "$1"; echo $?' sh "$work/probe" 2>/dev/null) || true
  rm -rf "$work"
  if [ "$status" = 136 ]; then echo yes; else echo no; fi
}

# runsNative: whether the command runs here. The probe's verdict holds until the host reboots.
# Wine and archives are laid out for the machine's root: they always boot it.
runsNative() {
  [ $wine = 0 ] && [ ${#archives[@]} = 0 ] || return 1
  case "${VM_NATIVE:-}" in 1) return 0 ;; 0) return 1 ;; esac
  local boot cached="" verdict
  boot="$(cat /proc/sys/kernel/random/boot_id 2>/dev/null || true) $(uname -n)"
  [ ! -f "$cache/native-i386" ] || cached=$(cat "$cache/native-i386")
  if [ "${cached% *}" = "$boot" ]; then
    verdict=${cached##* }
  else
    verdict=$(probeNative)
    mkdir -p "$cache" && echo "$boot $verdict" >"$cache/native-i386.$$" &&
      mv "$cache/native-i386.$$" "$cache/native-i386" || true
  fi
  [ "$verdict" = yes ]
}

# runNative ARGUMENT...: runs the program here, as the machine would, and exits with its exit
# code.
runNative() {
  local variables=(HOME=/ PATH=/sbin:/usr/sbin:/bin:/usr/bin TERM=linux) name status=0
  while IFS= read -r name; do variables+=("$name=${!name}"); done < <(passedVariables)
  if [ $console = 1 ]; then
    env -i "${variables[@]}" "$program" "$@" || status=$?
  else
    timeout "$timeLimit" env -i "${variables[@]}" "$program" "$@" </dev/null 2>&1 ||
      status=$?
  fi
  exit $status
}
