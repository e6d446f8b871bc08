#!/usr/bin/env bash
# Sets up the machine, builds, and runs the demo terminal host.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
./build/examples/demo_terminal_host "$@"
