# Sourced by run: whether the command runs here, on this host's kernel, and how it runs here;
# and how a probe's verdict is kept for the boot of the host (kvm.sh's too). Uses run's settings:
# here, cache, console, wine, archives, program, timeLimit.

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

# verdict OVERRIDE NAME PROBE [ARGUMENT]...: succeeds when the answer is yes: OVERRIDE's, when it
# is 1 or 0, else what PROBE ARGUMENT... says ("yes" or "no"), asked once per boot of this host:
# the verdict is kept in the cache folder's file NAME with the boot's id and the host's name.
verdict() {
  case "$1" in 1) return 0 ;; 0) return 1 ;; esac
  local file=$cache/$2 boot cached="" said
  shift 2
  boot="$(cat /proc/sys/kernel/random/boot_id 2>/dev/null || true) $(uname -n)"
  [ ! -f "$file" ] || cached=$(cat "$file")
  if [ "${cached% *}" = "$boot" ]; then
    said=${cached##* }
  else
    # A probe answers on its standard output alone. Its standard error is no part of the run's
    # output: the shell may report there, at any moment it notices, the machine that the KVM
    # probe killed.
    said=$("$@" 2>/dev/null)
    mkdir -p "$cache" && echo "$boot $said" >"$file.$$" && mv "$file.$$" "$file" || true
  fi
  [ "$said" = yes ]
}

# runsNative: whether the command runs here (VM_NATIVE=1 or 0 says so without the probe). Wine
# and archives are laid out for the machine's root: they always boot it.
runsNative() {
  [ $wine = 0 ] && [ ${#archives[@]} = 0 ] || return 1
  verdict "${VM_NATIVE:-}" native-i386 probeNative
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
