#!/usr/bin/env bash
# examples/DemoRunTest.sh DEMO_HOST GATEWAY_SIMULATOR WORKDIR
#
# The demo as ./scripts/demo.sh runs it: the demo host against the gateway simulator, every
# service online. Every call must succeed, and the only level-3 line of the library must be the
# one the README explains (the sample payment has no reject reason), so that a successful run
# shows nothing else that reads like a warning.
set -euo pipefail
host="$1" simulator="$2" work="$3"
rm -rf "$work"
mkdir -p "$work"
"$simulator" --workdir "$work" --url-file "$work/url" --lifetime 60 >"$work/simulator.log" 2>&1 &
simulator_pid=$!
trap 'kill "$simulator_pid" 2>/dev/null || true; wait "$simulator_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -s "$work/url" ] && break
  sleep 0.1
done
if [ ! -s "$work/url" ]; then
  cat "$work/simulator.log"
  echo "the gateway simulator did not start"
  exit 1
fi

base=$(cat "$work/url")
if ! (cd "$work" && "$host" \
  --endpoint "$base/AuthorizationEntryPointService.svc" \
  --tokenization-endpoint "$base/TokenizationEntryPointService.svc" \
  --settlement-endpoint "$base/SettlementEntryPointService.svc" \
  --summary-endpoint "$base/TransactionSummaryService.svc" \
  --upload-endpoint "$base/RemoteStorageRepository.svc") >"$work/demo.log" 2>&1; then
  cat "$work/demo.log"
  echo "the demo failed"
  exit 1
fi
expected='[3] convertToGsoapEnumPtr::RejectReasonType out of range = 0'
warnings=$(grep -F '[3] ' "$work/demo.log" || true)
if [ "$warnings" != "$expected" ]; then
  cat "$work/demo.log"
  echo "the demo's level-3 lines are not just: $expected"
  exit 1
fi
