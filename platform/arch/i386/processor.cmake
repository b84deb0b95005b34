# i386: its x87 computes every Real80, and its programs run through tools/vm/run, natively where
# the kernel runs 32-bit code, else in the virtual machine. The host's g++ builds for x86-64 until
# -m32 makes it build for i386, after CMake has probed it, so the options follow the processor's
# name.
set(TRIANGLE_PROCESSOR_FAMILY x86)
set(TRIANGLE_REAL80_UNIT x87)
set(TRIANGLE_PROGRAMS_IN_TEST_MACHINE ON)
set(TRIANGLE_DEBIAN_ARCHITECTURE i386)
set(TRIANGLE_PROCESSOR_WORDS "32-bit x86")
# The Debian packages that build its programs on an x86-64 machine: GCC's 32-bit libraries.
set(TRIANGLE_PROCESSOR_PACKAGES g++-multilib)
# Windows programs for it: built by mingw-w64 for this target (platform/windows), from this Debian
# package.
set(TRIANGLE_PROCESSOR_MINGW_TARGET i686-w64-mingw32)
set(TRIANGLE_PROCESSOR_MINGW_PACKAGES g++-mingw-w64-i686)
# The user-mode emulator that the instruction counts run its programs under
# (benchmarks/instructions/count.sh); the tests do not, since it delivers no x87 exceptions.
set(TRIANGLE_PROCESSOR_EMULATOR qemu-i386)
add_compile_options(-m32 -march=i686 -mfpmath=387)
add_link_options(-m32)
# 64-bit division comes from libgcc.
set(TRIANGLE_PLATFORM_NEEDS_LIBGCC ON)
set(TRIANGLE_BLOCK_STRATEGY rep_4byte)
