#!/usr/bin/python3
"""The kvimg driver as a process beside vips and ImageMagick's convert as processes, on
the same files, for the operations they share. Medians of wall time in ms, as JSON:
{"<op>/<W>x<H>": {"kvimg": ms, "vips": ms, "convert": ms}}.
usage: end_to_end.py <kvimg> <work folder> <bmp>...

Every tool reads and writes the same kinds of file. JPEG is written at quality 90 with
4:2:0 chroma (both peers default to 4:4:4 at that quality). vips reads and writes BMP
through its ImageMagick loader. vips' grey and turn are its own kinds (luminance,
interpolated onto a larger canvas), as are convert's; the work is comparable, the
pixels are not."""
import json
import os
import statistics
import subprocess
import sys
import time

CONVERT = "/usr/bin/convert"
VIPS = "/usr/bin/vips"


def median_ms(cmd, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)


def operations(kvimg, bmp, jpg, out):
    o_bmp, o_jpg, o_ppm = out + ".bmp", out + ".jpg", out + ".ppm"
    return {
        "jpeg_encode": {"kvimg": [kvimg, bmp, "none", o_jpg],
                        "vips": [VIPS, "jpegsave", bmp, o_jpg, "--Q", "90", "--subsample-mode", "on"],
                        "convert": [CONVERT, bmp, "-quality", "90", "-sampling-factor", "2x2", o_jpg]},
        "jpeg_decode": {"kvimg": [kvimg, jpg, "none", o_ppm],
                        "vips": [VIPS, "copy", jpg, o_ppm],
                        "convert": [CONVERT, jpg, o_ppm]},
        "negative": {"kvimg": [kvimg, bmp, "negative", o_bmp],
                     "vips": [VIPS, "invert", bmp, o_bmp],
                     "convert": [CONVERT, bmp, "-negate", o_bmp]},
        "grey": {"kvimg": [kvimg, bmp, "grey", o_bmp],
                 "vips": [VIPS, "colourspace", bmp, o_bmp, "b-w"],
                 "convert": [CONVERT, bmp, "-colorspace", "Gray", o_bmp]},
        "mirror": {"kvimg": [kvimg, bmp, "mirror", o_bmp],
                   "vips": [VIPS, "flip", bmp, o_bmp, "horizontal"],
                   "convert": [CONVERT, bmp, "-flop", o_bmp]},
        "flip": {"kvimg": [kvimg, bmp, "flip", o_bmp],
                 "vips": [VIPS, "flip", bmp, o_bmp, "vertical"],
                 "convert": [CONVERT, bmp, "-flip", o_bmp]},
        "rotate_left": {"kvimg": [kvimg, bmp, "left", o_bmp],
                        "vips": [VIPS, "rot", bmp, o_bmp, "d270"],
                        "convert": [CONVERT, bmp, "-rotate", "-90", o_bmp]},
        "rotate_35": {"kvimg": [kvimg, bmp, "rotate:35", o_bmp],
                      "vips": [VIPS, "rotate", bmp, o_bmp, "325"],
                      "convert": [CONVERT, bmp, "-rotate", "-35", o_bmp]},
        "bw": {"kvimg": [kvimg, bmp, "bw", o_bmp],
               "convert": [CONVERT, bmp, "-threshold", "50%", "-type", "bilevel", o_bmp]},
    }


def main():
    kvimg, work, pictures = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(work, exist_ok=True)
    results = {}
    for bmp in pictures:
        name = os.path.splitext(os.path.basename(bmp))[0]
        size = name.split("-")[-1]
        jpg = os.path.join(work, name + ".jpg")
        subprocess.run([kvimg, bmp, "none", jpg], check=True, stdout=subprocess.DEVNULL)
        runs = 5 if size.startswith("3840") else 9
        for op, tools in operations(kvimg, bmp, jpg, os.path.join(work, "out")).items():
            results["%s/%s" % (op, size)] = {tool: median_ms(cmd, runs) for tool, cmd in tools.items()}
    json.dump(results, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
