# Sourced by the window runs. wait_for_window PID LOG TRIES STEP [--onlyvisible]: sets W to the
# game's window once it is there, trying TRIES times STEP seconds apart. A game that is gone
# before its window shows is said at once, with its exit status and the end of its log, as is
# one whose window never came.
wait_for_window() {
  local pid=$1 log=$2 tries=$3 step=$4 visible=${5:-} rc
  W=""
  for _ in $(seq "$tries"); do
    W=$(xdotool search $visible --pid "$pid" 2>/dev/null | head -1)
    [ -n "$W" ] && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"; rc=$?
      echo "the game exited ($rc) before its window showed; the end of its log:"
      tail -n 40 "$log"
      return 1
    fi
    sleep "$step"
  done
  echo "no window after $tries tries $step s apart; the end of the game's log:"
  tail -n 40 "$log"
  kill "$pid" 2>/dev/null
  return 1
}
