#!/usr/bin/env python3
"""Checks that the committed pictures are what scripts/make-pictures.sh renders from their SVGs.

    python3 scripts/check-pictures.py

Renders every picture into a temporary folder and compares it with content/images/ and the app
icons in packaging/:
- the same set of files: every SVG has its PNGs committed and no PNG is left without its SVG;
- with the renderer version the pictures were made with (RENDERER below), the same pixels;
- with another version, which may place glyph edges a little differently, the same size and at
  most 0.5% of the pixels differing by more than 24 (of 255) in any channel.
Standard library only (zlib and struct decode the PNGs). Exits 1 on any difference.
"""

import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

RENDERER = "2.54.7"  # rsvg-convert of Debian 12 (librsvg2-bin 2.54.7+dfsg-1~deb12u2)
CHANNEL_TOLERANCE = 24
PIXEL_SHARE = 0.005
APP_ICONS = ("exam-practice.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png")


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at = 8
    while at + 8 <= len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def header_and_rows(data):
    """The IHDR fields and the decompressed, still filtered, image data."""
    header, idat = None, []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    if header is None:
        raise ValueError("no IHDR chunk")
    return header, zlib.decompress(b"".join(idat))


CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type -> samples per pixel


def decode(data):
    """(width, height, channels, pixels) of an 8-bit, non-interlaced PNG without a palette."""
    (width, height, depth, colour, _, _, interlace), raw = header_and_rows(data)
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise ValueError("unsupported PNG kind (depth %d, colour %d, interlace %d)" %
                         (depth, colour, interlace))
    bpp = CHANNELS[colour]
    stride = width * bpp
    pixels = bytearray(stride * height)
    previous = bytearray(stride)
    at = 0
    for y in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = previous[x]
                c = previous[x - bpp] if x >= bpp else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError("bad filter type %d" % kind)
        pixels[y * stride:(y + 1) * stride] = line
        previous = line
    return width, height, bpp, pixels


def differing_share(made, kept):
    """The share of pixels that differ by more than the tolerance; None when sizes differ."""
    w1, h1, c1, p1 = decode(made)
    w2, h2, c2, p2 = decode(kept)
    if (w1, h1, c1) != (w2, h2, c2):
        return None
    off = 0
    for i in range(0, len(p1), c1):
        if any(abs(p1[i + k] - p2[i + k]) > CHANNEL_TOLERANCE for k in range(c1)):
            off += 1
    return off / (w1 * h1)


def same_pixels(made, kept):
    if made == kept:
        return True
    (h1, r1), (h2, r2) = header_and_rows(made), header_and_rows(kept)
    if h1 == h2 and r1 == r2:
        return True
    return decode(made) == decode(kept)


def renderer_version():
    out = subprocess.run(["rsvg-convert", "--version"], capture_output=True, text=True,
                         check=True).stdout
    return out.split()[-1] if out.split() else ""


def compare(made_dir, kept_dir, names, exact, problems):
    for name in names:
        made, kept = made_dir / name, kept_dir / name
        shown = kept.relative_to(ROOT)
        if not kept.is_file():
            problems.append("%s: missing; run scripts/make-pictures.sh and commit it" % shown)
            continue
        if exact:
            if not same_pixels(made.read_bytes(), kept.read_bytes()):
                problems.append("%s: differs from its SVG's rendering" % shown)
            continue
        share = differing_share(made.read_bytes(), kept.read_bytes())
        if share is None:
            problems.append("%s: size differs from its SVG's rendering" % shown)
        elif share > PIXEL_SHARE:
            problems.append("%s: %.2f%% of the pixels differ from its SVG's rendering" %
                            (shown, share * 100))


ROOT = Path(__file__).resolve().parent.parent


def main():
    if shutil.which("rsvg-convert") is None:
        print("check-pictures: rsvg-convert not found: run scripts/install-deps.sh "
              "(package librsvg2-bin)")
        return 1
    version = renderer_version()
    exact = version == RENDERER
    if not exact:
        print("check-pictures: rsvg-convert %s, pictures made with %s: comparing with a "
              "tolerance" % (version, RENDERER))
    problems = []
    with tempfile.TemporaryDirectory() as work:
        out = Path(work)
        subprocess.run(["bash", str(ROOT / "scripts" / "make-pictures.sh"), str(out)], check=True,
                       stdout=subprocess.DEVNULL)
        made = sorted(p.name for p in (out / "images").glob("*.png"))
        kept_images = ROOT / "content" / "images"
        compare(out / "images", kept_images, made, exact, problems)
        for stray in sorted(set(p.name for p in kept_images.glob("*.png")) - set(made)):
            problems.append("content/images/%s: no SVG in content/images/src makes it" % stray)
        compare(out / "packaging", ROOT / "packaging", APP_ICONS, exact, problems)
        count = len(made) + len(APP_ICONS)
    for problem in problems:
        print("check-pictures: " + problem)
    if problems:
        return 1
    print("check-pictures: ok: %d pictures match their SVG sources" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
