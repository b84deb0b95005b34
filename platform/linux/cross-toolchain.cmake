# Cross-compiling for Linux on CMAKE_SYSTEM_PROCESSOR with Debian's GCC 12 for
# CMAKE_SYSTEM_PROCESSOR-linux-gnu: installed (g++-PROCESSOR-linux-gnu), or else unpacked into
# the cache folder by tools/fetch-cross-compiler, since the package conflicts with g++-multilib,
# which the i386 build needs. Included by the toolchain.cmake of each processor that is
# cross-built, which names the processor first; its preset (CMakePresets.json) adds the tests,
# which run every program under the processor's emulator (its processor.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(triangleTarget ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
if(DEFINED ENV{VM_CACHE})
  set(triangleCache $ENV{VM_CACHE})
else()
  get_filename_component(triangleCache ${CMAKE_CURRENT_LIST_DIR}/../../.vm-cache ABSOLUTE)
endif()
find_program(TRIANGLE_CROSS_CXX NAMES ${triangleTarget}-g++ ${triangleTarget}-g++-12
             PATHS ${triangleCache}/${CMAKE_SYSTEM_PROCESSOR}-gcc/usr/bin
             NO_CMAKE_FIND_ROOT_PATH REQUIRED)
string(REGEX REPLACE "g\\+\\+(-[0-9]+)?$" "gcc\\1" triangleCrossCc ${TRIANGLE_CROSS_CXX})
set(CMAKE_CXX_COMPILER ${TRIANGLE_CROSS_CXX})
set(CMAKE_C_COMPILER ${triangleCrossCc})
set(CMAKE_FIND_ROOT_PATH /usr/${triangleTarget})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
