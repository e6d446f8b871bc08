#!/usr/bin/env bash
# Prints how many parallel jobs a build or test run of the scripts and of CI may use: the
# number in SERVERCLIENT_JOBS when it is set (a shared build machine caps them there), else
# one per core.
set -euo pipefail
if [ -z "${SERVERCLIENT_JOBS:-}" ]; then
  nproc
elif [[ "$SERVERCLIENT_JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "$SERVERCLIENT_JOBS"
else
  echo "SERVERCLIENT_JOBS must be a whole number of at least 1, not \"$SERVERCLIENT_JOBS\"" >&2
  exit 2
fi
