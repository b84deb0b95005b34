# The WebAssembly programs, built beside a Linux build that asks for them (TRIANGLE_WASM, which the
# sanitized x86-64 preset turns on: a build made with clang, which builds them, after the packages
# are installed, and whose tests run here, where node runs the programs), in a folder of their own
# (as `cmake --preset wasm32` builds them), and tested from there: under node from the same tables
# as every program, and in a web page in Chromium. Where they are built, the build's tests ask for
# them through the TRIANGLE_BESIDE_* variables below, which name no system.
option(TRIANGLE_WASM "Build the WebAssembly programs too, and test them under node and in Chromium"
       OFF)
if(NOT TRIANGLE_WASM)
  return()
endif()
if(TRIANGLE_BESIDE_SYSTEM)
  message(FATAL_ERROR "TRIANGLE_WASM: the ${TRIANGLE_BESIDE_SYSTEM} programs are built beside this "
                      "build already; one system is built beside a build")
endif()
find_program(TRIANGLE_NODE node REQUIRED)
# The processor whose mapping names the target of WASI modules (TRIANGLE_PROCESSOR_WASI_TARGET).
file(GLOB mappings RELATIVE ${CMAKE_SOURCE_DIR}/platform/arch
     ${CMAKE_SOURCE_DIR}/platform/arch/*/processor.cmake)
foreach(mapping ${mappings})
  get_filename_component(processor ${mapping} DIRECTORY)
  processor_setting(target ${processor} TRIANGLE_PROCESSOR_WASI_TARGET)
  if(target)
    set(TRIANGLE_BESIDE_PROCESSOR ${processor})
  endif()
endforeach()
set(TRIANGLE_WASM_BUILD ${CMAKE_SOURCE_DIR}/build-${TRIANGLE_BESIDE_PROCESSOR} CACHE PATH
    "Where the WebAssembly programs are built")

# The system beside this build (see platform/windows/beside.cmake for what each names). Its
# programs run on the host itself, started by node with the test kit's runner of a module
# (tests/wasi/run_module.mjs): no runner of tools/vm is needed, and the build ships no package of
# them (the WebAssembly build makes its own, packaging.cmake).
set(TRIANGLE_BESIDE_SYSTEM wasi)
set(TRIANGLE_BESIDE_BUILD ${TRIANGLE_WASM_BUILD})
set(TRIANGLE_BESIDE_PROGRAMS wasm_programs)
set(TRIANGLE_BESIDE_PROGRAM ${TRIANGLE_BESIDE_BUILD}/triangle.wasm)
set(TRIANGLE_BESIDE_UNSTRIPPED_PROGRAM ${TRIANGLE_BESIDE_BUILD}/triangle.unstripped.wasm)
set(TRIANGLE_BESIDE_FAULT_PROGRAM ${TRIANGLE_BESIDE_BUILD}/tests/programs/fault_program.wasm)
set(TRIANGLE_BESIDE_RUNNER)
set(TRIANGLE_BESIDE_LAUNCHER ${TRIANGLE_NODE} ${CMAKE_SOURCE_DIR}/tests/wasi/run_module.mjs)
# node opens /dev/null on a standard descriptor that it finds closed: no module sees one closed.
set(TRIANGLE_BESIDE_OPENS_CLOSED_DESCRIPTORS ON)
set(TRIANGLE_BESIDE_CONVERSION_PROGRAM
    ${TRIANGLE_BESIDE_BUILD}/tests/programs/conversion_program.wasm)
set(TRIANGLE_BESIDE_CASES WebAssembly)

include(ExternalProject)
ExternalProject_Add(wasm_programs
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${TRIANGLE_BESIDE_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake
             -DTRIANGLE_PROCESSOR=${TRIANGLE_BESIDE_PROCESSOR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${TRIANGLE_BESIDE_PROGRAM} ${TRIANGLE_BESIDE_UNSTRIPPED_PROGRAM}
                   ${TRIANGLE_BESIDE_FAULT_PROGRAM} ${TRIANGLE_BESIDE_CONVERSION_PROGRAM})
