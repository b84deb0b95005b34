# The Windows executables, built beside the Linux build of their processor with mingw-w64, in a
# folder of their own (as `cmake --preset windows` builds them), and tested from there under wine.
# The tests, the packages and the reproducibility check of that build name them through the
# variables below; TRIANGLE_WINDOWS says whether they are built.
set(TRIANGLE_WINDOWS_BUILD ${CMAKE_SOURCE_DIR}/build-win32 CACHE PATH
    "Where the Windows executables are built")
set(TRIANGLE_WINDOWS_EXE ${TRIANGLE_WINDOWS_BUILD}/triangle.exe)
# The same image as triangle.exe, with the symbol table that the shipped one is stripped of.
set(TRIANGLE_WINDOWS_UNSTRIPPED_EXE ${TRIANGLE_WINDOWS_BUILD}/triangle.unstripped.exe)
set(FAULT_PROGRAM_WINDOWS_EXE ${TRIANGLE_WINDOWS_BUILD}/tests/programs/fault_program.exe)
# The zip of the Windows build, which the Linux build's packages target makes
# (platform/linux/package-generators.cmake).
set(TRIANGLE_BESIDE_PACKAGE_BUILD ${TRIANGLE_WINDOWS_BUILD})
set(TRIANGLE_BESIDE_PACKAGE_COMPONENT windows)
set(TRIANGLE_BESIDE_PACKAGE_SUFFIX windows-i686)

find_program(TRIANGLE_MINGW_CXX i686-w64-mingw32-g++)
if(TRIANGLE_MINGW_CXX AND TRIANGLE_PROCESSOR STREQUAL "i386" AND NOT TRIANGLE_SANITIZE)
  set(windowsByDefault ON)
else()
  set(windowsByDefault OFF)
endif()
option(TRIANGLE_WINDOWS "Build the Windows executables too, and test them under wine"
       ${windowsByDefault})
if(TRIANGLE_WINDOWS)
  include(ExternalProject)
  ExternalProject_Add(windows_programs
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${TRIANGLE_WINDOWS_BUILD}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake
               -DTRIANGLE_PROCESSOR=${TRIANGLE_PROCESSOR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${TRIANGLE_WINDOWS_EXE} ${TRIANGLE_WINDOWS_UNSTRIPPED_EXE}
                     ${FAULT_PROGRAM_WINDOWS_EXE})
endif()
