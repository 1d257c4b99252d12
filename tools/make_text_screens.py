#!/usr/bin/python3
"""Renders pages of the system's own HTML documentation (text with a sidebar, links and
coloured headings: what a screenshot of a reader's screen holds) with headless Chromium,
at 1920x1080 and at 3840x2160 (the same pages at twice the scale, as a 4K screen shows
them), and writes them as 24-bit BMP. Prints the paths.
usage: make_text_screens.py <out-dir>"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

PAGES = [
    "/usr/share/doc/libspng-dev/site/decode/index.html",
    "/usr/share/doc/libspng-dev/site/context/index.html",
    "/usr/share/doc/libspng-dev/site/migrate-libpng/index.html",
]
SIZES = [(1920, 1080, 1), (3840, 2160, 2)]


def render(page, width, height, scale, out_png):
    subprocess.run(["/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--force-device-scale-factor=%d" % scale,
                    "--window-size=%d,%d" % (width // scale, height // scale),
                    "--screenshot=" + out_png, "file://" + page],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for n, page in enumerate(p for p in PAGES if os.path.exists(p)):
            for width, height, scale in SIZES:
                path = os.path.join(out, "text%d-%dx%d.bmp" % (n + 1, width, height))
                if not os.path.exists(path):
                    shot = os.path.join(tmp, "shot.png")
                    render(page, width, height, scale, shot)
                    Image.open(shot).convert("RGB").resize((width, height)).save(path)
                print(path)


if __name__ == "__main__":
    main()
