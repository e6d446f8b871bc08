#!/usr/bin/env bash
# Sets up the machine, builds, starts a gateway simulator on loopback, runs every service of the
# library once through it on a sample EFT payment (offline and online clients), and stops the
# simulator again.
# With --endpoint URL (and the other services' --*-endpoint options) the demo host talks to that
# gateway instead (its CA must then be in ./certs/cacert.pem of the directory you run this from).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/setup.sh
./scripts/build.sh >/dev/null

if [ "${1:-}" = "--endpoint" ]; then
  exec "$root/build/examples/demo_terminal_host" "$@"
fi

workdir=$(mktemp -d)
simulator_pid=""
cleanup() {
  if [ -n "$simulator_pid" ]; then kill "$simulator_pid" 2>/dev/null || true; wait "$simulator_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

"$root/build/examples/gateway_simulator" --workdir "$workdir" --url-file "$workdir/url" --lifetime 120 &
simulator_pid=$!
for _ in $(seq 1 100); do
  [ -s "$workdir/url" ] && break
  sleep 0.1
done
[ -s "$workdir/url" ] || { echo "gateway simulator did not start" >&2; exit 1; }

# The host reads ./certs/cacert.pem, which the simulator placed in its working directory.
base=$(cat "$workdir/url")
(cd "$workdir" && "$root/build/examples/demo_terminal_host" \
  --endpoint "$base/AuthorizationEntryPointService.svc" \
  --tokenization-endpoint "$base/TokenizationEntryPointService.svc" \
  --settlement-endpoint "$base/SettlementEntryPointService.svc" \
  --summary-endpoint "$base/TransactionSummaryService.svc" \
  --upload-endpoint "$base/RemoteStorageRepository.svc" \
  "$@")
