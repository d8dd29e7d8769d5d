#!/bin/sh
# The installer end to end, as a pilot's machine sees it: a fresh Wine prefix with a simulator
# folder of our own making (fsx.exe, the 767 with its own panel.cfg and its SDK library, another
# add-on's GaugeSound.dll), its folder in the registry; the installer silently; the shipped files
# in place, the crew merged into the 767's panel.cfg, the uninstaller registered; hangar.exe
# starts; talvorn-sim.exe flies the default flight with the crew as installed, and its transcript
# is the native rehearsal's; two files changed on purpose; the uninstaller silently; the tree
# byte for byte as before apart from those two, which stay and are named. Run under a virtual
# display (xvfb-run).
#   install-test.sh <setup record> <shipped tree> <work folder> <talvorn-sim.exe>
#                   <stand-in simulator folder of the win32 build> <native talvorn-sim> <scenario>
set -u
record=$1 stage=$2 work=$3 rehearsal=$4 standins=$5 native_rehearsal=$6 scenario=$7
fail() { echo "install test: $*" >&2; exit 1; }
check() { if ! eval "$1"; then echo "install test: $2" >&2; failed=1; fi; }
failed=0
[ -f "$record" ] || fail "$record is missing: build the installer first (make dist)"
setup=$(cat "$record")
[ -f "$setup" ] || fail "$setup is missing: build the installer first (make dist)"
ms() { date +%s%N | cut -b1-13; }

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() { timeout 20 wineserver -k 2>/dev/null; }
trap cleanup EXIT
rm -rf "$work"
mkdir -p "$work"
timeout 300 wineboot -i >/dev/null 2>&1 || fail "a fresh Wine prefix could not be made in $WINEPREFIX"
timeout 120 wineserver -w

# The simulator, with a blank in its folder's name as on most machines.
sim_win='C:\Flight Simulator X'
sim="$WINEPREFIX/drive_c/Flight Simulator X"
aircraft="$sim/SimObjects/Airplanes/LVLD_B763/Panel/panel.cfg"
mkdir -p "$(dirname "$aircraft")" "$sim/Gauges" "$sim/sound"
printf 'simulator\r\n' > "$sim/fsx.exe"
printf 'another add-on'"'"'s sound library\r\n' > "$sim/GaugeSound.dll"
printf 'the simulator'"'"'s own gauge\r\n' > "$sim/Gauges/airliner.gau"
# The aircraft's SDK library comes with the aircraft; here it is the stand-in.
cp "$standins/LVLDSDK.dll" "$sim/LVLDSDK.dll" || fail "no aircraft SDK stand-in in $standins"
cat > "$aircraft" <<'CFG'
[Window Titles]
Window00=Main Panel
Window01=Overhead

[Window00]
file=main.bmp
size_mm=1024
position=7
visible=1
ident=MAIN_PANEL
gauge00=LVLD767!Attitude,  20,20,200,200
gauge01=LVLD767!Altimeter, 240,20,200,200

[Window01]
file=overhead.bmp
size_mm=600
ident=OVERHEAD_PANEL
gauge00=LVLD767!Overhead, 0,0,600,400

[Views]
VIEW_FORWARD_DIR=0.000, 0.000, 0.000
CFG
sed -i 's/$/\r/' "$aircraft"
cp "$aircraft" "$work/aircraft-own.cfg"
timeout 60 wine reg add 'HKCU\Software\Microsoft\Microsoft Games\Flight Simulator\10.0' \
  /v AppPath /d "$sim_win" /f >/dev/null 2>&1 || fail "cannot write the simulator's folder into the registry"

snapshot() { (cd "$sim" && find . -type f -print0 | sort -z | xargs -0 sha256sum; find . -type d | sort) > "$1"; }
snapshot "$work/before.txt"

# A folder without fsx.exe is refused, and nothing is written.
timeout 120 wine "$setup" /S '/D=C:\Elsewhere' > "$work/refused.txt" 2>&1
status=$?
check "[ $status -ne 0 ]" "setup into a folder without fsx.exe ended with 0"
check "grep -q 'fsx.exe is not in the folder' '$work/refused.txt'" "setup into a folder without fsx.exe did not say why: $(cat "$work/refused.txt")"
check "[ ! -e '$WINEPREFIX/drive_c/Elsewhere' ]" "setup wrote into a folder without fsx.exe"

# Install, silently, into the folder the registry names.
start=$(ms)
timeout 300 wine "$setup" /S > "$work/setup.txt" 2>&1
status=$?
timeout 120 wineserver -w
end=$(ms)
[ $status -eq 0 ] || fail "setup /S ended with $status: $(cat "$work/setup.txt")"
echo "measured: installer $(stat -c %s "$setup") bytes; silent install under Wine $((end - start)) ms"

# Every shipped file in place, byte for byte; the other add-on's library kept aside.
(cd "$stage" && find . -type f) | sort > "$work/shipped.txt"
[ -s "$work/shipped.txt" ] || fail "the shipped tree $stage is empty"
while IFS= read -r file; do
  cmp -s "$stage/$file" "$sim/$file" || { echo "install test: $file not installed as shipped" >&2; failed=1; }
done < "$work/shipped.txt"
for file in Gauges/talvorn/767/mivra1.gau Gauges/talvorn/767/pelto0.gau "Talvorn/Start Center/hangar.exe" \
            "Talvorn/Start Center/setaside.exe" "Talvorn/Start Center/putback.exe" \
            "Talvorn/LVLD 767 Edition/talvorn767fsx.pdf" "Talvorn/README-install.txt" \
            SimObjects/Airplanes/LVLD_B763/767LoadSheet.txt; do
  check "grep -qxF './$file' '$work/shipped.txt'" "$file is not shipped"
done
test_files='lvldsdk\|probe\|_test\.exe\|talvorn-sim\|\.pdb$'
check "! grep -qi '$test_files' '$work/shipped.txt'" "a stand-in or a test program is shipped: $(grep -i "$test_files" "$work/shipped.txt")"
if grep -qxF ./GaugeSound.dll "$work/shipped.txt"; then
  check "grep -q 'another add-on' '$sim/GaugeSound.dll.talvorn_replaced'" \
    "the other add-on's GaugeSound.dll was not kept aside"
fi

# The crew merged into the 767's own file, which is kept beside it.
check "cmp -s '$work/aircraft-own.cfg' '$aircraft.talvorn_backup'" "the 767's own panel.cfg was not kept as panel.cfg.talvorn_backup"
check "grep -qi 'talvorn.767.mivra1!mivra1' '$aircraft'" "the crew is not in the 767's panel.cfg"
while IFS= read -r line; do
  grep -qxF "$line" "$aircraft" || { echo "install test: the merged panel.cfg lost the line: $line" >&2; failed=1; }
done < "$work/aircraft-own.cfg"

# Registered for removal, and in the Start menu.
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Talvorn 767'
wine reg query "$key" /v UninstallString > "$work/registered.txt" 2>&1
check "grep -q 'Uninstall Talvorn 767.exe' '$work/registered.txt'" "no uninstaller in Add or Remove Programs: $(cat "$work/registered.txt")"
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Talvorn Start Center.lnk' | head -n 1)
check "[ -n '$shortcut' ]" "no Start menu entry for the Start Center"

# The Start Center starts from the installed folder and shows its window.
wine "$sim_win\\Talvorn\\Start Center\\hangar.exe" > "$work/hangar.txt" 2>&1 &
hangar=$!
shown=""
tries=0
while [ $tries -lt 60 ] && [ -z "$shown" ] && kill -0 $hangar 2>/dev/null; do
  sleep 1; tries=$((tries + 1))
  shown=$(xdotool search --name '^Talvorn - Start Center$' 2>/dev/null | head -n 1)
done
check "[ -n '$shown' ]" "hangar.exe showed no Start Center window within 60 s: $(cat "$work/hangar.txt")"
timeout 20 wineserver -k
wait $hangar 2>/dev/null

# The default flight from the installed folder, as the simulator would load it: the crew from the
# 767's merged panel.cfg, the gauges from Gauges\, the phrases from sound\. The rehearsal hears
# the crew through the stand-in sound library, put in the installed library's place for the
# flight; the installed one goes back untouched. Its transcript is the native rehearsal's of the
# same panel.cfg line for line, apart from that file's path (the transcript file holds no timing).
mv "$sim/GaugeSound.dll" "$work/GaugeSound.installed.dll"
cp "$standins/GaugeSound.dll" "$sim/GaugeSound.dll"
start=$(ms)
timeout 900 wine "$rehearsal" --quiet --sim "$sim_win" --transcript "$(winepath -w "$work/wine-flight.txt")" \
  "$(winepath -w "$scenario")" > "$work/wine-flight.out" 2>&1
wine_status=$?
end=$(ms)
wine_ms=$((end - start))
timeout 120 wineserver -w
mv -f "$work/GaugeSound.installed.dll" "$sim/GaugeSound.dll"
start=$(ms)
"$native_rehearsal" --quiet --panel "$aircraft" --transcript "$work/native-flight.txt" "$scenario" \
  > "$work/native-flight.out" 2>&1
native_status=$?
end=$(ms)
native_ms=$((end - start))
echo "measured: gate-to-gate under Wine $wine_ms ms, natively (the sanitized tree's rehearsal) $native_ms ms"
check "[ $wine_status -eq 0 ]" "talvorn-sim.exe did not fly the default flight from the installed folder ($wine_status): $(tail -n 20 "$work/wine-flight.out" "$work/wine-flight.txt" 2>&1)"
check "[ $native_status -eq 0 ]" "the native rehearsal did not fly the default flight with the installed panel.cfg ($native_status): $(tail -n 20 "$work/native-flight.out" 2>&1)"
same_flight() { tr -d '\r' < "$1" | sed -E 's/^(00:00\.0  sim       panel ).*(: [0-9]+ gauges loaded)/\1<panel.cfg>\2/'; }
same_flight "$work/wine-flight.txt" > "$work/wine-flight.cmp"
same_flight "$work/native-flight.txt" > "$work/native-flight.cmp"
check "[ -s '$work/native-flight.cmp' ] && cmp -s '$work/wine-flight.cmp' '$work/native-flight.cmp'" \
  "the transcript under Wine is not the native one:
$(diff "$work/native-flight.cmp" "$work/wine-flight.cmp" | head -n 40)"

# The pilot's own touches: a changed file, an added one.
printf 'my notes\r\n' >> "$sim/Talvorn/README-install.txt"
printf 'my own gauge\r\n' > "$sim/Gauges/talvorn/767/mine.gau"

start=$(ms)
timeout 300 wine "$sim_win\\Talvorn\\LVLD 767 Edition\\Uninstall Talvorn 767.exe" /S > "$work/uninstall.txt" 2>&1
status=$?
timeout 120 wineserver -w
end=$(ms)
check "[ $status -eq 0 ]" "the uninstaller ended with $status"
echo "measured: silent removal under Wine $((end - start)) ms"
check "grep -qF 'Talvorn\\README-install.txt' '$work/uninstall.txt'" "the uninstaller did not name the changed README-install.txt: $(cat "$work/uninstall.txt")"
check "grep -qF 'Gauges\\talvorn\\767\\mine.gau' '$work/uninstall.txt'" "the uninstaller did not name the added mine.gau: $(cat "$work/uninstall.txt")"
check "[ \$(grep -c '^  ' '$work/uninstall.txt') -eq 2 ]" "the uninstaller named other files too: $(cat "$work/uninstall.txt")"

# As before, apart from the two files of the pilot's and the folders that hold them.
kept="Talvorn/README-install.txt Gauges/talvorn/767/mine.gau"
for file in $kept; do
  check "[ -f '$sim/$file' ]" "$file, changed by the pilot, was removed"
  rm -f "$sim/$file"
done
rmdir "$sim/Talvorn" "$sim/Gauges/talvorn/767" "$sim/Gauges/talvorn" 2>/dev/null
snapshot "$work/after.txt"
check "cmp -s '$work/before.txt' '$work/after.txt'" "the simulator folder is not as before the installation (apart from $kept):
$(diff "$work/before.txt" "$work/after.txt")"
check "! wine reg query '$key' >/dev/null 2>&1" "the uninstaller left its registry key"
check "[ ! -e '$shortcut' ]" "the uninstaller left the Start menu entry"
exit $failed
