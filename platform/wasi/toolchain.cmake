# WebAssembly modules for a WASI host, built by clang for the target that the processor's mapping
# names (TRIANGLE_PROCESSOR_WASI_TARGET in platform/arch/PROCESSOR/processor.cmake):
#   cmake --preset wasm32
set(CMAKE_SYSTEM_NAME WASI)
# The compilers' checks read this file again in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRIANGLE_PROCESSOR)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/processor_setting.cmake)
processor_setting(target ${TRIANGLE_PROCESSOR} TRIANGLE_PROCESSOR_WASI_TARGET)
if(NOT target)
  message(FATAL_ERROR "TRIANGLE_PROCESSOR: clang builds no WASI modules for "
                      "'${TRIANGLE_PROCESSOR}' (its processor.cmake names no target)")
endif()
string(REGEX MATCH "^[^-]*" CMAKE_SYSTEM_PROCESSOR ${target})
# CMake knows no WASI of its own: what it needs of the system is in cmake/Platform/WASI.cmake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/cmake)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_ASM_COMPILER clang-14)
set(CMAKE_C_COMPILER_TARGET ${target})
set(CMAKE_CXX_COMPILER_TARGET ${target})
set(CMAKE_ASM_COMPILER_TARGET ${target})
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)
# The C++ headers of Debian's libc++ for the target (libc++-14-dev-wasm32) and the C headers that
# they include (wasi-libc): headers alone, nothing of either is linked.
set(CMAKE_SYSROOT /usr)
set(CMAKE_CXX_FLAGS_INIT "-isystem /usr/lib/llvm-14/include/${target}/c++/v1")
# The compiler's checks link no program here: a module needs no C library's start files.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
