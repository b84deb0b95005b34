# riscv64 has no x87: the software unit computes every Real80. Built with toolchain.cmake beside
# this file; cross-built, its programs run under qemu-riscv64.
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "riscv64")
  message(FATAL_ERROR "TRIANGLE_PROCESSOR: riscv64 is built with its toolchain.cmake")
endif()
set(TRIANGLE_PROCESSOR_FAMILY riscv64)
set(TRIANGLE_REAL80_UNIT software_x87)
set(TRIANGLE_DEBIAN_ARCHITECTURE riscv64)
set(TRIANGLE_PROCESSOR_WORDS "64-bit RISC-V")
# With an address space of 4 GiB, for the reason that aarch64's processor.cmake gives.
set(TRIANGLE_PROCESSOR_EMULATOR qemu-riscv64 -R 0x100000000)
# The code model medlow, not position-independent: code and data lie in the lowest 2 GiB,
# addressed absolutely, the text at a fixed base, so every code address fits the report's eight
# hex digits; the stack lies in the image's data above it, below 2 GiB
# (platform/linux/guarded_stack.h). Every routine keeps its frame record, set up before its
# first instruction; the frame pointer points just above it (processor/frame_record.h).
add_compile_options(-mcmodel=medlow -fno-shrink-wrap)
# No RELRO: without a dynamic loader or a C library nothing would protect it, and its page
# alignment would pad the file.
add_link_options(-Wl,-Ttext-segment=0x400000 -Wl,-z,norelro)
# libgcc for counting leading zeros (__clzdi2), which the base instruction set lacks. It also has
# the routines that would compute in the compiler's long double, binary128 here, which nothing
# may do: the aarch64 build, which links without libgcc, keeps a use of one from linking.
set(TRIANGLE_PLATFORM_NEEDS_LIBGCC ON)
# Nor turn the memory routines' loops back into calls of themselves, nor make unwind tables.
set(TRIANGLE_PROCESSOR_SYSTEM_CODE_OPTIONS -fno-tree-loop-distribute-patterns -fno-unwind-tables)
