#!/usr/bin/env bash
# Speed of imaging/ beside its peers on the same screen-like pictures, in one run:
# in-process beside Pillow, raw libjpeg-turbo and memcpy (PNG also on rendered pages of
# text, beside Pillow's writer at its default level); the Windows build's JPEG beside
# raw libjpeg-turbo in that build (under Wine); the kvimg driver as a process beside vips
# and ImageMagick's convert; the recorder's GIF and WebP on a fixed clip beside ffmpeg's
# two-pass GIF. Prints medians and ratios; asserts nothing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/setup.sh bench
scripts/mingw-deps.sh build/deps
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target imaging_bench stitch_bench record_bench clip_bench kvimg >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target jpeg_bench capture_bench band_bench frozen_bench editor_bench marks_bench sequence_bench \
  scroll_bench record_live_bench >/dev/null
out=build/bench
mkdir -p "$out"
mapfile -t pictures < <(/usr/bin/python3 tools/make_screens.py "$out/pictures")
# PNG is timed on what screenshots mostly are: pages of text, rendered by a browser.
mapfile -t pages < <(/usr/bin/python3 tools/make_text_screens.py "$out/pictures")

echo "bench: in-process" >&2
# Short alternating rounds, so that a slow spell of the machine (they last seconds here)
# falls on both sides alike.
for round in 1 2 3 4 5 6; do
  build/native-release/tests/bench/imaging_bench --benchmark_repetitions=3 --benchmark_min_time=0.2 \
    --benchmark_format=json "${pictures[@]}" >"$out/imaging-$round.json"
  /usr/bin/python3 tests/bench/pillow_bench.py "${pictures[@]}" >"$out/pillow-$round.json"
  build/native-release/tests/bench/imaging_bench --benchmark_filter=png --benchmark_repetitions=3 \
    --benchmark_min_time=0.2 --benchmark_format=json "${pages[@]}" >"$out/imaging-pages-$round.json"
  /usr/bin/python3 tests/bench/pillow_bench.py --only png "${pages[@]}" >"$out/pillow-pages-$round.json"
done

echo "bench: Windows build under Wine" >&2
# shellcheck source=lib/display.sh
. scripts/lib/display.sh
# Wine's server ends with its display, so the next display starts with a fresh one.
end_wine_and_display() {
  WINEPREFIX="$top/build/windows/wineprefix" wineserver -k 2>/dev/null || true
  stop_virtual_display
}
start_virtual_display 640x480x24
trap stop_virtual_display EXIT
build/windows/wine-run build/windows/bin/jpeg_bench.exe "${pictures[@]}" >"$out/windows-jpeg.json"
stop_virtual_display

echo "bench: capture under Wine beside ImageMagick's import" >&2
# The median time of import writing the whole X screen as a BMP.
import_ms() {
  /usr/bin/python3 - <<'PY'
import statistics, subprocess, time
times = []
for _ in range(7):
    start = time.perf_counter()
    subprocess.run(["/usr/bin/import", "-window", "root", "build/bench/import.bmp"], check=True)
    times.append((time.perf_counter() - start) * 1000)
print("%.1f" % statistics.median(times))
PY
}
# Each screen size on its own virtual display, the program on Wine's desktop of that size.
: >"$out/capture.jsonl"
for size in 1920x1080 3840x2160; do
  start_virtual_display "${size}x24"
  export KELVORA_VIRTUAL_DESKTOP=$size
  ours=$(build/windows/wine-run build/windows/bin/capture_bench.exe | tr -d '\r')
  echo "${ours%\}}, \"import_ms_median\": $(import_ms)}" >>"$out/capture.jsonl"
  end_wine_and_display
done
# Two 1920x1080 monitors on a server of their own, Wine without its virtual desktop: every
# screen beside the primary alone, and beside import of the whole X screen.
# shellcheck source=lib/two_monitors.sh
. scripts/lib/two_monitors.sh
if start_two_monitor_display "$out/two-monitors" 1920 1080; then
  trap 'wine_settings_back build/windows/wine-run; stop_two_monitor_display' EXIT
  wine_on_every_monitor build/windows/wine-run
  one=$(build/windows/wine-run build/windows/bin/capture_bench.exe "Pantalla completa" | tr -d '\r')
  all=$(build/windows/wine-run build/windows/bin/capture_bench.exe "Todas las pantallas" | tr -d '\r')
  one_ms=$(sed -n 's/.*"capture_ms_median": \([0-9.]*\).*/\1/p' <<<"$one")
  echo "${all%\}}, \"one_monitor_ms_median\": $one_ms, \"import_ms_median\": $(import_ms)}" >>"$out/capture.jsonl"
  wine_settings_back build/windows/wine-run
  stop_two_monitor_display
  trap stop_virtual_display EXIT
fi

echo "bench: rubber band over a 4K capture under Wine, beside a whole repaint" >&2
start_virtual_display 1920x1080x24
export KELVORA_VIRTUAL_DESKTOP=1920x1080
build/windows/wine-run build/windows/bin/band_bench.exe | tr -d '\r' | tee "$out/band.txt"
echo "bench: the editor's commands on a 4K selection under Wine" >&2
# The history's figures on a 4K page of text, as rendered above.
page=$(printf '%s\n' "${pages[@]}" | grep -m1 3840x2160 || true)
build/windows/wine-run build/windows/bin/editor_bench.exe ${page:+"$page"} |
  tr -d '\r' | tee "$out/editor.txt"
# What the disk's page cache alone takes for the editor's snapshot: the same 33 MB written
# to a new file beside the old one and renamed over it, natively, on the same disk.
/usr/bin/python3 - "$out" <<'PY' | tee -a "$out/editor.txt"
import os, statistics, sys, time
data = bytes(3840 * 2160 * 4 + 54)
path = os.path.join(sys.argv[1], "snapshot-floor.bmp")
times = []
for _ in range(7):
    start = time.perf_counter()
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
    times.append((time.perf_counter() - start) * 1000)
print("  the snapshot's bytes written and renamed natively (the page cache's floor): %.1f ms" % statistics.median(times))
PY
echo "bench: the editor's marks on a 4K picture under Wine: a drag, 50 drawn, a save with them" >&2
build/windows/wine-run build/windows/bin/marks_bench.exe | tr -d '\r' | tee "$out/marks.txt"
build/windows/wine-run build/windows/bin/marks_bench.exe ${page:+"$page"} | tr -d '\r' | tee -a "$out/marks.txt"
grep 'move to repainted band' "$out/band.txt" | sed 's/^ */  the rubber band over the preview, same run: /' | tee -a "$out/marks.txt"
end_wine_and_display
unset KELVORA_VIRTUAL_DESKTOP

echo "bench: the frozen screen over a 3840x2160 screen under Wine, beside the band's move" >&2
start_virtual_display 3840x2160x24
export KELVORA_VIRTUAL_DESKTOP=3840x2160
build/windows/wine-run build/windows/bin/frozen_bench.exe | tr -d '\r' | tee "$out/frozen.txt"
grep 'move to repainted band' "$out/band.txt" | sed 's/^ */  the rubber band over the preview, same run: /' | tee -a "$out/frozen.txt"
end_wine_and_display
unset KELVORA_VIRTUAL_DESKTOP

echo "bench: the capture sequence's tick at 1920x1080 and 3840x2160, and a soak" >&2
: >"$out/sequence.txt"
for size in 1920x1080 3840x2160; do
  start_virtual_display "${size}x24"
  export KELVORA_VIRTUAL_DESKTOP=$size
  build/windows/wine-run build/windows/bin/sequence_bench.exe 0 60 | tr -d '\r' | tee -a "$out/sequence.txt"
  end_wine_and_display
done
# The soak on a small screen, where the grab is quick enough for 10,000 ticks of each format.
start_virtual_display 640x480x24
export KELVORA_VIRTUAL_DESKTOP=640x480
build/windows/wine-run build/windows/bin/sequence_bench.exe 10000 0 | tr -d '\r' | tee -a "$out/sequence.txt"
end_wine_and_display
unset KELVORA_VIRTUAL_DESKTOP

echo "bench: the scrolling capture's stitcher" >&2
# One core, as the capture runs it: the time of one 1920 by 1080 grab added.
taskset -c 0 build/native-release/tests/bench/stitch_bench --benchmark_repetitions=5 --benchmark_min_time=0.5 \
  --benchmark_format=json >"$out/stitch.json"
/usr/bin/python3 -c '
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
for b in runs: print("stitcher: %.2f ms per 1920x1080 grab added (median of 5)" % (1000.0 / b["items_per_second"]))
' "$out/stitch.json" | tee -a "$out/summary-stitch.txt"

echo "bench: the recorder's encoders" >&2
# One core: one 1280 by 720 frame added, typed into or changed whole.
taskset -c 0 build/native-release/tests/bench/record_bench --benchmark_min_time=0.5 | tee "$out/record.txt"

echo "bench: recording a fixed clip beside ffmpeg's GIF" >&2
# A 10 s UI session at 15 fps encoded by our GIF and WebP and by ffmpeg's two passes, in
# alternating rounds: sizes, times, SSIM and the WebP read back exact, with their ratios.
/usr/bin/python3 tests/bench/clip_bench.py build/native-release/tests/bench/clip_bench "$out/clip" | tee "$out/clip.txt"

echo "bench: recording the clip to MP4 beside x264" >&2
# The same session at 30 fps, our MP4 beside ffmpeg's libx264 at -preset ultrafast -crf 28
# on the same cores, in alternating rounds: sizes, times, SSIM and PSNR, with their ratios.
/usr/bin/python3 tests/bench/video_bench.py build/native-release/tests/bench/clip_bench "$out/clip" | tee "$out/video.txt"

echo "bench: the scrolling capture under Wine beside bare scroll-and-grab steps" >&2
start_virtual_display 1920x1080x24
export KELVORA_VIRTUAL_DESKTOP=1920x1080
build/windows/wine-run build/windows/bin/scroll_bench.exe | tr -d '\r' | tee -a "$out/summary-stitch.txt"
end_wine_and_display
unset KELVORA_VIRTUAL_DESKTOP

echo "bench: a live recording of the whole screen under Wine beside ffmpeg's screen grab" >&2
# 1920 by 1080 at 30 frames a second for 60 s, the screen changing every frame: the ticks
# let go and frames dropped, the grab's time, memory in the first 5 s and at its peak.
# Then ffmpeg records the same animation from the X server into a GIF for the same time:
# the frames it kept of the ticks.
start_virtual_display 1920x1080x24
export KELVORA_VIRTUAL_DESKTOP=1920x1080
for format in gif webp mp4; do
  (cd build/bench && ../windows/wine-run ../windows/bin/record_live_bench.exe "$format" 60) | tr -d '\r' |
    tee -a "$out/record-live.jsonl"
done
build/windows/wine-run build/windows/bin/record_live_bench.exe --animate-only 66 &
animation=$!
sleep 3
ffmpeg -v error -stats -y -f x11grab -framerate 30 -video_size 1920x1080 -i "$DISPLAY" -t 60 "$out/peer-live.gif" 2>&1 |
  tr '\r' '\n' | tail -1 | tee -a "$out/record-live.txt"
wait "$animation"
echo "peer frames in the GIF: $(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
  -of csv=p=0 "$out/peer-live.gif") of 1800 ticks" | tee -a "$out/record-live.txt"
end_wine_and_display
# The video on a screen of 3840 by 2160: what it keeps of the ticks there.
start_virtual_display 3840x2160x24
export KELVORA_VIRTUAL_DESKTOP=3840x2160
(cd build/bench && ../windows/wine-run ../windows/bin/record_live_bench.exe mp4 60 3840x2160) | tr -d '\r' |
  tee -a "$out/record-live.jsonl"
end_wine_and_display
unset KELVORA_VIRTUAL_DESKTOP

echo "bench: end to end" >&2
/usr/bin/python3 tests/bench/end_to_end.py build/native-release/tools/kvimg "$out/end-to-end" "${pictures[@]}" \
  >"$out/end-to-end.json"

/usr/bin/python3 tests/bench/compare.py --ours "$out"/imaging-[1-6].json "$out"/imaging-pages-[1-6].json \
  --pillow "$out"/pillow-[1-6].json "$out"/pillow-pages-[1-6].json \
  --windows "$out/windows-jpeg.json" --e2e "$out/end-to-end.json" --capture "$out/capture.jsonl" \
  | tee "$out/summary.txt"
