#!/bin/sh
# Runs the Start Center's window test: a virtual display of its own, a Wine prefix of its own
# (the test writes the simulator's folder and the shell's programs into its registry) under a
# lock, every step bounded in time. Then the screenshots become PNG files, each checked not to be
# one flat colour.
#   run-window-test.sh <hangar_window_test.exe> <work folder> <screenshot folder>
set -u
driver=$1 work=$2 shots=$3
mkdir -p "$work" "$shots"
fail() { echo "hangar window test: $*" >&2; exit 1; }

# One run at a time per build tree: the prefix's registry is the test's state.
exec 9>"$work.lock"
flock -w 600 9 || fail "another window test held $work.lock for ten minutes"

# The first free display number from 90 on, claimed by starting the server there.
xvfb_pid=""
display=""
n=90
while [ $n -lt 190 ] && [ -z "$display" ]; do
  if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ]; then
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    tries=0
    while [ $tries -lt 50 ] && [ ! -e /tmp/.X11-unix/X$n ] && kill -0 $xvfb_pid 2>/dev/null; do
      sleep 0.1; tries=$((tries + 1))
    done
    if [ -e /tmp/.X11-unix/X$n ] && kill -0 $xvfb_pid 2>/dev/null; then display=:$n; else
      kill $xvfb_pid 2>/dev/null; xvfb_pid=""; fi
  fi
  n=$((n + 1))
done
[ -n "$display" ] || fail "no virtual display could be started (is Xvfb installed? scripts/install-deps.sh)"

export DISPLAY=$display
export WINEPREFIX="$work/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  timeout 20 wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null
}
trap cleanup EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  timeout 180 wineboot -i >/dev/null 2>&1
  timeout 60 wineserver -w 2>/dev/null
fi

# The session starts at the usual scale whatever a run before left (the test changes it).
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

rm -f "$shots"/*.bmp "$shots"/*.png
start=$(date +%s%N)
timeout 300 wine "$driver" --gtest_brief=1
status=$?
end=$(date +%s%N)
echo "measured: window test wall time $(( (end - start) / 1000000 )) ms (Wine prefix ready)"
[ $status -eq 124 ] && echo "hangar window test: the driver did not finish within 300 s" >&2

for bmp in "$shots"/*.bmp; do
  [ -e "$bmp" ] || continue
  png=${bmp%.bmp}.png
  convert "$bmp" "$png" || { echo "hangar window test: cannot convert $bmp" >&2; status=1; continue; }
  rm -f "$bmp"
  colours=$(identify -format %k "$png")
  [ "$colours" -gt 1 ] || { echo "hangar window test: $png is one flat colour" >&2; status=1; }
done
exit $status
