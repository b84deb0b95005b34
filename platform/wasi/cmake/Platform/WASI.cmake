# What CMake needs of the WASI system: a program is a module, NAME.wasm.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
