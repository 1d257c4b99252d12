#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test: native
# first, then the Windows build under Wine on a private virtual display. Ends with one
# line "N passed, N failed"; the exit status is non-zero on any failure.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
passed=0
failed=0
log_dir=build/test-logs
mkdir -p "$log_dir"
# Builds and the native tests take every processor the machine has; the Windows tests
# run one at a time, as they share one display and one Wine server.
jobs=$(nproc)

step() { echo; echo "== $*"; }

# Adds the counts of one ctest run (from its summary line) to the totals.
count_ctest() { # log-file
  local line total nfail
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    return
  fi
  nfail=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - nfail))
  failed=$((failed + nfail))
}

build_failed() { # what
  echo "!! $1 failed" >&2
  failed=$((failed + 1))
}

step "setup: packages"
scripts/setup.sh all || { echo "0 passed, 1 failed"; exit 1; }

step "native: build"
if cmake --preset native >"$log_dir/native-configure.log" 2>&1 &&
   cmake --build --preset native -j "$jobs" >"$log_dir/native-build.log" 2>&1; then
  step "native: tests"
  ctest --preset native -j "$jobs" 2>&1 | tee "$log_dir/native-ctest.log" | grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed'
  count_ctest "$log_dir/native-ctest.log"
else
  cat "$log_dir/native-configure.log" "$log_dir/native-build.log" 2>/dev/null | tail -n 40
  build_failed "native build"
fi

step "native: pixel readers under memcheck"
if scripts/memcheck.sh >"$log_dir/memcheck.log" 2>&1; then
  tail -n 1 "$log_dir/memcheck.log"
  passed=$((passed + 1))
else
  tail -n 30 "$log_dir/memcheck.log"
  build_failed "memcheck of the pixel readers"
fi

step "windows: dependencies and build"
if scripts/mingw-deps.sh build/deps &&
   cmake --preset windows >"$log_dir/windows-configure.log" 2>&1 &&
   cmake --build --preset windows -j "$jobs" >"$log_dir/windows-build.log" 2>&1; then
  step "windows: tests under Wine"
  # The Windows tests leave pictures of what they saw here (a path Wine understands).
  mkdir -p build/screenshots
  export KELVORA_SCREENSHOTS="Z:$top/build/screenshots" KELVORA_VIRTUAL_DESKTOP=1920x1080
  # A private virtual display on a free number, whatever display is set.
  xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
    sh -c 'ctest --preset windows; WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k' 2>&1 |
    tee "$log_dir/windows-ctest.log" | grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed'
  count_ctest "$log_dir/windows-ctest.log"
else
  cat "$log_dir/windows-configure.log" "$log_dir/windows-build.log" 2>/dev/null | tail -n 40
  build_failed "windows build"
fi

echo
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
