#!/bin/bash
# The notepad road in the window with the mouse as the finger (run on a virtual display):
# $1 the program, $2 its resource folder, $3 the work folder; window points from the top left.
G=$1; RES=$2; WORK=$3
. "$(dirname "$0")/window_wait.sh"
# In a sanitizer build the windowed run leaves the leak check out: the display and desktop-bus
# libraries the window loads keep allocations of their own until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$G" --skip-logo --resources "$RES" --data-dir "$WORK/data" --dump-state "$WORK/window.json" > "$WORK/window.log" 2>&1 &
PID=$!
wait_for_window $PID "$WORK/window.log" 300 0.2 || exit 3
tap() { xdotool mousemove --window $W $1 $2; sleep 0.1; xdotool click --window $W 1; sleep $3; }
# Generous waits: the notepad's moves must end before the next click, on a busy machine and
# in a sanitizer build too (there the window draws about 15 frames a second).
sleep 6
tap 427 465 3       # the notification question: "Don't Allow"
tap 60 40 3         # the notepad's tab
tap 150 195 3       # "Stuff"
tap 150 195 3       # the first category
tap 150 195 3       # the first item: the notepad closes
tap 800 290 3       # a touch on the stage uses the item
xdotool key --window $W Escape
wait $PID
