# aarch64 has no x87: the software unit computes every Real80. Built with toolchain.cmake beside
# this file; cross-built, its programs run under qemu-aarch64.
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  message(FATAL_ERROR "TRIANGLE_PROCESSOR: aarch64 is built with its toolchain.cmake")
endif()
set(TRIANGLE_PROCESSOR_FAMILY aarch64)
set(TRIANGLE_REAL80_UNIT software_x87)
set(TRIANGLE_DEBIAN_ARCHITECTURE arm64)
set(TRIANGLE_PROCESSOR_WORDS "64-bit ARM")
# With an address space of 4 GiB: as large as a 32-bit program's on a 64-bit kernel, so that a
# program that maps all the memory it can (the heap's test of 203) comes to the end after a few
# mappings, instead of having the emulator keep the books of a 64-bit address space page by page.
set(TRIANGLE_PROCESSOR_EMULATOR qemu-aarch64 -R 0x100000000)
# Not position-independent, and the text at a fixed base below 4 GiB, so every code address fits
# the report's eight hex digits; the stack lies in the image's data above it, below 2 GiB
# (platform/linux/guarded_stack.h). Every routine keeps its frame record, [caller's x29, x30],
# which x29 chains through, set up before its first instruction: the backtrace walks it as it
# walks the x86 one.
add_compile_options(-mcmodel=small -fno-shrink-wrap)
# Routines, loops and jump targets aligned to the instruction word alone: GCC's alignment of them
# to 16 bytes pads the program (doc/benchmarks.md says by how much).
add_compile_options(-falign-functions=4 -falign-loops=4 -falign-jumps=4 -falign-labels=4)
# No RELRO: without a dynamic loader or a C library nothing would protect it, and its page
# alignment would pad the file by up to 64 KiB, the largest page an aarch64 kernel may use.
add_link_options(-Wl,-Ttext-segment=0x400000 -Wl,-z,norelro)
# In the system's programs, the linker's repair of Cortex-A53 erratum 843419 (an ADRP in one of
# the last two words of a page, followed by a load or store) turns the ADRP into an ADR, which
# reaches a MiB either way, and never branches to a patch of its own instead: such a patch lies
# in a section aligned to a page, which pads the program up to the page's end (doc/benchmarks.md).
# Where an ADR could not reach, the link fails and says so; the tests, with the C and C++
# libraries, are too large for it.
set(TRIANGLE_PROCESSOR_PROGRAM_LINK_OPTIONS -Wl,--fix-cortex-a53-843419=adr)
# No libgcc: the compiler's own long double is binary128 on aarch64, computed by libgcc's
# software routines, and nothing may compute in it, so a use of one fails to link. The memory
# routines are the generic loops (processor/memory_routines.h), which the compiler must not turn
# back into calls of the routines they implement.
set(TRIANGLE_PLATFORM_NEEDS_LIBGCC OFF)
# GCC for aarch64 makes unwind tables even for code without exceptions unless told not to.
set(TRIANGLE_PROCESSOR_SYSTEM_CODE_OPTIONS -fno-tree-loop-distribute-patterns -fno-unwind-tables)
