#!/bin/sh
# Runs a window test (the rest of the arguments: the CMake script's command) where a virtual
# display can be had: Xvfb and xdotool installed, and a display that starts.
# Where one cannot, the run says why and exits 77, which CTest counts as skipped (never as
# passed); with GRUMBO_REQUIRE_WINDOW=1 (CI) a run that cannot start fails instead.
missing=""
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -z "$missing" ] && ! bash "$(dirname "$0")/virtual_display.sh" 640x480x24 true >/dev/null 2>&1; then
  missing=" a display (Xvfb did not start)"
fi
if [ -n "$missing" ]; then
  if [ "${GRUMBO_REQUIRE_WINDOW:-0}" = 1 ]; then
    echo "window run cannot start, missing:$missing (GRUMBO_REQUIRE_WINDOW=1 makes that a failure)"
    exit 1
  fi
  echo "skipped: the window run needs$missing"
  exit 77
fi
exec "$@"
