#!/usr/bin/env python3
"""Turns the copied site folder into what the page loads (called by scripts/web-build.sh).

    python3 scripts/web-site.py SITE CONTENT WASM FONT

- The content package: every text file in one bundle (assets/content.HASH.json, path -> text);
  every picture under its own name (assets/images/NAME.HASH.png) with its pixel size in the
  asset map, fetched when a page shows it. content/images/src (the pictures' sources) is left out.
- The font: DejaVu Sans cut down to the characters of the package's text plus Basic Latin,
  Latin-1 and common punctuation (woff2), and the whole font (woff2) for every other character.
- The wasm under its content hash.
- assets.json: the asset map, also written into index.html so the page needs no request for it.
- .br and .gz beside every compressible file, when smaller.
- sw.js with the version and the lists of what the offline copy holds.
- the layout's canvas height in the asset map, read from the C++ headers (web-shared.py).
Files named by their content hash never change, so the server may let browsers keep them.
"""

import gzip
import hashlib
import importlib.util
import json
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

import brotli
from fontTools.ttLib import TTFont

PICTURE = re.compile(r"\.(png|jpg|jpeg)$", re.IGNORECASE)
LATER_MODULES = ("vendor/fflate.js",)  # imported after the first frame (backups)
COMPRESSIBLE = {".html", ".js", ".json", ".wasm", ".webmanifest", ".txt", ".svg", ".css", ".ttf"}
# Always in the font besides the package's characters: Basic Latin, Latin-1, general
# punctuation, the euro sign, the trade mark sign, arrows and the replacement character.
BASE_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x20AC, 0x20AC), (0x2122, 0x2122),
               (0x2190, 0x2195), (0xFFFD, 0xFFFD)]


def shared_values():
    """The constants the page shares with the C++ code (scripts/web-shared.py)."""
    spec = importlib.util.spec_from_file_location("web_shared", Path(__file__).with_name("web-shared.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.shared_values()


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def hashed_name(name, data):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{digest(data)}.{ext}" if dot else f"{name}.{digest(data)}"


def picture_size(data, name):
    """(width, height) from a PNG header or a JPEG frame header."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        at = 2
        while at + 9 < len(data):
            if data[at] != 0xFF:
                break
            marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
            if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
                height, width = struct.unpack(">HH", data[at + 5:at + 9])
                return width, height
            at += 2 + length
    raise SystemExit(f"web-site: {name}: not a PNG or JPEG picture")


def ranges_of(codes):
    out, codes = [], sorted(codes)
    for c in codes:
        if out and out[-1][1] == c - 1:
            out[-1][1] = c
        else:
            out.append([c, c])
    return out


def css_ranges(ranges):
    return ", ".join(f"U+{a:X}" if a == b else f"U+{a:X}-{b:X}" for a, b in ranges)


def complement(ranges):
    out, at = [], 0
    for a, b in ranges:
        if a > at:
            out.append([at, a - 1])
        at = b + 1
    if at <= 0x10FFFF:
        out.append([at, 0x10FFFF])
    return out


def put(site, rel, data):
    path = site / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return rel


def fonts(site, font, text):
    codes = {ord(c) for c in text if ord(c) >= 0x20}
    for a, b in BASE_RANGES:
        codes.update(range(a, b + 1))
    with tempfile.TemporaryDirectory() as work:
        unicodes = Path(work) / "unicodes.txt"
        unicodes.write_text("\n".join(f"U+{c:04X}" for c in sorted(codes)))
        subset = Path(work) / "subset.woff2"
        subprocess.run(["pyftsubset", str(font), f"--unicodes-file={unicodes}", "--flavor=woff2",
                        f"--output-file={subset}"], check=True)
        full = Path(work) / "full.woff2"
        whole = TTFont(str(font))
        whole.flavor = "woff2"
        whole.save(str(full))
        held = set(TTFont(str(subset)).getBestCmap())
        text_range = ranges_of(held)
        return {
            "text": put(site, f"assets/{hashed_name('DejaVuSans-text.woff2', subset.read_bytes())}",
                        subset.read_bytes()),
            "textRange": css_ranges(text_range),
            "full": put(site, f"assets/{hashed_name('DejaVuSans.woff2', full.read_bytes())}",
                        full.read_bytes()),
            "fullRange": css_ranges(complement(text_range)),
        }


def start_pictures(content):
    """The pictures the start screen names: fetched with the first frame."""
    start = content / "screens" / "start.json"
    if not start.is_file():
        return []
    names = re.findall(r'"picture"\s*:\s*"([^"#][^"]*)"', start.read_text(encoding="utf-8"))
    return sorted(set(names))


def compress(site):
    for path in sorted(site.rglob("*")):
        if not path.is_file() or path.suffix not in COMPRESSIBLE or path.relative_to(site).parts[0] == "content":
            continue
        data = path.read_bytes()
        if len(data) < 256:
            continue
        for ext, packed in ((".br", brotli.compress(data, quality=11)),
                            (".gz", gzip.compress(data, compresslevel=9, mtime=0))):
            if len(packed) < len(data):
                path.with_name(path.name + ext).write_bytes(packed)


def main():
    if len(sys.argv) != 5:
        raise SystemExit("usage: web-site.py SITE CONTENT WASM FONT")
    site, content, wasm, font = (Path(a) for a in sys.argv[1:])
    texts, pictures = {}, {}
    for path in sorted(content.rglob("*")):
        rel = path.relative_to(content).as_posix()
        if not path.is_file() or rel.startswith("images/src/"):
            continue
        data = path.read_bytes()
        if PICTURE.search(rel):
            width, height = picture_size(data, rel)
            url = put(site, f"assets/{hashed_name(rel, data)}", data)
            pictures[rel] = [width, height, url]
        else:
            try:
                texts[rel] = data.decode("utf-8")
            except UnicodeDecodeError:
                raise SystemExit(f"web-site: {rel}: a content file that is not UTF-8 text")
    bundle = json.dumps(texts, ensure_ascii=False, sort_keys=True).encode("utf-8")
    wasm_bytes = wasm.read_bytes()
    assets = {
        "wasm": put(site, f"assets/{hashed_name('exam-web.wasm', wasm_bytes)}", wasm_bytes),
        "content": put(site, f"assets/{hashed_name('content.json', bundle)}", bundle),
        "font": fonts(site, font, "".join(texts.values())),
        "pictures": pictures,
        "startPictures": start_pictures(content),
        # For index.html's early choice of the start pictures' density, before any module runs.
        "canvasHeight": shared_values()["CANVAS_HEIGHT"],
    }
    # Per start picture, its variants by ratio: the page fetches the one for its screen at once.
    assets["startFetch"] = [
        sorted([int(m.group(1) or 1), url] for path, (_, _, url) in pictures.items()
               if (m := re.fullmatch(rf"images/{re.escape(name)}(?:@([23])x)?\.png", path)))
        for name in assets["startPictures"]]
    modules = sorted(p.relative_to(site).as_posix() for p in site.rglob("*.js")
                     if p.name != "sw.js")
    # The page asks for these once its loading screen has painted (index.html), so that the
    # paint does not wait behind them.
    assets["early"] = [[assets["wasm"], "fetch"], [assets["content"], "fetch"],
                       [assets["font"]["text"], "font"]]
    assets["early"] += [[m, "module"] for m in modules if m not in ("host.js", *LATER_MODULES)]
    text = json.dumps(assets, separators=(",", ":"), sort_keys=True)
    (site / "assets.json").write_text(text + "\n")
    head = [f'<script type="application/json" id="assets">{text}</script>']
    index = site / "index.html"
    page = index.read_text()
    if "<!--assets-->" not in page:
        raise SystemExit("web-site: index.html has no <!--assets--> mark")
    index.write_text(page.replace("<!--assets-->", "\n  ".join(head)))

    first = ["./", "manifest.webmanifest", *[m for m in modules if m not in LATER_MODULES],
             assets["wasm"], assets["content"], assets["font"]["text"]]
    first += sorted(str(p.relative_to(site).as_posix()) for p in (site / "icons").glob("*"))
    later = [assets["font"]["full"], *LATER_MODULES] + sorted(url for _, _, url in pictures.values())
    every = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.name != "sw.js" and not p.relative_to(site).as_posix().startswith("content/"))
    version = hashlib.sha256(b"".join(digest((site / f).read_bytes()).encode() + f.encode()
                                      for f in every)).hexdigest()[:16]
    worker = Path("web/sw.js").read_text()
    worker = (worker.replace("__VERSION__", version).replace("__FIRST__", json.dumps(first))
              .replace("__LATER__", json.dumps(later)))
    (site / "sw.js").write_text(worker)
    compress(site)


if __name__ == "__main__":
    main()
