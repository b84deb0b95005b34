# Sourced by run: the machine's initramfs. It holds busybox, this folder (the machine's init and
# what it sources), the folders named by --pack and the program at their own absolute paths, and
# the command laid out as data in /vm-command, which the machine's `command` script runs: nothing
# of it is written as shell code; a machine that serves many commands holds /vm-serve instead.
# Uses run's settings: here, cache, console, wine, libs, packs, archives, program, serve.

# archiveFolder DIR: DIR's files as a cpio archive, their paths relative to DIR.
archiveFolder() { (cd "$1" && find . -print0 | cpio -0 -o -H newc --quiet); }

# pack TREE: copies the files named (NUL-terminated, relative to /) on standard input into TREE
# at their own paths.
pack() { (cd / && cpio -0 -pdmu --quiet "$1"); }

# packFolder TREE DIR: packs the files of DIR but build by-products and huge files.
packFolder() {
  (cd / && find "${2#/}" -type f ! -path '*/CMakeFiles/*' ! -name '*.o' ! -name '*.a' \
    -size -64M -print0) | pack "$1"
}

# layCommand TREE ARGUMENT...: the command in TREE/vm-command: the folder it runs in, the value
# of each variable that passes in env/NAME, the program and its arguments in args/ (one file
# each, in order), and a file wine when it runs with wine.
layCommand() {
  local tree=$1 command=$1/vm-command name index=0 word
  shift
  mkdir -p "$command/env" "$command/args"
  printf '%s' "$PWD" >"$command/folder"
  while IFS= read -r name; do printf '%s' "${!name}" >"$command/env/$name"; done \
    < <(passedVariables)
  for word in "$program" "$@"; do
    printf '%s' "$word" >"$command/args/$(printf '%06d' $index)"
    index=$((index + 1))
  done
  [ $wine = 0 ] || : >"$command/wine"
  [ $console = 0 ] || : >"$tree/vm-console"
}

# makeImage IMAGE ARGUMENT...: writes the initramfs IMAGE/initrd, the archives first.
makeImage() {
  local image=$1 tree=$1/tree dir archive
  shift
  mkdir -p "$tree/bin" "$tree/dev" "$tree/proc" "$tree/tmp" "$tree/sys"
  cp /bin/busybox "$tree/bin/busybox"
  packFolder "$tree" "$here"
  ln -s "$here/init" "$tree/init"
  for dir in "${packs[@]}"; do packFolder "$tree" "$dir"; done
  [ -z "$program" ] || [ -f "$tree$program" ] || printf '%s\0' "${program#/}" | pack "$tree"
  [ $libs = 0 ] || "$here/pack-libs" "$tree"
  [ $wine = 0 ] || "$here/pack-dlls" "$cache/wine" "$tree"
  if [ -n "$serve" ]; then : >"$tree/vm-serve"; else layCommand "$tree" "$@"; fi
  {
    for archive in "${archives[@]}"; do cat "$archive"; done
    archiveFolder "$tree"
  } >"$image/initrd"
}
