#!/usr/bin/env bash
# Unpacks Debian's armhf builds of the libraries the library and its tests link against into a
# sysroot directory (default: build-armhf/sysroot), for the cross build of the terminal's
# platform. Nothing is installed: apt resolves and downloads the packages with a private state
# and cache, dpkg-deb unpacks them, and the machine's own packages stay exactly as they are.
# The package lists and downloads are kept in ~/.cache (or $XDG_CACHE_HOME): a re-run whose
# packages are all there fetches nothing, not even the lists; only when a package is missing
# are the lists brought up to date and what the archive changed fetched. The sysroot is rebuilt
# only when the set of packages differs.
set -euo pipefail
cd "$(dirname "$0")/.."

sysroot=$(realpath -m "${1:-build-armhf/sysroot}")
cache="${XDG_CACHE_HOME:-$HOME/.cache}/serverclient/armhf-apt"

# The -dev packages of what the build finds (CMakeLists.txt, tests/CMakeLists.txt), and zlib's,
# whose header the engine's header includes; apt adds everything they depend on, the C library
# and the C++ runtime included, so the emulator runs the tests on Debian's own armhf runtime.
PACKAGES=(
  libgsoap-dev libssl-dev zlib1g-dev
  libboost-dev libboost-date-time-dev
  rapidjson-dev libcereal-dev libpugixml-dev
  libgtest-dev libgmock-dev
)

mkdir -p "$cache/state/lists/partial" "$cache/cache/archives/partial"
touch "$cache/state/status"
# The machine's own package sources and keys, read as an armhf machine with nothing installed.
# As root, apt would hand the downloads to its unprivileged user, which cannot write to a
# home directory's cache.
apt_options=(
  -o "Dir::State=$cache/state"
  -o "Dir::State::status=$cache/state/status"
  -o "Dir::Cache=$cache/cache"
  -o "APT::Architecture=armhf"
  -o "APT::Architectures::=armhf"
  -o "APT::Install-Recommends=false"
  -o "APT::Sandbox::User=$(id -un)"
  -o "quiet=2"
)

# The exact files of the resolved set, named as apt stores them (an epoch's ':' as "%3a"), in
# `debs`; false when apt cannot make the plan (no package lists yet, say) or it cannot be read.
# apt's own complaints go where the caller sends standard error.
plan=""
debs=()
make_plan() {
  plan=$(apt-get "${apt_options[@]}" --simulate install "${PACKAGES[@]}" | grep '^Inst ' || true)
  mapfile -t debs < <(
    sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) [^[]*\[\([^]]*\)\]).*/\1_\2_\3.deb/p' <<<"$plan" |
      sed 's/:/%3a/g' | sort
  )
  [ ${#debs[@]} -gt 0 ] && [ ${#debs[@]} -eq "$(grep -c . <<<"$plan")" ]
}

all_downloaded() {
  local deb
  for deb in "${debs[@]}"; do
    [ -f "$cache/cache/archives/$deb" ] || return 1
  done
}

# With every file of the plan already downloaded there is nothing to fetch, so the lists stay
# as they are.
if ! make_plan 2>/dev/null || ! all_downloaded; then
  apt-get "${apt_options[@]}" update
  if ! make_plan; then
    echo "could not read apt's plan for the armhf packages ${PACKAGES[*]}:" >&2
    echo "$plan" >&2
    exit 1
  fi
  apt-get "${apt_options[@]}" --download-only --yes install "${PACKAGES[@]}"
fi

stamp="$sysroot/.packages"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(printf '%s\n' "${debs[@]}")" ]; then
  exit 0
fi

echo "Unpacking ${#debs[@]} armhf packages into $sysroot"
rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "${debs[@]}"; do
  dpkg-deb --extract "$cache/cache/archives/$deb" "$sysroot"
done
# Packages link some files by absolute path (/lib/..., /usr/lib/...); inside a sysroot such a
# link must stay inside it.
while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done < <(find "$sysroot" -type l -lname '/*' -print0)
printf '%s\n' "${debs[@]}" >"$stamp"
