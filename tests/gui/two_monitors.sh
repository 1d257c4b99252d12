#!/usr/bin/env bash
# Runs the two-monitor tests on an X server of their own with two monitors (see
# scripts/lib/two_monitors.sh), Wine without its virtual desktop. The server is stopped
# by its process id however the run ends, and Wine's settings are put back for the tests
# that follow.
# Usage: two_monitors.sh WINE_RUN TEST_EXE WORK_FOLDER [test arguments]
set -uo pipefail
run=$1 exe=$2 work=$3
shift 3
. "$(dirname "$0")/../../scripts/lib/two_monitors.sh"
export WINEPREFIX
WINEPREFIX=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$run")
stop() {
  trap - EXIT INT TERM
  wine_settings_back "$run"
  stop_two_monitor_display
}
trap stop EXIT
trap 'exit 130' INT TERM
start_two_monitor_display "$work" || exit 1
wine_on_every_monitor "$run"
"$run" "$exe" "$@"
