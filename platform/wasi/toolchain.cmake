# WebAssembly modules for a WASI host, built by clang:
#   cmake --preset wasm32
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake knows no WASI of its own: what it needs of the system is in cmake/Platform/WASI.cmake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/cmake)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_ASM_COMPILER clang-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_ASM_COMPILER_TARGET wasm32-wasi)
set(CMAKE_STRIP llvm-strip-14)
set(CMAKE_OBJCOPY llvm-objcopy-14)
# wasm-ld writes a section's size in as few bytes as it takes, llvm-strip in five: each module is
# rewritten in llvm-strip's layout as it is linked, so that a stripped module's code lies at the
# same offsets as in the copy with its names, which its reports are read against.
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> \
<LINK_LIBRARIES>"
    "${CMAKE_OBJCOPY} <TARGET>")
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)
# The C++ headers of Debian's libc++ for wasm32 (libc++-14-dev-wasm32) and the C headers that they
# include (wasi-libc): headers alone, nothing of either is linked.
set(CMAKE_SYSROOT /usr)
set(CMAKE_CXX_FLAGS_INIT "-isystem /usr/lib/llvm-14/include/wasm32-wasi/c++/v1")
# The compiler's checks link no program here: a module needs no C library's start files.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
