# Installing the WebAssembly program: `cmake --install build-wasm32 --prefix DIR` puts the module,
# its host for node (triangle.mjs, run as `node triangle.mjs`), the page that runs it in a
# browser (index.html, served with serve.mjs), its README and its licence side by side;
# `cmake --build build-wasm32 --target packages` makes triangle-VERSION-wasm32.tar.gz of the same
# files, with the build's source date on each.
set(hostFolder ${CMAKE_CURRENT_LIST_DIR}/host)
# A module is read, not executed; triangle.mjs is the command.
install(TARGETS triangle RUNTIME DESTINATION . COMPONENT wasi
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS ${hostFolder}/triangle.mjs DESTINATION . COMPONENT wasi)
file(GLOB hostFiles ${hostFolder}/*.mjs ${hostFolder}/*.html ${hostFolder}/*.css)
list(REMOVE_ITEM hostFiles ${hostFolder}/triangle.mjs)
install(FILES ${hostFiles} README.md LICENSE DESTINATION . COMPONENT wasi)

set(CPACK_PACKAGE_NAME triangle)
set(CPACK_PACKAGE_VERSION ${TRIANGLE_VERSION})
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME triangle-${TRIANGLE_VERSION}-${TRIANGLE_PROCESSOR})
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};triangle;wasi;/")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package-date.cmake)
set(CPACK_TRIANGLE_SOURCE_DATE ${TRIANGLE_SOURCE_DATE})
include(CPack)
include(${CMAKE_SOURCE_DIR}/cmake/packages_target.cmake)
add_packages_target()
