# WebAssembly with 32-bit addresses: no x87, so the software unit computes every Real80. Built with
# platform/wasi/toolchain.cmake, for a host of WebAssembly (platform/wasi/host): node in a
# terminal, or a web page.
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  message(FATAL_ERROR "TRIANGLE_PROCESSOR: wasm32 is built with platform/wasi/toolchain.cmake")
endif()
set(TRIANGLE_PROCESSOR_FAMILY wasm32)
# The target that clang builds WASI modules for (platform/wasi/toolchain.cmake).
set(TRIANGLE_PROCESSOR_WASI_TARGET wasm32-wasi)
set(TRIANGLE_REAL80_UNIT software_x87)
set(TRIANGLE_PROCESSOR_WORDS "WebAssembly")
# The instructions of a block copy and fill (bulk memory) and of sign extension, which every
# current engine has, and globals that the host may read and set (the stack pointer,
# platform/wasi/host); binaryen takes the same from the module (wasm-finish.sh). The conversions
# from floating point that saturate instead of trapping would make the module no smaller.
add_compile_options(-mbulk-memory -mmutable-globals -msign-ext)
# WebAssembly rounds to nearest alone, so the compiler cannot honour -frounding-math and says so;
# nothing here computes in its floating point but the host's doubles, which round to nearest.
add_compile_options(-Wno-unsupported-floating-point-opt)
# clang and its linker build the modules, llvm's binary tools archive and strip them, binaryen
# optimises them; libc++'s headers for wasm32 (with the C headers that they include) are headers
# alone. node runs them.
set(TRIANGLE_PROCESSOR_PACKAGES clang-14 lld-14 llvm-14 libc++-14-dev-wasm32 binaryen nodejs)
# The module is what a page loads before the program can answer: it is optimised for size, by
# clang and then by binaryen's optimiser over the whole module (wasm-finish.sh beside this file).
# Nor does a routine keep a frame pointer: memory holds no frame records here (its
# processor/frame_pointer.h), and the engine keeps the call stack.
add_compile_options(-Oz -fomit-frame-pointer)
set(TRIANGLE_PROCESSOR_PROGRAM_FINISH ${CMAKE_CURRENT_LIST_DIR}/wasm-finish.sh)
# The strip takes the module's name section off its end (the names that the tests read), and
# nothing else: llvm's would write every section's size anew, and move the code.
set(CMAKE_STRIP ${CMAKE_CURRENT_LIST_DIR}/name-section.mjs)
