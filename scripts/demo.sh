#!/usr/bin/env bash
# Sets up the machine, builds, starts a gateway simulator on loopback, runs every service of the
# library once through it on a sample EFT payment (offline and online clients), and stops the
# simulator again.
# With any --*endpoint option the demo host talks to the gateways given instead and no simulator
# starts; their CA certificate must then be in certs/cacert.pem at the repository's root, where
# the demo host runs. Options may come in any order and go to the demo host; --help lists them.
# Exits non-zero, saying why, when the build or an online call fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
host="$root/build/examples/demo_terminal_host"
simulator="$root/build/examples/gateway_simulator"

usage() {
  cat <<'EOF'
usage: ./scripts/demo.sh [--endpoint URL] [--tokenization-endpoint URL] [--settlement-endpoint URL]
                         [--summary-endpoint URL] [--upload-endpoint URL]
                         [--merchant-key KEY] [--store-id N] [--key-id N] [--help]

Builds the demo into build/ and runs the demo terminal host: every service once on a sample
payment, with its offline client and its online one.

Without an endpoint option a gateway simulator starts on loopback with a CA of its own, and
every service runs online against it.

With endpoint options (--endpoint is the authorization service's) the host talks to those
gateways instead; the services without one run offline only. Their CA certificate must be in
certs/cacert.pem at the repository's root. The host signs with the merchant key
demo-merchant-key, store id 3456 and key id 12 unless told otherwise.

Options may come in any order.
EOF
}

fail() {
  echo "demo.sh: $1" >&2
  exit "${2:-1}"
}

# Only the names and the presence of the values are checked here; the host checks the values.
own_gateway=false
simulator_options=()
options=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --endpoint | --settlement-endpoint | --tokenization-endpoint | --summary-endpoint | --upload-endpoint)
      own_gateway=true ;;
    --merchant-key | --store-id | --key-id) ;;
    *) fail "unknown option $1 (--help lists the options)" 2 ;;
  esac
  if [ $# -lt 2 ] || [[ "$2" == --* ]]; then
    fail "$1 needs a value (--help lists the options)" 2
  fi
  # The simulator checks each signature with the key the host signs with.
  if [ "$1" = --merchant-key ]; then simulator_options=(--merchant-key "$2"); fi
  shift 2
done

if $own_gateway && [ ! -f "$root/certs/cacert.pem" ]; then
  fail "put the gateway's CA certificate in $root/certs/cacert.pem first: the host reads it from there"
fi

workdir=$(mktemp -d)
simulator_pid=""
cleanup() {
  if [ -n "$simulator_pid" ]; then kill "$simulator_pid" 2>/dev/null || true; wait "$simulator_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

./scripts/setup.sh
if grep -qs '^SERVERCLIENT_BUILD_EXAMPLES:BOOL=OFF$' build/CMakeCache.txt; then
  fail "build/ is configured with SERVERCLIENT_BUILD_EXAMPLES=OFF, so it has no demo programs"
fi
if [ ! -x "$host" ] || [ ! -x "$simulator" ]; then
  echo "Building the library and the demo into build/ (the first build takes about a minute," \
    "longer on a machine with few cores)..."
fi
if ! ./scripts/build.sh --target demo_terminal_host gateway_simulator >"$workdir/build.log" 2>&1; then
  tail -n 40 "$workdir/build.log" >&2
  fail "the build failed (its last lines are above)"
fi

# The host says what failed; its exit status is the demo's.
if $own_gateway; then
  "$host" "${options[@]}"
  exit 0
fi

"$simulator" --workdir "$workdir/simulator" --url-file "$workdir/url" --lifetime 120 "${simulator_options[@]}" &
simulator_pid=$!
for _ in $(seq 1 100); do
  [ -s "$workdir/url" ] && break
  sleep 0.1
done
[ -s "$workdir/url" ] || fail "the gateway simulator did not start"

# The host reads ./certs/cacert.pem, which the simulator placed in its working directory. The
# options given come last, so they win over these.
base=$(cat "$workdir/url")
(cd "$workdir/simulator" && "$host" \
  --endpoint "$base/AuthorizationEntryPointService.svc" \
  --tokenization-endpoint "$base/TokenizationEntryPointService.svc" \
  --settlement-endpoint "$base/SettlementEntryPointService.svc" \
  --summary-endpoint "$base/TransactionSummaryService.svc" \
  --upload-endpoint "$base/RemoteStorageRepository.svc" \
  "${options[@]}")
