#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# GRUMBO_BUILD_DIR picks the build folder; extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GRUMBO_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$@"
cd "$build"
if ! ctest --output-on-failure -j "$(nproc)" --timeout 300; then
  # The failures once more, alone and last, so that their messages end the log.
  echo "== the failed tests again, one at a time"
  ctest --rerun-failed --output-on-failure --timeout 300 2>&1 | tail -n 200 || true
  exit 1
fi
