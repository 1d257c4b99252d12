#!/usr/bin/python3
"""Writes deterministic screen-like pictures (24-bit BMP) for benchmarks: a wallpaper
gradient, text windows, a dark code editor, buttons and a photo-like region.
usage: make_screens.py <out-dir> [WxH ...]   (default 1920x1080 3840x2160)"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw


def screen(w, h):
    rnd = random.Random(w * 7919 + h)
    img = Image.new("RGB", (w, h))
    px = img.load()
    d = ImageDraw.Draw(img)
    # Wallpaper gradient.
    for y in range(h):
        d.line([(0, y), (w, y)], fill=(20 + 60 * y // h, 60 + 80 * y // h, 120 + 100 * y // h))
    s = w / 1920
    # Photo-like region: smooth waves with noise.
    x0, y0, pw, ph = int(1200 * s), int(80 * s), int(640 * s), int(420 * s)
    for y in range(ph):
        for x in range(pw):
            v = math.sin(x / 37.0) * math.cos(y / 23.0)
            n = rnd.randint(-12, 12)
            px[x0 + x, y0 + y] = (max(0, min(255, int(128 + 90 * v) + n)),
                                  max(0, min(255, int(110 + 60 * math.sin((x + y) / 50.0)) + n)),
                                  max(0, min(255, int(90 + 70 * v * v) + n)))
    # Text windows.
    for k in range(3):
        wx, wy = int((60 + 300 * k) * s), int((60 + 200 * k) * s)
        ww, wh = int(900 * s), int(520 * s)
        d.rectangle([wx, wy, wx + ww, wy + wh], fill=(250, 250, 250), outline=(90, 90, 90))
        d.rectangle([wx, wy, wx + ww, wy + int(28 * s)], fill=(0, 90, 180))
        for line in range(int(40 * s)):
            ty = wy + int(40 * s) + line * 12
            if ty > wy + wh - 10:
                break
            d.text((wx + 10, ty), "".join(rnd.choice("abcdefghij klmnop qrstuv wxyz") for _ in range(90)),
                   fill=(20, 20, 20))
    # Dark code editor.
    ex, ey, ew, eh = int(400 * s), int(600 * s), int(1100 * s), int(440 * s)
    d.rectangle([ex, ey, ex + ew, ey + eh], fill=(30, 30, 36))
    colours = [(220, 220, 170), (86, 156, 214), (206, 145, 120), (106, 153, 85), (197, 134, 192)]
    for line in range(eh // 14):
        d.text((ex + 40, ey + 6 + line * 14), "".join(rnd.choice("(){};=+ abcxyz_0123") for _ in range(70)),
               fill=rnd.choice(colours))
    # Buttons.
    for b in range(12):
        bx, by = int((100 + 140 * b) * s), int(1010 * s)
        d.rectangle([bx, by, bx + int(120 * s), by + int(40 * s)], fill=(225, 225, 225), outline=(120, 120, 120))
        d.text((bx + 20, by + 12), "Boton %d" % b, fill=(0, 0, 0))
    return img


def main():
    out = sys.argv[1]
    sizes = sys.argv[2:] or ["1920x1080", "3840x2160"]
    os.makedirs(out, exist_ok=True)
    for size in sizes:
        w, h = map(int, size.split("x"))
        path = os.path.join(out, "screen-%s.bmp" % size)
        if not os.path.exists(path):
            screen(w, h).save(path)
        print(path)


if __name__ == "__main__":
    main()
