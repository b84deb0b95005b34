# add_packages_target(): the target `packages`, which builds the shipped program and makes the
# build's packages by CPack's configuration of this build (a system's packaging.cmake, after
# include(CPack)), through make-packages.sh.
function(add_packages_target)
  add_custom_target(packages
                    COMMAND ${CMAKE_SOURCE_DIR}/cmake/make-packages.sh ${CMAKE_CPACK_COMMAND}
                            ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
  add_dependencies(packages triangle)
endfunction()
