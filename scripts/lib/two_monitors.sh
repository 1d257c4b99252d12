# shellcheck source=display.sh
. "$(dirname "${BASH_SOURCE[0]}")/display.sh"

# Sourced by the two-monitor tests and by scripts/bench.sh: an X server with two monitors,
# Xorg with the dummy video driver, whose RandR has an output and a CRTC for each (Xvfb
# has one of each, so Wine sees one monitor there). Xorg needs root for its own config.

# Starts the server on a free display number, its config and log in the folder, with two
# monitors of the given size side by side (the primary at the left); sets DISPLAY and
# XORG_PID. The modes m1280 (1280x1024) and m1920 (1920x1080) are there to lay out.
start_two_monitor_display() { # folder [width height]
  local work=$1 width=${2:-1280} height=${3:-1024} n free=
  mkdir -p "$work"
  cat >"$work/xorg.conf" <<'CONF'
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
  for n in $(seq 150 199); do
    if ! [ -e "/tmp/.X$n-lock" ] && ! [ -e "/tmp/.X11-unix/X$n" ]; then
      free=$n
      break
    fi
  done
  if [ -z "$free" ]; then
    echo "two monitors: no free display number" >&2
    return 1
  fi
  Xorg ":$free" -config "$work/xorg.conf" -logfile "$work/xorg.log" -nolisten tcp -noreset >/dev/null 2>&1 &
  XORG_PID=$!
  export DISPLAY=":$free"
  local tries
  if ! server_answers "$DISPLAY" "$XORG_PID"; then
    echo "two monitors: Xorg did not start (see $work/xorg.log)" >&2
    return 1
  fi
  # An output is connected once it has a mode.
  local mode size mode_width mode_height
  for size in "m1280 1280 1024" "m1920 1920 1080"; do
    read -r mode mode_width mode_height <<<"$size"
    xrandr --newmode "$mode" $(gtf "$mode_width" "$mode_height" 60 -x | sed -n 's/.*Modeline *"[^"]*" *//p')
    xrandr --addmode DUMMY0 "$mode"
    xrandr --addmode DUMMY1 "$mode"
  done
  mode=m$width
  xrandr --output DUMMY0 --mode "$mode" --pos 0x0 --primary --output DUMMY1 --mode "$mode" --pos "${width}x0"
  # Wine reads the layout when its first process starts: once the server shows it.
  for tries in $(seq 1 50); do
    xrandr --listmonitors | grep -q '^Monitors: 2' && return 0
    sleep 0.1
  done
  echo "two monitors: the server shows no second monitor" >&2
  return 1
}

stop_two_monitor_display() {
  stop_server "${XORG_PID:-}"
  XORG_PID=
}

# Wine without its virtual desktop, which always shows one monitor, and without XVidMode,
# which can make its desktop process abort and fall back to one monitor; and back. With
# no window manager on the server, Wine is told that none manages its windows: it would
# otherwise wait two seconds for one at every window hidden.
wine_on_every_monitor() { # wine-run
  unset KELVORA_VIRTUAL_DESKTOP
  "$1" reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
  "$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

wine_settings_back() { # wine-run
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  "$1" reg delete 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /f >/dev/null 2>&1 || true
  "$1" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
  # Nothing of Wine stays on this display once it ends.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
