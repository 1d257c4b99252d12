#!/usr/bin/python3
"""Times Pillow on the same operations and pictures as imaging_bench, inside Python.
Prints JSON: {"<op>/<picture>": [milliseconds of each run]}.
usage: pillow_bench.py [--only <op prefix>] <bmp>..."""
import io
import json
import os
import sys
import time

from PIL import Image, ImageChops


def times_ms(fn, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        fn()
        times.append((time.perf_counter() - start) * 1000.0)
    return times


def bench(path, only):
    img = Image.open(path)
    img.load()
    size = os.path.splitext(os.path.basename(path))[0]  # as imaging_bench names it
    bmp = io.BytesIO()
    img.save(bmp, "BMP")
    jpeg = io.BytesIO()
    img.save(jpeg, "JPEG", quality=90)
    png = io.BytesIO()
    img.save(png, "PNG")
    web = Image.new("P", (1, 1))
    web.putpalette([v for r in range(6) for g in range(6) for b in range(6) for v in (51 * r, 51 * g, 51 * b)])

    def reread(data):
        im = Image.open(io.BytesIO(data))
        im.load()

    ops = {
        "bmp_write": lambda: img.save(io.BytesIO(), "BMP"),
        "bmp_read": lambda: reread(bmp.getvalue()),
        "jpeg_encode": lambda: img.save(io.BytesIO(), "JPEG", quality=90),
        "jpeg_decode": lambda: reread(jpeg.getvalue()),
        "png_encode": lambda: img.save(io.BytesIO(), "PNG"),
        "png_decode": lambda: reread(png.getvalue()),
        "negative": lambda: ImageChops.invert(img),
        "grey": lambda: img.convert("L"),
        "mirror": lambda: img.transpose(Image.Transpose.FLIP_LEFT_RIGHT),
        "flip": lambda: img.transpose(Image.Transpose.FLIP_TOP_BOTTOM),
        "rotate_left": lambda: img.transpose(Image.Transpose.ROTATE_90),
        "rotate_right": lambda: img.transpose(Image.Transpose.ROTATE_270),
        "bw": lambda: img.convert("1", dither=Image.Dither.NONE),
        "256": lambda: img.quantize(palette=web, dither=Image.Dither.NONE),
        "rotate_35": lambda: img.rotate(35),
    }
    results = {"%s/%s" % (name, size): times_ms(fn) for name, fn in ops.items() if name.startswith(only)}
    # Not a time: the size of Pillow's default PNG (level 6), beside ours.
    results["png_bytes/" + size] = [png.getbuffer().nbytes]
    return results


def main():
    args = sys.argv[1:]
    only = ""
    if args[:1] == ["--only"]:
        only, args = args[1], args[2:]
    results = {}
    for path in args:
        results.update(bench(path, only))
    json.dump(results, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
