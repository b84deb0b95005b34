# processor_setting(VARIABLE PROCESSOR NAME): the value that platform/arch/PROCESSOR/processor.cmake
# sets NAME to, in a set() of one line of its own, read without including the mapping (which sets
# the build's options); empty where it sets none. For the choices made before a build knows its
# processor's mapping: the default processor, and a toolchain's compiler (tools/processors.sh
# reads the mappings the same way).
get_filename_component(triangleProcessorFolders ${CMAKE_CURRENT_LIST_DIR}/../platform/arch ABSOLUTE)
function(processor_setting variable processor name)
  file(STRINGS ${triangleProcessorFolders}/${processor}/processor.cmake line
       REGEX "^set\\(${name} [^)]*\\)$")
  string(REGEX REPLACE "^set\\(${name} ([^)]*)\\)$" "\\1" value "${line}")
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
