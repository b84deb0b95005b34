# The Windows executables, built beside the Linux build of a processor for which mingw-w64 builds
# Windows programs (its mapping's TRIANGLE_PROCESSOR_MINGW_TARGET), in a folder of their own (as
# `cmake --preset windows` builds them), and tested from there under wine. TRIANGLE_WINDOWS says
# whether they are built; where they are, the build's tests, packages and reproducibility check
# ask for them through the TRIANGLE_BESIDE_* variables below, which name no system.
if(NOT TRIANGLE_PROCESSOR_MINGW_TARGET)
  return()
endif()
set(TRIANGLE_WINDOWS_BUILD ${CMAKE_SOURCE_DIR}/build-win32 CACHE PATH
    "Where the Windows executables are built")
find_program(TRIANGLE_MINGW_CXX ${TRIANGLE_PROCESSOR_MINGW_TARGET}-g++)
if(TRIANGLE_MINGW_CXX AND NOT TRIANGLE_SANITIZE)
  set(windowsByDefault ON)
else()
  set(windowsByDefault OFF)
endif()
option(TRIANGLE_WINDOWS "Build the Windows executables too, and test them under wine"
       ${windowsByDefault})
if(NOT TRIANGLE_WINDOWS)
  return()
endif()
if(TRIANGLE_BESIDE_SYSTEM)
  message(FATAL_ERROR "TRIANGLE_WINDOWS: the ${TRIANGLE_BESIDE_SYSTEM} programs are built beside "
                      "this build already; one system is built beside a build")
endif()

# The system beside this build: its name, which its install component and its tests' folder
# (tests/SYSTEM) carry too; the folder of its build, the target that builds it, and its programs
# (the shipped one, the same image with the symbol table that the shipped one is stripped of, and
# the fault program, the conversion program) and the processor they are built for; how the runner runs them
# (tools/vm/run), the command that starts one of them with its arguments after it (its first word
# looked up on PATH where the test runs, unless it is a path) and whether that command opens a
# standard descriptor that it finds closed (TRIANGLE_BESIDE_OPENS_CLOSED_DESCRIPTORS, off unless
# set), and the name that the end-to-end tests give their cases on them
# (support/each_executable.h); the end of its package's name.
set(TRIANGLE_BESIDE_SYSTEM windows)
set(TRIANGLE_BESIDE_BUILD ${TRIANGLE_WINDOWS_BUILD})
set(TRIANGLE_BESIDE_PROGRAMS windows_programs)
set(TRIANGLE_BESIDE_PROGRAM ${TRIANGLE_BESIDE_BUILD}/triangle.exe)
set(TRIANGLE_BESIDE_UNSTRIPPED_PROGRAM ${TRIANGLE_BESIDE_BUILD}/triangle.unstripped.exe)
set(TRIANGLE_BESIDE_FAULT_PROGRAM ${TRIANGLE_BESIDE_BUILD}/tests/programs/fault_program.exe)
set(TRIANGLE_BESIDE_PROCESSOR ${TRIANGLE_PROCESSOR})
set(TRIANGLE_BESIDE_RUNNER --wine)
set(TRIANGLE_BESIDE_LAUNCHER wine)
set(TRIANGLE_BESIDE_CONVERSION_PROGRAM
    ${TRIANGLE_BESIDE_BUILD}/tests/programs/conversion_program.exe)
set(TRIANGLE_BESIDE_CASES Windows)
string(REGEX MATCH "^[^-]*" machine ${TRIANGLE_PROCESSOR_MINGW_TARGET})
set(TRIANGLE_BESIDE_PACKAGE_SUFFIX windows-${machine})

include(ExternalProject)
ExternalProject_Add(windows_programs
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${TRIANGLE_BESIDE_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake
             -DTRIANGLE_PROCESSOR=${TRIANGLE_PROCESSOR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${TRIANGLE_BESIDE_PROGRAM} ${TRIANGLE_BESIDE_UNSTRIPPED_PROGRAM}
                   ${TRIANGLE_BESIDE_FAULT_PROGRAM} ${TRIANGLE_BESIDE_CONVERSION_PROGRAM})
