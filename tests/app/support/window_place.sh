#!/bin/bash
# The game's window on a virtual display: $1 the program, $2 the work folder, then the devices.
# For each device it prints "<device> <x> <y> <width> <height>" of the window once it shows at
# the size it keeps.
G=$1; WORK=$2; shift 2
. "$(dirname "$0")/window_wait.sh"
# In a sanitizer build the windowed run leaves the leak check out: the display and desktop-bus
# libraries the window loads keep allocations of their own until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for DEVICE in "$@"; do
  "$G" --skip-logo --device "$DEVICE" --data-dir "$WORK/data-$DEVICE" > "$WORK/$DEVICE.log" 2>&1 &
  PID=$!
  wait_for_window $PID "$WORK/$DEVICE.log" 600 0.1 --onlyvisible || { echo "($DEVICE)"; exit 3; }
  LAST=""; SAME=0
  for i in $(seq 300); do
    GEOMETRY=$(xdotool getwindowgeometry --shell "$W" 2>/dev/null | tr '\n' ' ')
    if [ "$GEOMETRY" = "$LAST" ]; then SAME=$((SAME + 1)); else SAME=0; LAST=$GEOMETRY; fi
    [ $SAME -ge 10 ] && break
    sleep 0.1
  done
  eval "$LAST"
  echo "$DEVICE $X $Y $WIDTH $HEIGHT"
  xdotool key --window "$W" Escape
  wait $PID || { echo "$DEVICE: exit $?"; exit 4; }
done
