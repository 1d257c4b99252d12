#!/usr/bin/env bash
# Long fuzzing runs of the picture readers with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, seeded from the test corpus. The normal test command
# replays the corpus; this is the separate long run.
# Usage: scripts/fuzz.sh [seconds per target, default 600] [target ...: bmp jpeg png dib holder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-600}
shift || true
[[ $# -gt 0 ]] && targets=("$@") || targets=(bmp jpeg png dib holder)
out=build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.)
# The vector loops are built for AVX2 on their own, as the project's build does.
sources=()
for f in imaging/*.cpp; do [[ $f == imaging/wide_rows.cpp ]] || sources+=("$f"); done
bmp_seeds=(tests/corpus/bmpsuite tests/corpus/fuzz-seeds/afl-bmp tests/corpus/fuzz-seeds/bugs-bmp-CVE-2018-14498)
jpeg_seeds=(tests/corpus/jpeg tests/corpus/fuzz-seeds/afl-jpeg-edges tests/corpus/fuzz-seeds/afl-jpeg_turbo-edges tests/corpus/fuzz-seeds/bugs-jpeg-decompress tests/regressions)
# PNG: the reference renderings of the corpus and the files of every colour type and depth
# that the unit tests read (written by the memory check's helper).
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target write_png_fixtures >/dev/null
mkdir -p "$out/seeds-png"
build/native-release/tests/memcheck/write_png_fixtures "$out/seeds-png"
png_seeds=(tests/corpus/bmpsuite/reference-png "$out/seeds-png")
# The holder's first byte picks the extension: 0 is .bmp, 2 is .jpg, 6 is .png (see
# holder_fuzz.cpp).
holder_seeds="$out/seeds-holder"
mkdir -p "$holder_seeds"
n=0
while IFS= read -r -d '' f; do
  n=$((n + 1)); { printf '\000'; cat "$f"; } >"$holder_seeds/bmp-$n"
done < <(find "${bmp_seeds[@]}" -type f -size -64k -print0)
while IFS= read -r -d '' f; do
  n=$((n + 1)); { printf '\002'; cat "$f"; } >"$holder_seeds/jpg-$n"
done < <(find "${jpeg_seeds[@]}" -type f -size -64k -print0)
while IFS= read -r -d '' f; do
  n=$((n + 1)); { printf '\006'; cat "$f"; } >"$holder_seeds/png-$n"
done < <(find "${png_seeds[@]}" -type f -name '*.png' -size -64k -print0)
# The clipboard's bitmaps: the BMP seeds without their 14-byte file header.
dib_seeds="$out/seeds-dib"
mkdir -p "$dib_seeds"
while IFS= read -r -d '' f; do
  n=$((n + 1)); tail -c +15 "$f" >"$dib_seeds/dib-$n"
done < <(find "${bmp_seeds[@]}" -type f -size -64k -print0)
clang++ "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" -mavx2 -c imaging/wide_rows.cpp -o "$out/wide_rows.o"
for target in "${targets[@]}"; do
  clang++ "${flags[@]}" "tests/fuzz/${target}_fuzz.cpp" "${sources[@]}" "$out/wide_rows.o" -ljpeg -lspng -ldeflate -lz -o "$out/${target}_fuzz"
  mkdir -p "$out/corpus-$target" "$out/crashes-$target"
  case $target in
    bmp) seeds=("${bmp_seeds[@]}") ;;
    jpeg) seeds=("${jpeg_seeds[@]}") ;;
    png) seeds=("${png_seeds[@]}") ;;
    dib) seeds=("$dib_seeds") ;;
    holder) seeds=("$holder_seeds") ;;
  esac
  echo "fuzz: $target for $seconds s"
  "$out/${target}_fuzz" "$out/corpus-$target" "${seeds[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$out/crashes-$target/" -print_final_stats=1 2>&1 | tail -n 12
done
