#!/usr/bin/env python3
"""Draws the program icon (app/kelvora.ico): a screen with a capture frame and a red
shutter dot. Run by hand when the design changes; the .ico is kept in the tree."""
import sys
from PIL import Image, ImageDraw


def draw(size):
    s = size / 64.0
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # Monitor body and stand.
    d.rounded_rectangle([2 * s, 6 * s, 62 * s, 48 * s], radius=5 * s, fill=(32, 56, 96, 255))
    d.rounded_rectangle([6 * s, 10 * s, 58 * s, 44 * s], radius=2 * s, fill=(70, 150, 220, 255))
    d.rectangle([26 * s, 48 * s, 38 * s, 54 * s], fill=(32, 56, 96, 255))
    d.rounded_rectangle([16 * s, 54 * s, 48 * s, 60 * s], radius=2 * s, fill=(32, 56, 96, 255))
    # Capture frame corners.
    w = max(1, round(3 * s))
    for (x, y, dx, dy) in [(14, 16, 1, 1), (50, 16, -1, 1), (14, 38, 1, -1), (50, 38, -1, -1)]:
        d.line([(x * s, y * s), ((x + 8 * dx) * s, y * s)], fill=(255, 255, 255, 255), width=w)
        d.line([(x * s, y * s), (x * s, (y + 6 * dy) * s)], fill=(255, 255, 255, 255), width=w)
    d.ellipse([28 * s, 23 * s, 36 * s, 31 * s], fill=(230, 50, 50, 255))
    return img


def main(out):
    # Every size the system asks for from 100 % to 250 % display scaling (small and large).
    sizes = [16, 20, 24, 32, 40, 48, 64, 80, 96, 256]
    big = draw(256)
    big.save(out, format="ICO", sizes=[(n, n) for n in sizes],
             append_images=[draw(n) for n in sizes if n != 256])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "app/kelvora.ico")
