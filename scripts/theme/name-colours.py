#!/usr/bin/env python3
"""Replaces literal colours in layout files by names of content/theme.json, in place.

    python3 scripts/theme/name-colours.py content/screens/*.json content/layouts/Prefabs/*.json

Only the colour values change: every other byte of a file stays as it was (the files are not
re-serialised). A colour the rules below do not name is left alone and listed; rerun it after
adding a rule. Prints what it replaced per file.
"""
import json
import re
import sys

COLOUR_KEYS = ("color", "empty", "full", "lineColor", "pointColor", "referenceColor")
VALUE = re.compile(r'"(' + "|".join(COLOUR_KEYS) + r')"(\s*:\s*)("#[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?"|\[[^\]]*\])')

# (element name or None, component type, key, on a picture, colour) -> name; the first rule
# that matches wins, so rules for one element come before the general ones.
RULES = [
    # pictures set by code keep their own colours
    ("QuestionImage", "Image", "color", False, "#FFFFFF", "picture"),
    ("AnswerImage", "Image", "color", False, "#FFFFFF", "picture"),
    ("EnlargeImage", "Image", "color", False, "#FFFFFF", "picture"),
    ("ZoomInImage", "Image", "color", False, "#FFFFFF", "raised"),
    ("ZoomOutImage", "Image", "color", False, "#FFFFFF", "raised"),
    ("CloseImage", "Image", "color", False, "#FFFFFF", "raised"),
    ("Msg_Swipt", "Image", "color", False, "#1E2430E6", "hintBackground"),
    ("Track", "Image", "color", False, "#E5E7EB", "track"),
    ("Track", "Image", "color", False, "#D5DBE5", "track"),
    ("Header", "Image", "color", False, "#1D4ED8", "header"),
    ("TopBar", "Image", "color", False, "#1D4ED8", "header"),
    ("StatusPrecess", "Image", "color", False, "#1D4ED8", "progress"),
    ("Fill", "Image", "color", False, "#1D4ED8", "progress"),
    ("Handle", "Image", "color", False, "#1D4ED8", "accent"),
    ("Icon", "Image", "color", True, "#FFFFFF", "onAccent"),
    ("Icon", "Image", "color", True, "#DC2626", "dangerIcon"),
    ("Off", "Image", "color", True, "#D5DBE5", "markOff"),
    ("Box", "Image", "color", False, "#D5DBE5", "optionBox"),
    ("BarLine", "Image", "color", False, "#D5DBE5", "divider"),
    ("CorrectMark", "Image", "color", False, "#E7F2D8", "correctBackground"),
    ("WrongMark", "Image", "color", False, "#FBE3E0", "wrongBackground"),
    ("Icon", "Image", "color", True, "[0.41, 0.6, 0.12, 1]", "correctIcon"),
    ("Icon", "Image", "color", True, "[0.97, 0.38, 0.32, 1]", "wrongIcon"),
    (None, "Image", "color", False, "#F4F6FA", "background"),
    (None, "Image", "color", False, "#FFFFFF", "surface"),
    (None, "Image", "color", False, "#E9EEF6", "toolbar"),
    (None, "Image", "color", False, "#EEF1F6", "quietButton"),
    (None, "Image", "color", False, "#E5E7EB", "quietButton"),
    (None, "Image", "color", False, "#F1F5F9", "chartBackground"),
    (None, "Image", "color", False, "#FFF7ED", "examBackground"),
    (None, "Image", "color", False, "#FEF3C7", "noticeBackground"),
    (None, "Image", "color", False, "#FDE8E6", "errorBackground"),
    (None, "Image", "color", False, "#1D4ED8", "accent"),
    (None, "Image", "color", False, "#2E7D32", "success"),
    (None, "Image", "color", False, "#B45309", "warning"),
    (None, "Image", "color", False, "#DC2626", "danger"),
    (None, "Image", "color", False, "#D6E4F5", "dragItem"),
    (None, "Image", "color", False, "#E8ECF2", "dragPool"),
    (None, "Image", "color", False, "#7C8AA0", "dragCell"),
    (None, "Image", "color", False, "#10182899", "scrim"),
    (None, "Image", "color", False, "#0F172A99", "scrim"),
    (None, "Image", "color", False, "#000000E6", "imageBackdrop"),
    (None, "Image", "color", False, "#00000000", "transparent"),
    (None, "Image", "color", False, "#FFFFFF00", "transparent"),
    (None, "Image", "color", True, "#1D4ED8", "accentIcon"),
    (None, "Image", "color", True, "#34425A", "icon"),
    (None, "Image", "color", True, "#6B7688", "iconMuted"),
    (None, "Image", "color", True, "#D97706", "markOn"),
    (None, "Label", "color", False, "#1E2430", "text"),
    (None, "Label", "color", False, "#000000", "text"),
    (None, "Label", "color", False, "#4B5563", "textMuted"),
    (None, "Label", "color", False, "#2B3A55", "answerText"),
    (None, "Label", "color", False, "#FFFFFF", "onAccent"),
    (None, "Label", "color", False, "#DBEAFE", "onHeaderMuted"),
    (None, "Label", "color", False, "#1D4ED8", "accentText"),
    (None, "Label", "color", False, "#92400E", "noticeText"),
    (None, "Label", "color", False, "#A1260D", "errorText"),
    (None, "Label", "color", False, "#B45309", "warningText"),
    (None, "Label", "color", False, "#3F6410", "correctText"),
    (None, "Label", "color", False, "#A3261B", "wrongText"),
    (None, "DragAndDropCell", "full", False, "#1D4ED8", "dragCellFull"),
    (None, "DragAndDropCell", "empty", False, "#7C8AA0", "dragCell"),
    (None, "DragAndDropCell", "full", False, "#E8ECF2", "dragPool"),
    (None, "DragAndDropCell", "empty", False, "#E8ECF2", "dragPool"),
    (None, "ChartView", "lineColor", False, "#1D4ED8", "chartLine"),
    (None, "ChartView", "pointColor", False, "#1D4ED8", "chartLine"),
    (None, "ChartView", "referenceColor", False, "#2E7D32", "chartReference"),
]


def literal(value):
    if isinstance(value, str):
        return value.upper()
    return "[" + ", ".join(format(v, "g") for v in value) + "]"


def name_for(element, component, key, value):
    on_picture = "picture" in component
    text = literal(value)
    for rule_element, kind, rule_key, picture, colour, name in RULES:
        if (rule_element in (None, element) and kind == component.get("type") and
                rule_key == key and picture == on_picture and colour.upper() == text):
            return name
    return None


def colour_values(node, element, out):
    """Every colour value of the document in the order its text holds them."""
    if isinstance(node, list):
        for item in node:
            colour_values(item, element, out)
        return
    if not isinstance(node, dict):
        return
    if "type" in node:
        for key, value in node.items():
            if key in COLOUR_KEYS and (isinstance(value, list) or
                                       (isinstance(value, str) and value.startswith("#"))):
                out.append((element, node, key, value))
            else:
                colour_values(value, element, out)
        return
    for key, value in node.items():
        colour_values(value, node.get("name", element), out)


def convert(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    values = []
    colour_values(json.loads(text), "", values)
    matches = list(VALUE.finditer(text))
    if len(matches) != len(values):
        sys.exit(f"{path}: {len(matches)} colour texts but {len(values)} colour values")
    pieces, last, unnamed = [], 0, []
    for match, (element, component, key, value) in zip(matches, values):
        name = name_for(element, component, key, value)
        if name is None:
            unnamed.append(f"{element} {component.get('type')}.{key} {literal(value)}")
            continue
        pieces.append(text[last:match.start(3)])
        pieces.append('"' + name + '"')
        last = match.end(3)
    pieces.append(text[last:])
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(pieces))
    print(f"{path}: {len(values) - len(unnamed)} named")
    for line in unnamed:
        print(f"  left alone: {line}")


if __name__ == "__main__":
    for file in sys.argv[1:]:
        convert(file)
