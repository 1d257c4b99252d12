"""Reads a recording back with an independent reader, for the recording tests under Wine.

A GIF or an MP4 is read by ffmpeg (its frames as they compose, at their own times), a
WebP by Pillow (ffmpeg here reads no animated WebP). Writes frames.raw (RGB, frame after
frame) and times.txt (each frame's start in milliseconds) into the output folder; for an
MP4 also planes.raw, its pictures as the stream holds them (4:2:0 planes, frame after
frame).

    read_recording.py FILE OUTDIR
"""
import os
import subprocess
import sys


def read_gif(path, out):
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", path, "-fps_mode", "passthrough", "-pix_fmt", "rgb24",
                    "-f", "rawvideo", os.path.join(out, "frames.raw")], check=True)
    if path.lower().endswith(".mp4"):
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", path, "-fps_mode", "passthrough", "-pix_fmt", "yuv420p",
                        "-f", "rawvideo", os.path.join(out, "planes.raw")], check=True)
    times = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "frame=pts_time",
                            "-of", "csv=p=0", path], check=True, capture_output=True, text=True).stdout.split()
    return [round(float(t) * 1000) for t in times]


def read_webp(path, out):
    from PIL import Image
    times, at = [], 0
    with Image.open(path) as image, open(os.path.join(out, "frames.raw"), "wb") as frames:
        for i in range(image.n_frames):
            image.seek(i)
            frames.write(image.convert("RGB").tobytes())
            times.append(at)
            at += image.info["duration"]
    return times


def main():
    path, out = sys.argv[1], sys.argv[2]
    times = read_webp(path, out) if path.lower().endswith(".webp") else read_gif(path, out)
    with open(os.path.join(out, "times.txt"), "w") as f:
        f.write("\n".join(str(t) for t in times) + "\n")


if __name__ == "__main__":
    main()
