#!/usr/bin/python3
"""The recorder's GIF and WebP on a fixed 10 s clip of a UI session (tools/make_ui_clip.py),
beside ffmpeg's two-pass GIF (palettegen over the whole clip, then paletteuse) on the
same raw frames, in the same run. Our encode is timed in-process with the frames in
memory (clip_bench); ffmpeg's two passes by wall time. The rounds alternate ours and
theirs, and the medians are compared. The GIFs' quality is ffmpeg's SSIM against the
source frames; the WebP is read back with Pillow, composited frame by frame, and compared
with the source pixel for pixel. Prints the figures and the ratios; asserts nothing, but
stops when a GIF does not decode to one frame per source frame, since its SSIM would
compare the wrong frames.
usage: clip_bench.py <clip_bench> <out-dir> [rounds]"""
import json
import os
import re
import statistics
import subprocess
import sys
import time

from PIL import Image

W, H, FPS, FRAMES = 1280, 720, 15, 150
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAKER = os.path.join(TOP, "tools", "make_ui_clip.py")
FFMPEG = "/usr/bin/ffmpeg"
RAW = ["-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % (W, H), "-r", str(FPS)]


def ffmpeg(*args):
    return subprocess.run([FFMPEG, "-hide_banner", "-nostdin", "-nostats", "-y", *args], check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def make_clip(path):
    # The clip is deterministic: made again only when its maker changed.
    if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(MAKER):
        subprocess.run(["/usr/bin/python3", MAKER, path], check=True)


def theirs_ms(clip, out):
    start = time.perf_counter()
    ffmpeg("-v", "error", *RAW, "-i", clip, "-vf", "palettegen=stats_mode=full", os.path.join(out, "palette.png"))
    ffmpeg("-v", "error", *RAW, "-i", clip, "-i", os.path.join(out, "palette.png"),
           "-lavfi", "paletteuse=dither=sierra2_4a", os.path.join(out, "ffmpeg.gif"))
    return (time.perf_counter() - start) * 1000


def frames_at_clip_rate(gif):
    # Our GIF lengthens a frame's delay for the identical ones after it: sampled at the
    # clip's rate it must give back one frame per source frame.
    lines = ffmpeg("-v", "error", "-i", gif, "-vf", "fps=%d" % FPS, "-f", "framemd5", "-").stdout.splitlines()
    return sum(1 for line in lines if line and not line.startswith("#"))


def ssim(gif, clip):
    # In RGB planes, so that no conversion to YUV weighs the channels.
    err = ffmpeg("-i", gif, *RAW, "-i", clip, "-lavfi",
                 "[0:v]fps=%d,format=gbrp[a];[1:v]format=gbrp[b];[a][b]ssim=shortest=1" % FPS,
                 "-f", "null", "-").stderr
    return float(re.search(r"SSIM .*All:([0-9.]+)", err).group(1))


def webp_exact(webp, clip):
    """(exact, frames that differ, first that differs, frames in the file)."""
    size = W * H * 3
    shown = []  # (start ms, end ms, RGB bytes) of each frame as a reader composites it
    with Image.open(webp) as im:
        for n in range(im.n_frames):
            im.seek(n)
            im.load()
            rgba = im.convert("RGBA")
            start, duration = im.info["timestamp"], im.info["duration"]
            opaque = rgba.getextrema()[3] == (255, 255)
            shown.append((start, start + duration, rgba.convert("RGB").tobytes() if opaque else None))
    differ, first = 0, None
    with open(clip, "rb") as f:
        for i in range(FRAMES):
            source = f.read(size)
            ms = i * 1000 // FPS
            frame = next((pixels for start, end, pixels in shown if start <= ms < end), None)
            if frame != source:
                differ += 1
                first = i if first is None else first
    ends_at = shown[-1][1] if shown else 0
    return differ == 0 and ends_at == FRAMES * 1000 // FPS, differ, first, len(shown)


def main():
    ours_bin, out = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    os.makedirs(out, exist_ok=True)
    clip = os.path.join(out, "ui.rgb")
    make_clip(clip)

    ours, theirs = [], []
    for _ in range(rounds):
        run = subprocess.run([ours_bin, clip, str(W), str(H), str(FPS), out, "3"], check=True,
                             stdout=subprocess.PIPE, text=True)
        ours.append(json.loads(run.stdout))
        theirs.append(theirs_ms(clip, out))

    ours_gif, their_gif, webp = (os.path.join(out, n) for n in ("ours.gif", "ffmpeg.gif", "ours.webp"))
    for gif in (ours_gif, their_gif):
        n = frames_at_clip_rate(gif)
        if n != FRAMES:
            sys.exit("%s: %d frames at %d fps, not %d: its SSIM would not line up" % (gif, n, FPS, FRAMES))
    exact, differ, first, webp_frames = webp_exact(webp, clip)

    fig = {
        "frames": FRAMES, "rounds": rounds,
        "ours_gif_ms": statistics.median(r["gif_ms_median"] for r in ours),
        "ours_webp_ms": statistics.median(r["webp_ms_median"] for r in ours),
        "ffmpeg_two_passes_ms": statistics.median(theirs),
        "ours_gif_bytes": os.path.getsize(ours_gif), "ffmpeg_gif_bytes": os.path.getsize(their_gif),
        "ours_webp_bytes": os.path.getsize(webp),
        "ours_gif_frames": ours[-1]["gif_frames"], "ours_webp_frames": webp_frames,
        "ours_gif_ssim": ssim(ours_gif, clip), "ffmpeg_gif_ssim": ssim(their_gif, clip),
        "webp_exact": exact, "webp_frames_differing": differ,
    }
    with open(os.path.join(out, "clip.json"), "w") as f:
        json.dump(fig, f, indent=1)

    def line(what, value, target):
        print("  %-52s %s   (target %s)" % (what, value, target))

    print("clip: %d frames of %dx%d at %d fps, %d alternating rounds, medians" % (FRAMES, W, H, FPS, rounds))
    print("  ours: GIF %d bytes in %.1f ms (%d frames), WebP %d bytes in %.1f ms (%d frames)" % (
        fig["ours_gif_bytes"], fig["ours_gif_ms"], fig["ours_gif_frames"], fig["ours_webp_bytes"],
        fig["ours_webp_ms"], webp_frames))
    print("  ffmpeg: GIF %d bytes, palettegen + paletteuse %.1f ms" % (fig["ffmpeg_gif_bytes"],
                                                                       fig["ffmpeg_two_passes_ms"]))
    line("GIF size, ours / ffmpeg's:", "%.3f" % (fig["ours_gif_bytes"] / fig["ffmpeg_gif_bytes"]), "<= 0.25")
    line("GIF SSIM, ours vs ffmpeg's:", "%.6f vs %.6f" % (fig["ours_gif_ssim"], fig["ffmpeg_gif_ssim"]),
         "ours >= theirs")
    line("GIF encode time, ours / ffmpeg's two passes:",
         "%.3f" % (fig["ours_gif_ms"] / fig["ffmpeg_two_passes_ms"]), "<= 0.25")
    line("WebP exact:", "yes" if exact else "no (%d frames differ, the first at %s)" % (differ, first), "yes")
    line("WebP size / our GIF size:", "%.3f" % (fig["ours_webp_bytes"] / fig["ours_gif_bytes"]), "<= 1")


if __name__ == "__main__":
    main()
