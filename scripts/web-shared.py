#!/usr/bin/env python3
"""Writes the constants the page's JS shares with the C++ code, read from the C++ headers.

    python3 scripts/web-shared.py OUT.js     the site's shared.js (called by scripts/web-build.sh)
    python3 scripts/web-shared.py --json     the values read, for tests/web's check against the
                                             values the compiler sees

The headers stay the one place each value is written: the native build needs no step of this
kind, and the page cannot hold another value than the module it runs with. A declaration this
script cannot find or read stops the build with its name.
"""

import ast
import json
import operator
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# JS name -> (header, C++ name, what it is for the page)
SHARED = {
    "Op": ("src/platform/web/WebPainter.h", "Op",
           "the opcodes of a frame's command buffer (platform::WebPainter::Op)"),
    "TEMP_PREFIX": ("src/platform/io/DataDirectory.h", "kTempPrefix",
                    "a save's temporary file, never listed (platform::DataDirectory::kTempPrefix)"),
    "KEEP_FULL": ("src/platform/web/WebKeepAnswer.h", "kWebKeepFull",
                  "keepFile's answer when no room is left"),
    "KEEP_FAILING": ("src/platform/web/WebKeepAnswer.h", "kWebKeepFailing",
                     "keepFile's answer when the page's storage cannot be written"),
    "ATTEMPT_MAX_FILES": ("src/attempt/AttemptArchive.h", "kMaxFiles",
                          "attempts a restore takes (AttemptArchive::kMaxFiles)"),
    "CANVAS_HEIGHT": ("src/platform/ui/Scene.h", "kCanvasHeight",
                      "layout units down the screen (platform::Scene::kCanvasHeight)"),
    "MAX_PICTURE_RATIO": ("src/platform/io/PictureVariants.h", "kMaxRatio",
                          "the largest @Nx of a picture (PictureVariants::kMaxRatio)"),
}

OPERATORS = {ast.Mult: operator.mul, ast.Add: operator.add, ast.Sub: operator.sub,
             ast.LShift: operator.lshift}


def fail(message):
    raise SystemExit(f"web-shared: {message}")


def number(text, where):
    """An integer or float expression of literals: 16 << 20, 4 * 1024, 1920.0f, 8u."""
    plain = re.sub(r"(?<=[0-9.])([uUlLfF]+)\b", "", text.strip())

    def value(node):
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return node.value
        if isinstance(node, ast.BinOp) and type(node.op) in OPERATORS:
            return OPERATORS[type(node.op)](value(node.left), value(node.right))
        fail(f"{where}: cannot read the value {text.strip()!r}")

    try:
        return value(ast.parse(plain, mode="eval").body)
    except SyntaxError:
        fail(f"{where}: cannot read the value {text.strip()!r}")


def read(header, name):
    path = ROOT / header
    try:
        source = path.read_text(encoding="utf-8")
    except OSError as e:
        fail(f"{header}: {e.strerror}")
    where = f"{header}: {name}"
    # Comments out, so that one beside a value is not read as part of it.
    source = re.sub(r"//[^\n]*|/\*.*?\*/", "", source, flags=re.S)
    enum = re.search(rf"\benum\s+(?:class\s+)?{name}\b[^{{;]*\{{([^}}]*)\}}", source)
    if enum:
        values, next_value = {}, 0
        for item in filter(None, (i.strip() for i in enum.group(1).split(","))):
            key, _, given = item.partition("=")
            if given:
                next_value = number(given, where)
            values[key.strip()] = next_value
            next_value += 1
        return values
    const = re.search(rf"\bconstexpr\s+[\w:<> ]+?\s+{name}\s*=\s*([^;]+);", source)
    if not const:
        fail(f"{where}: no such constexpr or enum")
    text = const.group(1).strip()
    if text.startswith('"'):
        string = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', text)
        if not string:
            fail(f"{where}: cannot read the string {text!r}")
        return ast.literal_eval(text)
    return number(text, where)


def shared_values():
    return {js: read(header, name) for js, (header, name, _) in SHARED.items()}


def module_text(values):
    lines = ["// The constants the page shares with the module, read from the C++ headers when the",
             "// site is built (scripts/web-shared.py): change them there.", ""]
    for js, (header, name, what) in SHARED.items():
        value = values[js]
        lines.append(f"// {what}: {header}")
        if isinstance(value, dict):
            lines.append(f"export const {js} = Object.freeze({json.dumps(value)});")
        else:
            lines.append(f"export const {js} = {json.dumps(value)};")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: web-shared.py OUT.js | --json")
    values = shared_values()
    if sys.argv[1] == "--json":
        print(json.dumps(values, sort_keys=True))
    else:
        Path(sys.argv[1]).write_text(module_text(values), encoding="utf-8")


if __name__ == "__main__":
    main()
