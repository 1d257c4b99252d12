#!/usr/bin/env bash
# Installs what is missing, builds kelvora.exe and starts it under Wine. With a display
# the main window opens there; without one, the program runs on a private virtual
# display, and a screenshot of it is written once its main window is up. Ctrl+C ends
# the program (and the virtual display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
. scripts/lib/display.sh

scripts/setup.sh all
scripts/mingw-deps.sh build/deps
cmake --preset windows >/dev/null
cmake --build --preset windows --target kelvora kelvora_notices
exe=build/windows/bin/kelvora.exe
caption='Kelvora 2.1.0 - Dunmirt'
# Made by the build from what the link took into the exe; it travels with every copy.
echo "run: the notices of the libraries inside kelvora.exe: build/windows/bin/THIRD-PARTY-NOTICES.txt"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "run: starting kelvora.exe on $DISPLAY"
  exec build/windows/wine-run "$exe"
fi

start_virtual_display 1920x1080x24
export KELVORA_VIRTUAL_DESKTOP=1920x1080
app_pid=
# However the script ends (Ctrl+C, a signal to it alone, its terminal closed), the program
# and every other process of its Wine server end first, and then the display.
cleanup() {
  trap - INT TERM HUP QUIT EXIT
  set +e  # every step runs, whatever the one before it returned
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  WINEPREFIX="$top/build/windows/wineprefix" wineserver -k 2>/dev/null || true
  WINEPREFIX="$top/build/windows/wineprefix" wineserver -w 2>/dev/null || true
  [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null
  stop_virtual_display
}
trap 'cleanup; exit 129' HUP
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 131' QUIT
trap 'cleanup; exit 143' TERM
trap cleanup EXIT

echo "run: no display here; starting kelvora.exe on the virtual display $DISPLAY"
build/windows/wine-run "$exe" &
app_pid=$!
for _ in $(seq 1 600); do
  xwininfo -root -tree 2>/dev/null | grep -qF "\"$caption\"" && break
  kill -0 "$app_pid" 2>/dev/null || { echo "run: kelvora.exe ended before its window appeared" >&2; exit 1; }
  sleep 0.1
done
sleep 1  # let the first paint land
shot=$top/build/screenshots/run.png
mkdir -p "$(dirname "$shot")"
scripts/screenshot.py "$shot"
echo "run: screenshot of the screen: $shot"
echo "run: kelvora.exe is running; press Ctrl+C to stop it"
wait "$app_pid" || true
