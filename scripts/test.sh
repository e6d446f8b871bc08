#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test, with every core or SERVERCLIENT_JOBS jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(./scripts/jobs.sh)
./scripts/setup.sh
./scripts/build.sh
cd build
ctest --output-on-failure -j "$jobs"
