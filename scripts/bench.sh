#!/usr/bin/env bash
# Speed of imaging/ beside Pillow and raw libjpeg-turbo on the same screen-like pictures,
# in one run. Prints medians and ratios; asserts nothing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/setup.sh native
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target imaging_bench kvimg >/dev/null
out=build/bench
mkdir -p "$out"
mapfile -t pictures < <(/usr/bin/python3 tools/make_screens.py "$out/pictures")
build/native-release/tests/bench/imaging_bench --benchmark_repetitions=7 --benchmark_min_time=0.2 \
  --benchmark_format=json "${pictures[@]}" >"$out/imaging.json"
/usr/bin/python3 tests/bench/pillow_bench.py "${pictures[@]}" >"$out/pillow.json"
/usr/bin/python3 tests/bench/compare.py "$out/imaging.json" "$out/pillow.json" | tee "$out/summary.txt"
