#!/usr/bin/env bash
# Configures and builds the whole tree into ./build with every core, or SERVERCLIENT_JOBS jobs;
# extra arguments go to `cmake --build` (for example --target demo_terminal_host).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(./scripts/jobs.sh)
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$jobs" "$@"
