# Where an installation puts what, and how its pkg-config files are made. Every path an
# installed file names is relative to the installation prefix, so a prefix can be copied or
# moved as a whole.
include(GNUInstallDirs)

# The library's public headers and the generated headers they include.
set(SERVERCLIENT_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/ServerClientBlob)
# The declarations of the host interface the library is compiled against.
set(SERVERCLIENT_INSTALL_HOST_INCLUDEDIR ${SERVERCLIENT_INSTALL_INCLUDEDIR}/host)
set(SERVERCLIENT_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ServerClientBlob)
set(SERVERCLIENT_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# pkg-config files name their prefix relative to their own directory.
if(IS_ABSOLUTE "${SERVERCLIENT_INSTALL_PKGCONFIGDIR}")
  set(SERVERCLIENT_PKGCONFIG_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH pkgconfig_to_prefix "/prefix/${SERVERCLIENT_INSTALL_PKGCONFIGDIR}" "/prefix")
  string(REGEX REPLACE "/$" "" pkgconfig_to_prefix "${pkgconfig_to_prefix}")
  set(SERVERCLIENT_PKGCONFIG_PREFIX "\${pcfiledir}/${pkgconfig_to_prefix}")
endif()

# Makes <name>.pc from cmake/<name>.pc.in and installs it with the given component.
function(serverclient_install_pkgconfig name component)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc
    DESTINATION ${SERVERCLIENT_INSTALL_PKGCONFIGDIR} COMPONENT ${component})
endfunction()
