# Installing the shipped Windows program: `cmake --install build-win32` puts it, its README and
# its licence side by side (the zip that the Linux build beside it makes holds the same files).
install(TARGETS triangle RUNTIME DESTINATION . COMPONENT windows)
install(FILES README.md LICENSE DESTINATION . COMPONENT windows)
