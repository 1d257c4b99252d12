#!/usr/bin/env bash
# Reads every BMP (also as the clipboard gives it, without its file header), JPEG and PNG
# file of the test corpus (fuzz seeds included), and the
# PNG files of every colour type and depth that the unit tests read, under
# valgrind's memcheck, in an optimised build without sanitizers: every pixel byte a
# reader gives must have been written, so that a file gives the same pixels on every
# read whatever the memory held before, and nothing read is left unfreed. Exit status
# non-zero on any report.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
cmake --preset native-release >/dev/null
cmake --build --preset native-release -j "$(nproc)" --target decode_all write_png_fixtures >/dev/null
fixtures=build/memcheck-png
mkdir -p "$fixtures"
build/native-release/tests/memcheck/write_png_fixtures "$fixtures"
mapfile -d '' files < <(find tests/corpus tests/regressions "$fixtures" -type f \
  ! -iname '*.md' ! -iname '*.txt' ! -iname '*.ppm' -print0 | sort -z)
echo "memcheck: reading ${#files[@]} files"
valgrind --quiet --error-exitcode=9 --track-origins=yes --leak-check=full --errors-for-leak-kinds=definite build/native-release/tests/memcheck/decode_all "${files[@]}" >/dev/null
echo "memcheck: no byte read that was not written, nothing left unfreed"
