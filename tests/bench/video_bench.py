#!/usr/bin/python3
"""The recorder's MP4 on the fixed 10 s clip of a UI session (tools/make_ui_clip.py), taken
at 30 fps, beside Debian's ffmpeg encoding the same raw frames with libx264 at
`-preset ultrafast -crf 28`, in the same run. Our encode is timed in-process with the
frames in memory (clip_bench mp4), theirs by wall time, and again less the wall time of
ffmpeg only reading the same frames (its start, the file, nothing encoded), which is the
closer comparison; the rounds alternate, and the medians are compared. Quality is ffmpeg's SSIM and PSNR of each file against the source
frames, in RGB planes, with ours (which codes a still frame once) taken at the clip's rate
again. Prints the figures and the ratios; asserts nothing, but stops where a file does
not give one picture per source frame, since its SSIM would compare the wrong frames.
usage: video_bench.py <clip_bench> <out-dir> [rounds]"""
import json
import os
import re
import statistics
import subprocess
import sys
import time

W, H, FPS, FRAMES = 1280, 720, 30, 300
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAKER = os.path.join(TOP, "tools", "make_ui_clip.py")
FFMPEG = "/usr/bin/ffmpeg"
RAW = ["-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % (W, H), "-r", str(FPS)]


def ffmpeg(*args):
    return subprocess.run([FFMPEG, "-hide_banner", "-nostdin", "-nostats", "-y", *args], check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def make_clip(path):
    if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(MAKER):
        subprocess.run(["/usr/bin/python3", MAKER, path, str(FPS)], check=True)


def theirs_ms(clip, out):
    start = time.perf_counter()
    ffmpeg("-v", "error", *RAW, "-i", clip, "-c:v", "libx264", "-preset", "ultrafast", "-crf", "28",
           "-pix_fmt", "yuv420p", os.path.join(out, "x264.mp4"))
    return (time.perf_counter() - start) * 1000


def reading_ms(clip):
    start = time.perf_counter()
    ffmpeg("-v", "error", *RAW, "-i", clip, "-f", "null", "-")
    return (time.perf_counter() - start) * 1000


def compare(video, clip):
    """(frames at the clip's rate, SSIM, PSNR) against the source, in RGB planes."""
    lines = ffmpeg("-v", "error", "-i", video, "-vf", "fps=%d" % FPS, "-f", "framemd5", "-").stdout.splitlines()
    frames = sum(1 for line in lines if line and not line.startswith("#"))
    err = ffmpeg("-i", video, *RAW, "-i", clip, "-lavfi",
                 "[0:v]fps=%d,format=gbrp,split[a1][a2];[1:v]format=gbrp,split[b1][b2];"
                 "[a1][b1]ssim=shortest=1;[a2][b2]psnr=shortest=1" % FPS, "-f", "null", "-").stderr
    ssim = float(re.search(r"SSIM .*All:([0-9.]+)", err).group(1))
    psnr = float(re.search(r"PSNR .*average:([0-9.]+)", err).group(1))
    return frames, ssim, psnr


def main():
    ours_bin, out = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    os.makedirs(out, exist_ok=True)
    clip = os.path.join(out, "ui30.rgb")
    make_clip(clip)

    ours, theirs, reading = [], [], []
    for _ in range(rounds):
        run = subprocess.run([ours_bin, clip, str(W), str(H), str(FPS), out, "3", "mp4"], check=True,
                             stdout=subprocess.PIPE, text=True)
        ours.append(json.loads(run.stdout))
        theirs.append(theirs_ms(clip, out))
        reading.append(reading_ms(clip))

    mine, x264 = os.path.join(out, "ours.mp4"), os.path.join(out, "x264.mp4")
    fig = {"frames": FRAMES, "rounds": rounds, "qp": ours[-1]["qp"],
           "ours_ms": statistics.median(r["mp4_ms_median"] for r in ours), "x264_ms": statistics.median(theirs),
           "reading_ms": statistics.median(reading),
           "ours_bytes": os.path.getsize(mine), "x264_bytes": os.path.getsize(x264),
           "ours_pictures": ours[-1]["mp4_frames"]}
    for name, path in (("ours", mine), ("x264", x264)):
        n, fig[name + "_ssim"], fig[name + "_psnr"] = compare(path, clip)
        if n != FRAMES:
            sys.exit("%s: %d frames at %d fps, not %d: its SSIM would not line up" % (path, n, FPS, FRAMES))
    with open(os.path.join(out, "video.json"), "w") as f:
        json.dump(fig, f, indent=1)

    def line(what, value, target):
        print("  %-52s %s   (target %s)" % (what, value, target))

    print("video: %d frames of %dx%d at %d fps, %d alternating rounds, medians" % (FRAMES, W, H, FPS, rounds))
    print("  ours (QP %d): %d bytes in %.1f ms, %d pictures coded; SSIM %.6f, PSNR %.2f dB" % (
        fig["qp"], fig["ours_bytes"], fig["ours_ms"], fig["ours_pictures"], fig["ours_ssim"], fig["ours_psnr"]))
    print("  x264 ultrafast crf 28: %d bytes in %.1f ms (%.1f ms of it only reading); SSIM %.6f, PSNR %.2f dB" % (
        fig["x264_bytes"], fig["x264_ms"], fig["reading_ms"], fig["x264_ssim"], fig["x264_psnr"]))
    line("size, ours / x264's:", "%.3f" % (fig["ours_bytes"] / fig["x264_bytes"]), "<= 1.0")
    line("SSIM, ours vs x264's:", "%.6f vs %.6f" % (fig["ours_ssim"], fig["x264_ssim"]), "ours >= theirs")
    line("encode time, ours / x264's:", "%.3f" % (fig["ours_ms"] / fig["x264_ms"]), "<= 1.0")
    line("encode time, ours / x264's less its reading:",
         "%.3f" % (fig["ours_ms"] / max(fig["x264_ms"] - fig["reading_ms"], 1)), "<= 1.0")


if __name__ == "__main__":
    main()
