# Windows: its programs, all system code and without a C library, are cross-built with mingw-w64
# for the processors whose mapping names a mingw-w64 target (toolchain.cmake beside this file),
# and tested from the Linux build beside which they are built (beside.cmake), under wine.
set(TRIANGLE_SYSTEM_RUNS_TESTS OFF)
# triangle.exe ships stripped from the build folder; triangle.unstripped.exe is the same image
# with its symbol table and debugging information, for the tests and the debugger.
set(TRIANGLE_SYSTEM_STRIPS_IN_BUILD ON)
# The GNU linker and strip stamp a PE image with SOURCE_DATE_EPOCH when it is set, else with the
# time of day: both run with the build's source date (reproducible.cmake).
set(TRIANGLE_WITH_SOURCE_DATE ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TRIANGLE_SOURCE_DATE})
set(CMAKE_CXX_LINKER_LAUNCHER ${TRIANGLE_WITH_SOURCE_DATE})
set(CMAKE_C_LINKER_LAUNCHER ${TRIANGLE_WITH_SOURCE_DATE})
