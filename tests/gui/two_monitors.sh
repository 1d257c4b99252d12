#!/usr/bin/env bash
# Runs the two-monitor tests on an X server of their own with two monitors: Xorg with the
# dummy video driver, whose RandR has an output and a CRTC for each (Xvfb has one of
# each, so Wine sees one monitor there). Wine runs without its virtual desktop, which
# always shows one monitor. The server is stopped by its process id however the run ends,
# and Wine's settings are put back for the tests that follow.
# Usage: two_monitors.sh WINE_RUN TEST_EXE WORK_FOLDER [test arguments]
set -uo pipefail
run=$1 exe=$2 work=$3
shift 3
mkdir -p "$work"
conf="$work/xorg.conf"
cat >"$conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
    Option "AllowMouseOpenFail" "true"
EndSection
Section "Device"
    Identifier "dummydev"
    Driver "dummy"
    VideoRam 131072
EndSection
Section "Monitor"
    Identifier "dummymon"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "dummyscreen"
    Device "dummydev"
    Monitor "dummymon"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1280x1024" "1024x768" "800x600"
    EndSubSection
EndSection
Section "ServerLayout"
    Identifier "layout"
    Screen "dummyscreen"
EndSection
CONF

export WINEPREFIX
WINEPREFIX=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$run")
xorg=
stop() {
  trap - EXIT INT TERM
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  [ -n "$xorg" ] && kill "$xorg" 2>/dev/null && wait "$xorg" 2>/dev/null
  "$run" reg delete 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /f >/dev/null 2>&1 || true
}
trap stop EXIT
trap 'exit 130' INT TERM

for n in $(seq 150 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
Xorg ":$n" -config "$conf" -logfile "$work/xorg.log" -nolisten tcp -noreset >/dev/null 2>&1 &
xorg=$!
export DISPLAY=":$n"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  kill -0 "$xorg" 2>/dev/null || { echo "two_monitors: Xorg did not start (see $work/xorg.log)" >&2; exit 1; }
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "two_monitors: Xorg does not answer" >&2; exit 1; }

# The modes the tests lay the monitors out in; an output is connected once it has one.
add_mode() { # name width height
  xrandr --newmode "$1" $(gtf "$2" "$3" 60 -x | sed -n 's/.*Modeline *"[^"]*" *//p')
  xrandr --addmode DUMMY0 "$1"
  xrandr --addmode DUMMY1 "$1"
}
add_mode m1280 1280 1024
add_mode m1920 1920 1080
xrandr --output DUMMY0 --mode m1280 --pos 0x0 --primary --output DUMMY1 --mode m1280 --pos 1280x0
# Wine reads the layout when its first process starts: once the server shows it.
for _ in $(seq 1 50); do
  xrandr --listmonitors | grep -q '^Monitors: 2' && break
  sleep 0.1
done

# No virtual desktop; and without XVidMode, which can make Wine's desktop process abort
# and fall back to one monitor.
unset KELVORA_VIRTUAL_DESKTOP
"$run" reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
"$run" "$exe" "$@"
