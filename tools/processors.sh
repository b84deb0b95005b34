# Sourced by the scripts that ask what a processor is: the readers of its mapping,
# platform/arch/PROCESSOR/processor.cmake (the root CMakeLists.txt lists its settings), so that a
# script branches on what the mapping says rather than on the processor's name. Expects $root,
# the repository.

# The processors, one a line: the folders that hold a processor.cmake.
processors() {
  local mapping
  for mapping in "$root"/platform/arch/*/processor.cmake; do
    [ -e "$mapping" ] || continue
    mapping=${mapping%/processor.cmake}
    echo "${mapping##*/}"
  done
}

# isProcessor NAME: whether NAME is a processor's folder.
isProcessor() {
  [ -n "$1" ] && [ "${1//[^A-Za-z0-9_]/}" = "$1" ] &&
    [ -f "$root/platform/arch/$1/processor.cmake" ]
}

# processorSetting PROCESSOR VARIABLE: the value that its processor.cmake sets VARIABLE to, in a
# set() of one line of its own (a list's words apart by spaces, a quoted string without its
# quotes); nothing where it sets none, which for a switch means off.
processorSetting() {
  sed -n "s/^set($2 \(.*\))\$/\1/p" "$root/platform/arch/$1/processor.cmake" |
    sed 's/^"\(.*\)"$/\1/'
}

# processorHas PROCESSOR SWITCH: whether its processor.cmake turns SWITCH on.
processorHas() {
  [ "$(processorSetting "$1" "$2")" = ON ]
}


# isNative PROCESSOR: whether this machine is of the processor: its programs run here as they
# are.
isNative() {
  [ "$(processorSetting "$1" TRIANGLE_DEBIAN_ARCHITECTURE)" = "$(dpkg --print-architecture)" ]
}

# hereProcessor: the processor of this machine, the one whose Debian architecture is dpkg's;
# nothing on a machine of none of them.
hereProcessor() {
  local processor
  for processor in $(processors); do
    ! isNative "$processor" || echo "$processor"
  done
}

# defaultProcessor: the processor that the scripts take unless told: this machine's, or on a
# machine of none of them the first whose programs run in the virtual machine, which runs on any.
defaultProcessor() {
  local processor
  processor=$(hereProcessor)
  if [ -z "$processor" ]; then
    for processor in $(processors); do
      ! processorHas "$processor" TRIANGLE_PROGRAMS_IN_TEST_MACHINE || break
    done
  fi
  echo "$processor"
}

# compilerPackages PROCESSOR: the Debian packages that build its programs on a machine that does
# not cross-build it.
compilerPackages() {
  local packages
  packages=$(processorSetting "$1" TRIANGLE_PROCESSOR_PACKAGES)
  echo "${packages:-g++}"
}

# mingwPackages: the Debian packages of mingw-w64 that build Windows programs for the processors
# that have them (platform/windows).
mingwPackages() {
  local processor
  for processor in $(processors); do
    processorSetting "$processor" TRIANGLE_PROCESSOR_MINGW_PACKAGES
  done
}

# isCrossBuilt PROCESSOR: whether a machine of another processor builds it with the
# toolchain.cmake in its folder.
isCrossBuilt() {
  [ -f "$root/platform/arch/$1/toolchain.cmake" ]
}

# shipPreset PROCESSOR: the preset that builds its program alone, without tests, here:
# ship-PROCESSOR, or on a machine of its own ship-PROCESSOR-native for one that is cross-built
# elsewhere.
shipPreset() {
  if isCrossBuilt "$1" && isNative "$1"; then
    echo "ship-$1-native"
  else
    echo "ship-$1"
  fi
}

# processorFolders PROCESSOR: the folder names that its files are looked for in, in order: its
# own, its family's and generic, as the root CMakeLists.txt's arch_folders searches them.
processorFolders() {
  local family
  family=$(processorSetting "$1" TRIANGLE_PROCESSOR_FAMILY)
  printf '%s\n' "$1" "${family:-$1}" generic | awk '!seen[$0]++'
}

# processorFile BASE PROCESSOR NAME: BASE/arch/FOLDER/NAME from the first of processorFolders
# that has it; nothing, and failure, where none has.
processorFile() {
  local folder
  for folder in $(processorFolders "$2"); do
    [ ! -f "$1/arch/$folder/$3" ] || { echo "$1/arch/$folder/$3"; return; }
  done
  return 1
}

# buildProcessor BUILD_DIR: the processor that a configured build folder is built for.
buildProcessor() {
  sed -n 's/^TRIANGLE_PROCESSOR:STRING=//p' "$1/CMakeCache.txt"
}
