#!/bin/sh
# Presses keypad minus (green) and keypad plus (red) on a virtual X display while
# keyboard_end_to_end.exe runs under Wine with a simulator window in front.
# usage: keyboard_end_to_end.sh <wine-run> <keyboard_end_to_end.exe>
set -u
wine_run=$1
program=$2
if [ -z "${KEYBOARD_E2E_INNER:-}" ]; then
  KEYBOARD_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$wine_run" "$program" 60 >"$out" 2>&1 &
pid=$!
n=0
until grep -q '^ready' "$out"; do
  n=$((n + 1))
  if [ $n -gt 240 ] || ! kill -0 $pid 2>/dev/null; then
    echo "error: the program did not get ready:" >&2
    cat "$out" >&2
    kill $pid 2>/dev/null
    exit 1
  fi
  sleep 0.5
done
window=$(xdotool search --name 'answer buttons end to end' | head -n 1)
if [ -z "$window" ]; then
  echo "error: no X window for the simulator window" >&2
  kill $pid 2>/dev/null
  exit 1
fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1
xdotool key --delay 200 KP_Subtract
sleep 1
xdotool key --delay 200 KP_Add
wait $pid
status=$?
cat "$out"
exit $status
