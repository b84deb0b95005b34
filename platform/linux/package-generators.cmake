# CPack reads this file once for each package it makes (packaging.cmake): the zip holds the
# programs of the system built beside this build, from that build's folder.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_TRIANGLE_BESIDE_BUILD};triangle;${CPACK_TRIANGLE_BESIDE_COMPONENT};/")
  set(CPACK_PACKAGE_FILE_NAME
      ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_TRIANGLE_BESIDE_SUFFIX})
elseif(CPACK_GENERATOR STREQUAL "DEB")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 linuxBuild)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${linuxBuild};triangle;debian;/")
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGE_FILE_NAME
      ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-linux-${CPACK_TRIANGLE_PROCESSOR})
endif()
# Every date in a package is the build's source date.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TRIANGLE_SOURCE_DATE})
