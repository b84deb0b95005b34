# 64-bit RISC-V Linux, cross-built:
#   cmake --preset riscv64
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/../../linux/cross-toolchain.cmake)
