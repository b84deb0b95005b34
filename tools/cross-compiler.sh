# Sourced by the scripts that set up a cross build. A processor is cross-built where its folder
# (platform/arch/PROCESSOR) holds a toolchain.cmake; its compiler is Debian's GCC 12 for the
# target PROCESSOR-linux-gnu, and its Debian architecture is the one its processor.cmake names.
# Expects $root, the repository.
. "$root/tools/processors.sh"

# The processors that are cross-built, one a line.
crossProcessors() {
  local processor
  for processor in $(processors); do
    ! isCrossBuilt "$processor" || echo "$processor"
  done
}

# debianArchitecture PROCESSOR: dpkg's name for it.
debianArchitecture() { processorSetting "$1" TRIANGLE_DEBIAN_ARCHITECTURE; }

# crossPackages PROCESSOR: the installed packages that its cross build needs beside the compiler,
# which fetch-cross-compiler unpacks: the assembler and linker, and the C and C++ libraries with
# libgcc's start files.
crossPackages() {
  local architecture
  architecture=$(debianArchitecture "$1")
  echo "binutils-$1-linux-gnu libc6-dev-$architecture-cross" \
    "libstdc++-12-dev-$architecture-cross libgcc-12-dev-$architecture-cross"
}
