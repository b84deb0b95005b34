# Cross-compiling for 64-bit ARM Linux with Debian's GCC 12 for aarch64: installed
# (g++-aarch64-linux-gnu), or else unpacked into the cache folder by
# tools/fetch-aarch64-compiler, since the package conflicts with g++-multilib, which the i386
# build needs. The preset aarch64 (CMakePresets.json) adds the tests, which run every program
# under the processor's emulator (processor.cmake beside this file):
#   cmake --preset aarch64
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
if(DEFINED ENV{VM_CACHE})
  set(triangleCache $ENV{VM_CACHE})
else()
  get_filename_component(triangleCache ${CMAKE_CURRENT_LIST_DIR}/../../../.vm-cache ABSOLUTE)
endif()
find_program(TRIANGLE_AARCH64_CXX NAMES aarch64-linux-gnu-g++ aarch64-linux-gnu-g++-12
             PATHS ${triangleCache}/aarch64-gcc/usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
string(REGEX REPLACE "g\\+\\+(-[0-9]+)?$" "gcc\\1" triangleAarch64Cc ${TRIANGLE_AARCH64_CXX})
set(CMAKE_CXX_COMPILER ${TRIANGLE_AARCH64_CXX})
set(CMAKE_C_COMPILER ${triangleAarch64Cc})
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
