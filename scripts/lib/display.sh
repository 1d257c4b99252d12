# Sourced by scripts/run.sh and scripts/bench.sh: a private virtual X display that stays up while the program runs.

# Whether the X server on the display answers, waited for while its process runs.
server_answers() { # display pid
  local tries
  for tries in $(seq 1 100); do
    xdpyinfo -display "$1" >/dev/null 2>&1 && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Stops a server started here, by its process id, and waits for it.
stop_server() { # pid
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts Xvfb on the first free display number at the given size and waits until it
# answers; sets DISPLAY and XVFB_PID.
start_virtual_display() {
  local size=${1:-1920x1080x24} n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$size" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    if server_answers ":$n" "$XVFB_PID"; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$XVFB_PID" 2>/dev/null || true
  done
  echo "could not start a virtual X display" >&2
  return 1
}

stop_virtual_display() {
  stop_server "${XVFB_PID:-}"
  XVFB_PID=
}
