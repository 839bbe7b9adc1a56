#!/usr/bin/env python3
"""Draws the web app's home-screen icons (192 and 512 px) with the picture script's canvas.

    python3 scripts/make-web-icons.py OUT_DIR

Same bytes on every run: a ticked answer box on the app's blue.
"""

import importlib.util
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
spec = importlib.util.spec_from_file_location("pictures", HERE / "make-pictures.py")
pictures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pictures)

BLUE = (31, 58, 95)
WHITE = (255, 255, 255)
GREEN = (46, 139, 87)


def icon(size):
    canvas = pictures.Canvas(size, size, background=BLUE)
    unit = size / 16
    box = round(unit * 10)
    left = round(unit * 3)
    canvas.fill(left, left, box, box, WHITE)
    thick = max(2, round(unit * 1.2))
    canvas.line(round(unit * 5), round(unit * 8), round(unit * 7.2), round(unit * 10.5), GREEN, thick)
    canvas.line(round(unit * 7.2), round(unit * 10.5), round(unit * 11.5), round(unit * 5), GREEN, thick)
    return canvas.png_bytes()


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "icons")
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(icon(size))


if __name__ == "__main__":
    main()
