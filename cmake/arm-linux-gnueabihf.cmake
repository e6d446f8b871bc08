# Cross build for the payment terminal's platform: 32-bit ARM Linux, hard-float (Debian armhf),
# with Debian's cross compiler against the armhf libraries that scripts/armhf-sysroot.sh
# unpacks into a sysroot. The tests run under qemu-arm: CTest and GoogleTest's test discovery
# start every test program through CMAKE_CROSSCOMPILING_EMULATOR.
#
#   ./scripts/build-armhf.sh          (sets up, unpacks the sysroot, configures and builds)
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake \
#         [-DSERVERCLIENT_ARMHF_SYSROOT=DIR]     (default: <build dir>/sysroot)
#
# The package installs this file beside its CMake configuration, for a host that cross-builds
# against an installed armhf prefix, inside the sysroot or anywhere else:
#   cmake -S HOST -B build -DCMAKE_TOOLCHAIN_FILE=PREFIX/lib/cmake/ServerClientBlob/arm-linux-gnueabihf.cmake \
#         -DSERVERCLIENT_ARMHF_SYSROOT=DIR -DCMAKE_PREFIX_PATH=PREFIX
#
# Everything here is set through variables the project's own flags never replace, so a
# configuration that passes its own CMAKE_CXX_FLAGS or linker flags (a sanitizer run, say)
# keeps the sysroot, the search paths and the emulator.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# The compiler checks configure throw-away projects that read this file again with another
# binary directory; the environment carries the sysroot the first reading settled on.
if(NOT SERVERCLIENT_ARMHF_SYSROOT)
  if(DEFINED ENV{SERVERCLIENT_ARMHF_SYSROOT})
    set(SERVERCLIENT_ARMHF_SYSROOT "$ENV{SERVERCLIENT_ARMHF_SYSROOT}")
  else()
    set(SERVERCLIENT_ARMHF_SYSROOT "${CMAKE_BINARY_DIR}/sysroot")
  endif()
endif()
set(SERVERCLIENT_ARMHF_SYSROOT "${SERVERCLIENT_ARMHF_SYSROOT}" CACHE PATH
  "Directory holding Debian's armhf libraries for the cross build (scripts/armhf-sysroot.sh)")
set(ENV{SERVERCLIENT_ARMHF_SYSROOT} "${SERVERCLIENT_ARMHF_SYSROOT}")
if(NOT EXISTS "${SERVERCLIENT_ARMHF_SYSROOT}/usr/include/stdsoap2.h")
  message(FATAL_ERROR "No armhf sysroot at ${SERVERCLIENT_ARMHF_SYSROOT}: "
    "run scripts/armhf-sysroot.sh ${SERVERCLIENT_ARMHF_SYSROOT} from the library's source tree first, "
    "or name a sysroot of Debian's armhf libraries with -DSERVERCLIENT_ARMHF_SYSROOT=DIR")
endif()

set(CMAKE_SYSROOT "${SERVERCLIENT_ARMHF_SYSROOT}")
# Programs (soapcpp2, openssl) run on the build machine; libraries, headers and package
# configurations come from the sysroot only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Those modes would look for a prefix named in CMAKE_PREFIX_PATH (an installed armhf
# ServerClientBlob, say) only below the sysroot; as a root of its own it is searched where it is.
# Libraries and headers are looked for there too, so it names armhf prefixes only.
if(CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
  list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
endif()

# pkg-config must read the armhf .pc files and prefix their paths with the sysroot; the
# environment is what survives into the compiler checks and into FindPkgConfig.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
  "${CMAKE_SYSROOT}/usr/lib/arm-linux-gnueabihf/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The sysroot holds Debian's armhf C library and its dynamic loader, so the emulator runs the
# test programs on the same runtime the terminal has; the build machine's own programs that
# a test starts (openssl, the shell) run natively.
find_program(SERVERCLIENT_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SERVERCLIENT_QEMU_ARM};-L;${CMAKE_SYSROOT}")
