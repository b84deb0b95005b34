# Installing and packaging the shipped program.
#
# `cmake --install build` puts the stripped Linux program in bin/ (and triangle.exe, when the
# Windows executables are built beside this build), and the README in share/doc/triangle/.
# `cmake --build build --target packages` builds the shipped programs and makes the packages in
# build/: a Debian package for i386 and a tar.gz of the same files, and from the Windows build a
# zip of triangle.exe and the README. The program is static, so the Debian package depends on
# nothing. Every date in the packages is the build's source date (reproducible.cmake).
include(GNUInstallDirs)
set(TRIANGLE_VERSION 1.0.0)
# Installing builds nothing: the tests need not be built for it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# On Windows the program and its README lie side by side.
if(WIN32)
  install(TARGETS triangle RUNTIME DESTINATION . COMPONENT windows)
  install(FILES README.md DESTINATION . COMPONENT windows)
  return()
endif()

install(TARGETS triangle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT linux)
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\"
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/triangle\"
                COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT linux)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT linux)
if(TRIANGLE_WINDOWS)
  install(PROGRAMS ${TRIANGLE_WINDOWS_BUILD}/triangle.exe DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT windows)
endif()

set(CPACK_PACKAGE_NAME triangle)
set(CPACK_PACKAGE_VERSION ${TRIANGLE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console calculator for right triangles, with a Slovak dialogue")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "It asks for the three side lengths and prints the perimeter and the area with two\n"
       "decimals; input that is not a number ends it with a numbered run-time error. A static\n"
       "32-bit x86 program: it needs no library.")
set(CPACK_PACKAGE_CONTACT "triangle maintainers <triangle@localhost>")
set(CPACK_GENERATOR DEB TGZ)
if(TRIANGLE_WINDOWS)
  list(APPEND CPACK_GENERATOR ZIP)
endif()
# The Linux packages hold the Linux component of this build; package-generators.cmake takes the
# zip from the Windows build.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};triangle;linux;/")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package-generators.cmake)
set(CPACK_TRIANGLE_WINDOWS_BUILD ${TRIANGLE_WINDOWS_BUILD})
set(CPACK_TRIANGLE_SOURCE_DATE ${TRIANGLE_SOURCE_DATE})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
include(CPack)

add_custom_target(packages
                  COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-packages.sh ${CMAKE_CPACK_COMMAND}
                          ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
add_dependencies(packages triangle)
if(TRIANGLE_WINDOWS)
  add_dependencies(packages windows_programs)
endif()
