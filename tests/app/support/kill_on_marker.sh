#!/bin/sh
# Kills a run mid-play, as a crash or the system would: kill_on_marker.sh <marker> <seconds> <program> <args>...
# starts the program, waits (at most <seconds>) for the file <marker> to appear, then kills the
# program at once (SIGKILL: nothing of it runs after). Prints "killed" when it killed the program,
# "ended <exit code>" when the program ended before the marker, "no marker" when the wait ran out.
marker=$1
seconds=$2
shift 2
"$@" > /dev/null 2>&1 &
pid=$!
tries=$((seconds * 10))
while [ "$tries" -gt 0 ]; do
  if [ -e "$marker" ]; then
    if kill -KILL "$pid" 2> /dev/null; then
      wait "$pid" 2> /dev/null
      echo killed
    else
      wait "$pid"
      echo "ended $?"
    fi
    exit 0
  fi
  if ! kill -0 "$pid" 2> /dev/null; then
    wait "$pid"
    echo "ended $?"
    exit 0
  fi
  sleep 0.1
  tries=$((tries - 1))
done
kill -KILL "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
echo "no marker"
