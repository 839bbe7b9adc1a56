#!/usr/bin/env python3
"""Draws the question and explanation pictures of the bundled sample exam.

Writes content/images/Q3-1.png, Q3-e1.png, Q7-e1.png and Q10-1.png (or into the folder given as
the first argument). Standard library only: a small RGB canvas, a 5x7 pixel font for labels and
a zlib + struct PNG writer.
"""

import struct
import sys
import zlib
from pathlib import Path

WHITE = (255, 255, 255)
INK = (40, 44, 52)
BLUE = (52, 101, 164)
PALE_BLUE = (214, 228, 245)
GREEN = (46, 139, 87)
PALE_GREEN = (214, 240, 222)
GREY = (150, 150, 150)

FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    "/": ["     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "],
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    "=": ["     ", "     ", "#####", "     ", "#####", "     ", "     "],
    " ": ["     "] * 7,
}


class Canvas:
    def __init__(self, width, height, background=WHITE):
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(background) * (width * height))

    def dot(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.pixels[i:i + 3] = bytes(color)

    def fill(self, x, y, w, h, color):
        for yy in range(max(y, 0), min(y + h, self.height)):
            for xx in range(max(x, 0), min(x + w, self.width)):
                self.dot(xx, yy, color)

    def frame(self, x, y, w, h, color, thickness=3):
        self.fill(x, y, w, thickness, color)
        self.fill(x, y + h - thickness, w, thickness, color)
        self.fill(x, y, thickness, h, color)
        self.fill(x + w - thickness, y, thickness, h, color)

    def box(self, x, y, w, h, fill_color, border=INK):
        self.fill(x, y, w, h, fill_color)
        self.frame(x, y, w, h, border)

    def line(self, x0, y0, x1, y1, color, thickness=3):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        half = thickness // 2
        for s in range(steps + 1):
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            self.fill(x - half, y - half, thickness, thickness, color)

    def arrow(self, x0, y, x1, color):
        """A horizontal arrow from x0 to x1 at height y."""
        self.line(x0, y, x1, y, color)
        direction = 1 if x1 > x0 else -1
        self.line(x1, y, x1 - direction * 14, y - 9, color)
        self.line(x1, y, x1 - direction * 14, y + 9, color)

    def text(self, x, y, label, color=INK, scale=3):
        for index, char in enumerate(label.upper()):
            glyph = FONT.get(char, FONT[" "])
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.fill(x + (index * 6 + col) * scale, y + row * scale, scale, scale,
                                  color)

    def centred_text(self, cx, y, label, color=INK, scale=3):
        width = (len(label) * 6 - 1) * scale
        self.text(cx - width // 2, y, label, color, scale)

    def save_png(self, path):
        rows = b"".join(
            b"\x00" + bytes(self.pixels[y * self.width * 3:(y + 1) * self.width * 3])
            for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
               chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
        Path(path).write_bytes(png)


def labelled_box(canvas, cx, cy, w, h, label, fill_color):
    canvas.box(cx - w // 2, cy - h // 2, w, h, fill_color)
    canvas.centred_text(cx, cy - 10, label)


def subnet_exhibit():
    """Q3-1: host H1 behind a switch and a router, with its address."""
    c = Canvas(640, 360)
    c.line(320, 80, 320, 170, INK)
    c.line(320, 170, 320, 270, INK)
    labelled_box(c, 320, 70, 140, 64, "R1", PALE_BLUE)
    labelled_box(c, 320, 180, 140, 64, "S1", PALE_GREEN)
    labelled_box(c, 320, 290, 140, 64, "H1", WHITE)
    c.text(410, 282, "192.168.10.77/26", scale=2)
    return c


def subnet_blocks():
    """Q3-e1: the four /26 blocks of 192.168.10.0/24, the one of .77 highlighted."""
    c = Canvas(640, 360)
    c.centred_text(320, 30, "/26 = 64 ADDRESSES", scale=3)
    labels = [".0 - .63", ".64 - .127", ".128 - .191", ".192 - .255"]
    for i, label in enumerate(labels):
        x = 20 + i * 152
        c.box(x, 130, 144, 90, PALE_GREEN if i == 1 else PALE_BLUE)
        c.centred_text(x + 72, 168, label, scale=2)
    c.line(240, 300, 240, 228, INK)
    c.line(240, 228, 230, 244, INK)
    c.line(240, 228, 250, 244, INK)
    c.centred_text(240, 310, "H1 .77", scale=3)
    c.centred_text(470, 250, "SUBNET .64", GREEN, scale=2)
    c.centred_text(470, 275, "BROADCAST .127", GREEN, scale=2)
    return c


def dhcp_exchange():
    """Q7-e1: the four DHCP messages between client and server."""
    c = Canvas(640, 360)
    c.centred_text(130, 20, "CLIENT")
    c.centred_text(510, 20, "SERVER")
    c.line(130, 55, 130, 340, GREY)
    c.line(510, 55, 510, 340, GREY)
    messages = [("DISCOVER", True), ("OFFER", False), ("REQUEST", True), ("ACK", False)]
    for i, (label, to_server) in enumerate(messages):
        y = 95 + i * 70
        colour = BLUE if to_server else GREEN
        if to_server:
            c.arrow(134, y, 504, colour)
        else:
            c.arrow(506, y, 136, colour)
        c.centred_text(320, y - 30, label, colour, scale=2)
    return c


def star_topology():
    """Q10-1: five hosts, each with its own cable to one central switch."""
    c = Canvas(640, 360)
    centre = (320, 180)
    hosts = [(110, 70), (530, 70), (90, 290), (550, 290), (320, 320)]
    for x, y in hosts:
        c.line(centre[0], centre[1], x, y, INK)
    labelled_box(c, centre[0], centre[1], 120, 60, "SW", PALE_GREEN)
    for i, (x, y) in enumerate(hosts):
        labelled_box(c, x, y, 100, 50, "PC" + str(i + 1), PALE_BLUE)
    return c


PICTURES = {
    "Q3-1": subnet_exhibit,
    "Q3-e1": subnet_blocks,
    "Q7-e1": dhcp_exchange,
    "Q10-1": star_topology,
}


def main():
    root = Path(__file__).resolve().parent.parent
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "content" / "images"
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        draw().save_png(folder / (name + ".png"))
        print(folder / (name + ".png"))


if __name__ == "__main__":
    main()
