# Installing and packaging the shipped Linux program.
#
# `cmake --install build` puts the stripped program in bin/ (and triangle.exe, when the Windows
# executables are built beside this build), its manual page in share/man/man1/, and the
# README, the copyright and the changelog in share/doc/triangle/.
# `cmake --build build --target packages` builds the shipped programs and makes the packages in
# the build folder: a Debian package for the build's processor and a tar.gz of the same files, and
# the package of the programs built beside this build (beside.cmake of their system: the zip of
# triangle.exe, the README and the licence). The licence reaches Linux users in the copyright
# file. The Debian package adds lintian's overrides (debian/). The program is static, so the
# Debian package depends on nothing. Every date in the packages is the build's source date
# (cmake/reproducible.cmake).
include(GNUInstallDirs)


# What the packages call the processor, Debian's name for its architecture and the words for it
# in the text that `apt show` prints, are its processor.cmake's TRIANGLE_DEBIAN_ARCHITECTURE and
# TRIANGLE_PROCESSOR_WORDS.

set(CPACK_PACKAGE_CONTACT "triangle maintainers <triangle@users.noreply.example.org>")

# install_compressed(SOURCE DESTINATION): installs SOURCE gzipped, made when the build is
# configured. Without a name or a time in its header (-n), the same text always gives the same
# bytes.
function(install_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/doc/${name}.gz)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/doc)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${compressed} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${compressed} DESTINATION ${destination} COMPONENT linux)
endfunction()

# The changelog's one entry is dated with the build's source date (RFC 5322, as Debian wants).
set(sourceDateFromEnvironment "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${TRIANGLE_SOURCE_DATE})
string(TIMESTAMP TRIANGLE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${sourceDateFromEnvironment}")
configure_file(platform/linux/debian/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)

# As in Debian's own packages, the compiler's name and version in .comment go with the symbols.
install(TARGETS triangle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT linux)
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/triangle\"
                COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT linux)
install_compressed(${CMAKE_SOURCE_DIR}/doc/triangle.1 ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md platform/linux/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT linux)
install_compressed(${CMAKE_BINARY_DIR}/doc/changelog ${CMAKE_INSTALL_DOCDIR})
# Only the Debian package takes lintian's overrides (package-generators.cmake beside this file).
install(FILES platform/linux/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME triangle COMPONENT debian
        EXCLUDE_FROM_ALL)
if(TRIANGLE_BESIDE_PACKAGE_SUFFIX)
  install(PROGRAMS ${TRIANGLE_BESIDE_PROGRAM} DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT ${TRIANGLE_BESIDE_SYSTEM})
endif()

set(CPACK_PACKAGE_NAME triangle)
set(CPACK_PACKAGE_VERSION ${TRIANGLE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console calculator for right triangles, with a Slovak dialogue")
# dpkg stores every line of this text indented by one blank, and `apt show` prints it at a
# terminal of 80 columns: each line is short enough for both.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "It asks for the three side lengths and prints the perimeter and the area with\n"
       "two decimals; input that is not a number ends it with a numbered run-time\n"
       "error. A static ${TRIANGLE_PROCESSOR_WORDS} program: it needs no library.")
set(CPACK_GENERATOR DEB TGZ)
if(TRIANGLE_BESIDE_PACKAGE_SUFFIX)
  list(APPEND CPACK_GENERATOR ZIP)
endif()
# The Linux packages hold the Linux component of this build; package-generators.cmake takes the
# zip from the build beside it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};triangle;linux;/")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package-generators.cmake)
set(CPACK_TRIANGLE_BESIDE_BUILD ${TRIANGLE_BESIDE_BUILD})
set(CPACK_TRIANGLE_BESIDE_COMPONENT ${TRIANGLE_BESIDE_SYSTEM})
set(CPACK_TRIANGLE_BESIDE_SUFFIX ${TRIANGLE_BESIDE_PACKAGE_SUFFIX})
set(CPACK_TRIANGLE_SOURCE_DATE ${TRIANGLE_SOURCE_DATE})
set(CPACK_TRIANGLE_PROCESSOR ${TRIANGLE_PROCESSOR})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TRIANGLE_DEBIAN_ARCHITECTURE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
include(CPack)

include(${CMAKE_SOURCE_DIR}/cmake/packages_target.cmake)
add_packages_target()
if(TRIANGLE_BESIDE_PACKAGE_SUFFIX)
  add_dependencies(packages ${TRIANGLE_BESIDE_PROGRAMS})
endif()
