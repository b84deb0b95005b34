# CPack reads this file once for each package it makes (packaging.cmake).
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_TRIANGLE_WINDOWS_BUILD};triangle;windows;/")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-windows-i686)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 linuxBuild)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${linuxBuild};triangle;debian;/")
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGE_FILE_NAME
      ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-linux-${CPACK_TRIANGLE_PROCESSOR})
endif()
# Every date in a package is the build's source date.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TRIANGLE_SOURCE_DATE})
