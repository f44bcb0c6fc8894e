#!/usr/bin/env bash
# Runs every test of a build folder through CTest, on all cores: run-tests.sh BUILD_DIR.
# The failed tests run once more, alone and last, so that their messages end the log.
set -euo pipefail
cd "$1"
if ! ctest --output-on-failure -j "$(nproc)" --timeout 300; then
  echo "== the failed tests again, one at a time"
  ctest --rerun-failed --output-on-failure --timeout 300 2>&1 | tail -n 200 || true
  exit 1
fi
