# Installation of the library and its package configuration. Components:
#   Runtime       the shared library (libServerClientBlob.so.<version> and its SONAME link)
#   Development   the link-time name, the headers (the library's, the generated ones they include
#                 and the host interface's), the CMake package configuration with the armhf
#                 toolchain file, and ServerClientBlob.pc
#   HostPlatform  the stand-in for the host's platform (platform/CMakeLists.txt)
include(CMakePackageConfigHelpers)

install(TARGETS serverclient serverclient_engine EXPORT ServerClientBlobTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)
file(GLOB public_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h)
install(FILES ${public_headers} DESTINATION ${SERVERCLIENT_INSTALL_INCLUDEDIR} COMPONENT Development)
install(EXPORT ServerClientBlobTargets NAMESPACE ServerClientBlob::
  DESTINATION ${SERVERCLIENT_INSTALL_CMAKEDIR} COMPONENT Development)

# A host compiles the library's headers, which include the engine's, with the very engine flags
# the library was built with: the package configuration looks the engine up again with pkg-config
# and refuses another version or other flags.
string(REPLACE ";" " " SERVERCLIENT_GSOAPSSL_BUILD_FLAGS "${SERVERCLIENT_GSOAPSSL_CFLAGS_OTHER}")
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ServerClientBlobConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ServerClientBlobConfig.cmake
  INSTALL_DESTINATION ${SERVERCLIENT_INSTALL_CMAKEDIR}
  NO_SET_AND_CHECK_MACRO)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ServerClientBlobConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
# The toolchain file of the armhf cross build goes along, so that a host cross-builds against an
# installed armhf prefix with the very settings the library was built with.
install(FILES ${PROJECT_BINARY_DIR}/ServerClientBlobConfig.cmake ${PROJECT_BINARY_DIR}/ServerClientBlobConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/arm-linux-gnueabihf.cmake
  DESTINATION ${SERVERCLIENT_INSTALL_CMAKEDIR} COMPONENT Development)
serverclient_install_pkgconfig(ServerClientBlob Development)
