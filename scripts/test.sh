#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# GRUMBO_BUILD_DIR picks the build folder; extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GRUMBO_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$@"
"$root/scripts/run-tests.sh" "$build"
