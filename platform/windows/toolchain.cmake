# Windows, cross-built with Debian's mingw-w64 for the target that the processor's mapping names
# (TRIANGLE_PROCESSOR_MINGW_TARGET in platform/arch/PROCESSOR/processor.cmake):
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
# The compilers' checks read this file again in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRIANGLE_PROCESSOR)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/processor_setting.cmake)
processor_setting(target ${TRIANGLE_PROCESSOR} TRIANGLE_PROCESSOR_MINGW_TARGET)
if(NOT target)
  message(FATAL_ERROR "TRIANGLE_PROCESSOR: mingw-w64 builds no Windows programs for "
                      "'${TRIANGLE_PROCESSOR}' (its processor.cmake names no target)")
endif()
string(REGEX MATCH "^[^-]*" CMAKE_SYSTEM_PROCESSOR ${target})
set(CMAKE_C_COMPILER ${target}-gcc)
set(CMAKE_CXX_COMPILER ${target}-g++)
set(CMAKE_RC_COMPILER ${target}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
