#!/usr/bin/env bash
# Cross-builds the library and its tests for the terminal's platform (Debian armhf) into
# ./build-armhf: installs the cross compiler and qemu-user when missing, unpacks the armhf
# libraries into build-armhf/sysroot, configures with cmake/arm-linux-gnueabihf.cmake and
# builds, with every core or SERVERCLIENT_JOBS jobs. Run the tests under emulation, in parallel,
# with:
#   cd build-armhf && ctest --output-on-failure -j "$(nproc)"
# Extra arguments go to the first configuration (for example -DCMAKE_BUILD_TYPE=Debug).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-armhf
jobs=$(./scripts/jobs.sh)
./scripts/setup.sh --armhf
./scripts/armhf-sysroot.sh "$build/sysroot"
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake \
    -DSERVERCLIENT_ARMHF_SYSROOT="$(pwd)/$build/sysroot" \
    -DSERVERCLIENT_BUILD_EXAMPLES=OFF -DSERVERCLIENT_BUILD_BENCHMARKS=OFF "$@"
fi
cmake --build "$build" -j "$jobs"
