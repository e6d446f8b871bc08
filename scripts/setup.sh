#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the demo and the benchmark need; with
# --armhf also the cross compiler and the user-mode emulator of the terminal's platform (the
# armhf libraries themselves go into a sysroot: scripts/armhf-sysroot.sh); with --fuzz also clang
# and its libFuzzer runtime, for the fuzz targets.
# Does nothing when every one of them is already installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  gsoap libgsoap-dev
  libboost-dev libboost-date-time-dev
  rapidjson-dev libcereal-dev libpugixml-dev
  libssl-dev openssl zlib1g-dev
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  tzdata
)
for option in "$@"; do
  case "$option" in
    --armhf) PACKAGES+=(g++-arm-linux-gnueabihf qemu-user) ;;
    --fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
    *) echo "usage: $0 [--armhf] [--fuzz]" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
