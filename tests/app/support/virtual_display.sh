#!/bin/bash
# virtual_display.sh SCREEN COMMAND...: runs COMMAND on a virtual display of its own, an Xvfb
# screen of SCREEN (say 1280x800x24), and exits with its status. Xvfb picks the display number
# itself (-displayfd), so runs started side by side, by one CTest or by several, never share one.
# The server never resets (-noreset): by default it starts afresh whenever its last client leaves,
# and a game that connects in that moment, just after the one before it has quit, loses its display
# and exits before its window shows.
screen=$1; shift
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
server=$!
for _ in $(seq 300); do
  [ -s "$number" ] && break
  kill -0 $server 2>/dev/null || break
  sleep 0.1
done
display=$(tr -d '\n' < "$number")
rm -f "$number"
if [ -z "$display" ]; then
  echo "the virtual display did not start"
  kill $server 2>/dev/null
  exit 1
fi
DISPLAY=":$display" "$@"
rc=$?
kill $server 2>/dev/null
wait $server 2>/dev/null
exit $rc
