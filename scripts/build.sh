#!/usr/bin/env bash
# Configures and builds into build/ (or $GRUMBO_BUILD_DIR). Extra arguments go to cmake.
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs (all cores when unset).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GRUMBO_BUILD_DIR:-$root/build}"
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${gen[@]}" "$@"
else
  cmake -S "$root" -B "$build" "$@" >/dev/null
fi
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
