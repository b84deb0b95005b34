# The same sources give the same bytes, whatever folder they are built in and whenever:
# - paths in the debugging information and in __FILE__ are relative to the source tree, and the
#   build folder's own name does not appear (the ELF build id is a hash of the whole image, so it
#   follows);
# - the one date a build writes, the time stamp of a Windows image, is the build's source date
#   (platform/windows/system.cmake):
#   SOURCE_DATE_EPOCH when the environment sets it, else the time of the commit checked out, else
#   0. The packages take their dates from the same value (the system's packaging.cmake).
#
# A new commit reconfigures the build; the link commands change with the date, and the Windows
# executables are linked again.

add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)

# source_date(OUT): the build's source date, in seconds since 1970. The build watches the commit
# even when SOURCE_DATE_EPOCH decides the date: a later configuration without it takes the
# commit's date, and must take a new commit's.
function(source_date out)
  set(date 0)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE commitDate
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0 AND commitDate MATCHES "^[0-9]+$")
      set(date ${commitDate})
      # HEAD moves with every commit, checkout or reset, and so does the branch it names.
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path HEAD --symbolic-full-name HEAD
                      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE headAndRef
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      string(REPLACE "\n" ";" headAndRef "${headAndRef}")
      list(GET headAndRef 0 head)
      set(watched ${head})
      list(LENGTH headAndRef fields)
      if(fields GREATER 1)
        list(GET headAndRef 1 ref)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path ${ref} --git-path packed-refs
                        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE refFiles
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        string(REPLACE "\n" ";" refFiles "${refFiles}")
        list(APPEND watched ${refFiles})
      endif()
      foreach(file IN LISTS watched)
        get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
        if(EXISTS ${file})
          set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND
                       PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        endif()
      endforeach()
    endif()
  endif()
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(date $ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${out} ${date} PARENT_SCOPE)
endfunction()

source_date(TRIANGLE_SOURCE_DATE)
