#!/usr/bin/env python3
"""Draws the question and explanation pictures of the bundled sample exam.

Run from anywhere, with no arguments, to remake every picture in content/images/:

    python3 scripts/make-pictures.py

or give another folder as the only argument (python3 scripts/make-pictures.py /tmp/pictures).
Every picture named in PICTURES below is written as NAME.png; the bank's image markers ({Q3-1}
in a question text, {Q3-e1} in an explanation) name them. Run `exam-tools lint content` after
changing the bank or a drawing.

Standard library only: a small RGB canvas, a 5x7 pixel font for labels and a zlib + struct PNG
writer. Nothing depends on the clock or on chance, so every run writes the same bytes.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

WHITE = (255, 255, 255)
PAPER = (250, 250, 247)
INK = (40, 44, 52)
BLUE = (52, 101, 164)
PALE_BLUE = (214, 228, 245)
GREEN = (46, 139, 87)
PALE_GREEN = (214, 240, 222)
ORANGE = (196, 98, 16)
PALE_ORANGE = (252, 228, 204)
GREY = (150, 150, 150)
PALE_GREY = (232, 232, 232)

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
    ":": ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
    "(": ["   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "],
    ")": [" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "],
    ",": ["     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "],
    "+": ["     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "],
    ">": [" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "],
    "^": ["  #  ", " # # ", "#   #", "     ", "     ", "     ", "     "],
    " ": ["     "] * 7,
}

GLYPH_WIDTH = 6
GLYPH_HEIGHT = 7


def text_width(label, scale):
    return (len(label) * GLYPH_WIDTH - 1) * scale


class Canvas:
    def __init__(self, width, height, background=PAPER):
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(background) * (width * height))

    def fill(self, x, y, w, h, color):
        x0, x1 = max(x, 0), min(x + w, self.width)
        y0, y1 = max(y, 0), min(y + h, self.height)
        if x0 >= x1 or y0 >= y1:
            return
        row = bytes(color) * (x1 - x0)
        for yy in range(y0, y1):
            start = (yy * self.width + x0) * 3
            self.pixels[start:start + len(row)] = row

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
            x = x0 + (x1 - x0) * s // steps
            y = y0 + (y1 - y0) * s // steps
            self.fill(x - half, y - half, thickness, thickness, color)

    def dashed(self, x0, y0, x1, y1, color, dash=12):
        """A horizontal or vertical dashed line."""
        length = max(abs(x1 - x0), abs(y1 - y0))
        for start in range(0, length, dash * 2):
            end = min(start + dash, length)
            if x0 == x1:
                step = 1 if y1 > y0 else -1
                self.line(x0, y0 + step * start, x0, y0 + step * end, color)
            else:
                step = 1 if x1 > x0 else -1
                self.line(x0 + step * start, y0, x0 + step * end, y0, color)

    def arrow(self, x0, y, x1, color):
        """A horizontal arrow from x0 to x1 at height y."""
        self.line(x0, y, x1, y, color)
        direction = 1 if x1 > x0 else -1
        self.line(x1, y, x1 - direction * 16, y - 10, color)
        self.line(x1, y, x1 - direction * 16, y + 10, color)

    def down_arrow(self, x, y0, y1, color):
        self.line(x, y0, x, y1, color)
        self.line(x, y1, x - 10, y1 - 16, color)
        self.line(x, y1, x + 10, y1 - 16, color)

    def text(self, x, y, label, color=INK, scale=3):
        for index, char in enumerate(label.upper()):
            glyph = FONT.get(char, FONT["?"])
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.fill(x + (index * GLYPH_WIDTH + col) * scale, y + row * scale,
                                  scale, scale, color)

    def centred_text(self, cx, y, label, color=INK, scale=3):
        self.text(cx - text_width(label, scale) // 2, y, label, color, scale)

    def png_bytes(self):
        stride = self.width * 3
        rows = b"".join(b"\x00" + bytes(self.pixels[y * stride:(y + 1) * stride])
                        for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def labelled_box(canvas, cx, cy, w, h, label, fill_color, scale=3, color=INK):
    canvas.box(cx - w // 2, cy - h // 2, w, h, fill_color)
    canvas.centred_text(cx, cy - GLYPH_HEIGHT * scale // 2, label, color, scale)


def two_line_box(canvas, cx, cy, w, h, first, second, fill_color):
    canvas.box(cx - w // 2, cy - h // 2, w, h, fill_color)
    canvas.centred_text(cx, cy - 26, first, INK, 3)
    canvas.centred_text(cx, cy + 6, second, INK, 2)


def table(canvas, x, y, widths, rows, row_height=54, highlight=None):
    """Rows of cells; the first row is the heading. Returns the table's bottom edge."""
    for r, row in enumerate(rows):
        top = y + r * row_height
        left = x
        for c, (width, cell) in enumerate(zip(widths, row)):
            if r == 0:
                colour = PALE_BLUE
            elif r == highlight:
                colour = PALE_ORANGE
            else:
                colour = WHITE
            canvas.box(left, top, width + 3, row_height + 3, colour)
            canvas.text(left + 16, top + (row_height - 21) // 2, cell, INK, 3)
            left += width
    return y + len(rows) * row_height


def title(canvas, label):
    canvas.centred_text(canvas.width // 2, 24, label, INK, 3)


# Question 3: host H1 behind a switch and a router, with its address.
def subnet_exhibit():
    c = Canvas(900, 420)
    title(c, "EXHIBIT")
    c.line(170, 230, 730, 230, INK)
    labelled_box(c, 170, 230, 160, 80, "H1", WHITE)
    labelled_box(c, 450, 230, 160, 80, "S1", PALE_GREEN)
    labelled_box(c, 730, 230, 160, 80, "R1", PALE_BLUE)
    c.centred_text(170, 300, "192.168.10.77", INK, 3)
    c.centred_text(170, 336, "/26", INK, 3)
    c.centred_text(730, 300, "TO OTHER", GREY, 2)
    c.centred_text(730, 322, "NETWORKS", GREY, 2)
    return c


# Question 3, explanation: the four /26 blocks of 192.168.10.0/24, the one of .77 marked.
def subnet_blocks():
    c = Canvas(900, 420)
    title(c, "192.168.10.0/24 IN /26 BLOCKS OF 64")
    labels = [(".0", ".63"), (".64", ".127"), (".128", ".191"), (".192", ".255")]
    for i, (first, last) in enumerate(labels):
        x = 30 + i * 212
        c.box(x, 110, 204, 120, PALE_GREEN if i == 1 else PALE_BLUE)
        c.centred_text(x + 102, 140, first + " TO", INK, 3)
        c.centred_text(x + 102, 180, last, INK, 3)
    c.line(348, 330, 348, 240, GREEN)
    c.line(348, 240, 338, 258, GREEN)
    c.line(348, 240, 358, 258, GREEN)
    c.centred_text(348, 346, "H1 .77", GREEN, 3)
    c.text(520, 300, "SUBNET    .64", GREEN, 3)
    c.text(520, 340, "BROADCAST .127", GREEN, 3)
    return c


def sequence(canvas, left, right, messages, top=130, gap=80):
    """Arrows between two lifelines; each message is (label, to_right, colour)."""
    for i, (label, to_right, colour) in enumerate(messages):
        y = top + i * gap
        if to_right:
            canvas.arrow(left + 4, y, right - 4, colour)
        else:
            canvas.arrow(right - 4, y, left + 4, colour)
        canvas.centred_text((left + right) // 2, y - 34, label, colour, 3)


def lifelines(canvas, left, right, left_name, right_name, bottom):
    labelled_box(canvas, left, 50, 180, 56, left_name, PALE_BLUE)
    labelled_box(canvas, right, 50, 180, 56, right_name, PALE_GREEN)
    canvas.dashed(left, 80, left, bottom, GREY)
    canvas.dashed(right, 80, right, bottom, GREY)


# Question 7, explanation: the four DHCP messages between client and server.
def dhcp_exchange():
    c = Canvas(900, 460)
    lifelines(c, 160, 740, "CLIENT", "SERVER", 440)
    sequence(c, 160, 740, [("1 DISCOVER (BROADCAST)", True, BLUE),
                           ("2 OFFER", False, GREEN),
                           ("3 REQUEST (BROADCAST)", True, BLUE),
                           ("4 ACK", False, GREEN)], top=150)
    return c


# Question 10: five hosts, each with its own cable to one central switch.
def star_topology():
    c = Canvas(900, 480)
    centre = (450, 250)
    hosts = [(140, 90), (760, 90), (120, 400), (780, 400), (450, 430)]
    for x, y in hosts:
        c.line(centre[0], centre[1], x, y, INK)
    labelled_box(c, centre[0], centre[1], 150, 70, "SW", PALE_GREEN)
    for i, (x, y) in enumerate(hosts):
        labelled_box(c, x, y, 130, 60, "PC" + str(i + 1), PALE_BLUE)
    return c


OSI_LAYERS = ["APPLICATION", "PRESENTATION", "SESSION", "TRANSPORT", "NETWORK", "DATA LINK",
              "PHYSICAL"]


# Question 11: the OSI stack with layer 4 marked and its name hidden.
def osi_stack():
    c = Canvas(900, 560)
    title(c, "OSI REFERENCE MODEL")
    for i, name in enumerate(OSI_LAYERS):
        number = 7 - i
        y = 70 + i * 66
        marked = number == 4
        c.box(230, y, 440, 60, PALE_ORANGE if marked else PALE_BLUE)
        c.text(250, y + 20, str(number), INK, 3)
        c.centred_text(470, y + 20, "?" if marked else name, ORANGE if marked else INK, 3)
    c.arrow(820, 70 + 3 * 66 + 30, 690, ORANGE)
    return c


# Question 11, explanation: OSI layers beside the TCP/IP layers and the data unit names.
def osi_and_tcpip():
    c = Canvas(980, 600)
    c.centred_text(230, 24, "OSI", INK, 3)
    c.centred_text(560, 24, "TCP/IP", INK, 3)
    c.centred_text(840, 24, "DATA UNIT", INK, 3)
    units = ["DATA", "DATA", "DATA", "SEGMENT", "PACKET", "FRAME", "BITS"]
    for i, name in enumerate(OSI_LAYERS):
        y = 70 + i * 70
        c.box(40, y, 380, 64, PALE_BLUE)
        c.text(56, y + 22, str(7 - i) + " " + name, INK, 3)
        c.centred_text(840, y + 22, units[i], GREEN if i == 3 else INK, 3)
    groups = [(0, 3, "APPLICATION"), (3, 1, "TRANSPORT"), (4, 1, "INTERNET"),
              (5, 2, "NETWORK ACCESS")]
    for first, count, name in groups:
        y = 70 + first * 70
        h = count * 70 - 6
        c.box(440, y, 250, h, PALE_GREEN)
        c.centred_text(565, y + h // 2 - 10, name, INK, 2)
    return c


# Question 13: the fields of an Ethernet II frame, the last one hidden.
def ethernet_frame():
    c = Canvas(980, 360)
    title(c, "ETHERNET II FRAME")
    fields = [("PREAMBLE", "8"), ("DEST MAC", "6"), ("SRC MAC", "6"), ("TYPE", "2"),
              ("PAYLOAD", "46-1500"), ("?", "4")]
    widths = [170, 170, 160, 110, 240, 90]
    x = 20
    for (name, size), width in zip(fields, widths):
        hidden = name == "?"
        c.box(x, 110, width + 3, 100, PALE_ORANGE if hidden else PALE_BLUE)
        c.centred_text(x + width // 2, 150, name, ORANGE if hidden else INK, 3 if hidden else 2)
        c.centred_text(x + width // 2, 236, size, INK, 2)
        x += width
    c.centred_text(490, 290, "SIZES IN BYTES", GREY, 2)
    return c


# Question 18, explanation: the MAC addresses change at the router, the IP addresses do not.
def mac_per_hop():
    c = Canvas(980, 520)
    c.line(130, 110, 850, 110, INK)
    labelled_box(c, 130, 110, 160, 70, "H1", PALE_BLUE)
    labelled_box(c, 490, 110, 160, 70, "R1", PALE_GREEN)
    labelled_box(c, 850, 110, 160, 70, "H2", PALE_BLUE)
    c.centred_text(130, 160, "10.1.1.10", INK, 2)
    c.centred_text(850, 160, "10.2.2.20", INK, 2)
    for x0, x1, src, dst, label in [(40, 470, "H1", "R1", "FRAME 1"),
                                    (510, 940, "R1", "H2", "FRAME 2")]:
        c.centred_text((x0 + x1) // 2, 210, label, BLUE, 3)
        c.box(x0, 250, x1 - x0, 80, PALE_ORANGE)
        c.text(x0 + 16, 264, "SRC MAC " + src, INK, 3)
        c.text(x0 + 16, 298, "DST MAC " + dst, INK, 3)
        c.box(x0, 340, x1 - x0, 80, WHITE)
        c.text(x0 + 16, 354, "SRC IP 10.1.1.10", INK, 3)
        c.text(x0 + 16, 388, "DST IP 10.2.2.20", INK, 3)
    c.centred_text(490, 450, "NEW MACS AT EVERY HOP", ORANGE, 3)
    c.centred_text(490, 484, "THE SAME IPS END TO END", INK, 3)
    return c


# Question 23: the IPv4 settings of four PCs, one with a mask that leaves out the gateway.
def host_settings():
    c = Canvas(900, 380)
    title(c, "LAN 10.0.5.0 - ROUTER 10.0.5.1")
    rows = [("HOST", "ADDRESS", "PREFIX", "GATEWAY"),
            ("PC1", "10.0.5.10", "/24", "10.0.5.1"),
            ("PC2", "10.0.5.20", "/24", "10.0.5.1"),
            ("PC3", "10.0.5.130", "/25", "10.0.5.1"),
            ("PC4", "10.0.5.200", "/24", "10.0.5.1")]
    table(c, 40, 80, [140, 280, 160, 240], rows)
    return c


# Question 32: a routing table with overlapping prefixes.
def routing_table():
    c = Canvas(900, 380)
    title(c, "R1 ROUTING TABLE")
    rows = [("DESTINATION", "INTERFACE"),
            ("10.0.0.0/8", "G0/0"),
            ("10.1.0.0/16", "G0/1"),
            ("10.1.1.0/24", "G0/2"),
            ("0.0.0.0/0", "G0/3")]
    table(c, 120, 80, [400, 260], rows)
    return c


# Question 36: two LANs joined by two routers.
def two_routers():
    c = Canvas(980, 420)
    title(c, "EXHIBIT")
    c.line(100, 200, 880, 200, INK)
    labelled_box(c, 100, 200, 140, 70, "PC1", PALE_BLUE)
    labelled_box(c, 340, 200, 140, 70, "R1", PALE_GREEN)
    labelled_box(c, 640, 200, 140, 70, "R2", PALE_GREEN)
    labelled_box(c, 880, 200, 140, 70, "PC2", PALE_BLUE)
    c.centred_text(100, 260, "192.168.1.10/24", INK, 2)
    c.centred_text(100, 310, "GATEWAY ?", ORANGE, 3)
    c.centred_text(340, 260, "G0/0 192.168.1.1", INK, 2)
    c.centred_text(340, 284, "G0/1 10.0.0.1", INK, 2)
    c.centred_text(490, 150, "10.0.0.0/30", GREY, 2)
    c.centred_text(640, 260, "G0/1 10.0.0.2", INK, 2)
    c.centred_text(640, 284, "G0/0 192.168.2.1", INK, 2)
    c.centred_text(880, 260, "192.168.2.20/24", INK, 2)
    return c


# Question 37: the three-way handshake with the server's answer hidden.
def handshake_question():
    c = Canvas(900, 400)
    lifelines(c, 160, 740, "CLIENT", "SERVER", 380)
    sequence(c, 160, 740, [("SYN", True, BLUE), ("?", False, ORANGE), ("ACK", True, BLUE)],
             top=150, gap=90)
    return c


# Question 37, explanation: the handshake with sequence and acknowledgement numbers.
def handshake_numbers():
    c = Canvas(900, 440)
    lifelines(c, 160, 740, "CLIENT", "SERVER", 420)
    sequence(c, 160, 740, [("SYN SEQ=100", True, BLUE),
                           ("SYN-ACK SEQ=300 ACK=101", False, GREEN),
                           ("ACK SEQ=101 ACK=301", True, BLUE)], top=160, gap=100)
    return c


# Question 49: a private LAN behind a router that performs PAT.
def pat_exhibit():
    c = Canvas(980, 400)
    title(c, "EXHIBIT")
    c.line(100, 200, 880, 200, INK)
    labelled_box(c, 100, 200, 140, 70, "PC1", PALE_BLUE)
    labelled_box(c, 370, 200, 140, 70, "R1", PALE_GREEN)
    labelled_box(c, 630, 200, 180, 70, "INTERNET", PALE_GREY)
    labelled_box(c, 880, 200, 160, 70, "SERVER", PALE_BLUE)
    c.centred_text(100, 260, "192.168.1.10", INK, 2)
    c.centred_text(370, 260, "INSIDE 192.168.1.1", INK, 2)
    c.centred_text(370, 284, "OUTSIDE 203.0.113.5", INK, 2)
    c.centred_text(880, 260, "198.51.100.20", INK, 2)
    c.centred_text(370, 330, "PAT ON THE OUTSIDE ADDRESS", ORANGE, 2)
    return c


# Question 53: two switches joined by a trunk, with hosts in two VLANs.
def vlan_exhibit():
    c = Canvas(900, 480)
    title(c, "EXHIBIT")
    c.line(250, 150, 650, 150, BLUE, thickness=5)
    c.centred_text(450, 112, "TRUNK VLAN 10,20", BLUE, 2)
    hosts = [(120, 360, "PC1", "VLAN 10"), (330, 360, "PC2", "VLAN 20"),
             (570, 360, "PC3", "VLAN 10"), (780, 360, "PC4", "VLAN 20")]
    for x, y, _, _ in hosts:
        c.line(250 if x < 450 else 650, 150, x, y, INK)
    labelled_box(c, 250, 150, 150, 70, "SW1", PALE_GREEN)
    labelled_box(c, 650, 150, 150, 70, "SW2", PALE_GREEN)
    for x, y, name, vlan in hosts:
        two_line_box(c, x, y, 160, 90, name, vlan, PALE_BLUE if vlan == "VLAN 10" else PALE_ORANGE)
    return c


PICTURES = {
    "Q3-1": subnet_exhibit,
    "Q3-e1": subnet_blocks,
    "Q7-e1": dhcp_exchange,
    "Q10-1": star_topology,
    "Q11-1": osi_stack,
    "Q11-e1": osi_and_tcpip,
    "Q13-1": ethernet_frame,
    "Q18-e1": mac_per_hop,
    "Q23-1": host_settings,
    "Q32-1": routing_table,
    "Q36-1": two_routers,
    "Q37-1": handshake_question,
    "Q37-e1": handshake_numbers,
    "Q49-1": pat_exhibit,
    "Q53-1": vlan_exhibit,
}


# Control icons: white shapes on a transparent background, so that a layout tints them with the
# colour of its palette. Shapes are given in units of the icon's side (0..1, y down) and drawn
# with 4x4 supersampling for smooth edges.
ICON_SIZE = 96
SUPERSAMPLE = 4


def _segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
    cx, cy = x0 + t * dx, y0 + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def _inside(shape, x, y):
    kind = shape[0]
    if kind == "seg":
        _, x0, y0, x1, y1, width = shape
        return _segment_distance(x, y, x0, y0, x1, y1) <= width / 2
    if kind == "disc":
        _, cx, cy, r = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ring":
        _, cx, cy, r, width = shape
        return abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - r) <= width / 2
    if kind == "rect":
        _, x0, y0, x1, y1 = shape
        return x0 <= x <= x1 and y0 <= y <= y1
    raise ValueError(kind)


def coverage(shapes, cut=(), size=ICON_SIZE):
    """For each pixel, row by row, the share of it that `shapes` cover and `cut` does not."""
    n = SUPERSAMPLE
    values = []
    for py in range(size):
        for px in range(size):
            covered = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / size
                    y = (py + (sy + 0.5) / n) / size
                    if any(_inside(s, x, y) for s in shapes) and not any(
                            _inside(c, x, y) for c in cut):
                        covered += 1
            values.append(covered / (n * n))
    return values


def rgba_png(size, pixels):
    """pixels: size * size (r, g, b, a) tuples, row by row."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for r, g, b, a in pixels[y * size:(y + 1) * size]:
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def icon_png(shapes, cut=(), size=ICON_SIZE, color=WHITE):
    return rgba_png(size, [(*color, round(255 * c)) for c in coverage(shapes, cut, size)])


W = 0.11  # stroke width


def chevron(direction, x=0.5):
    """An open arrow head pointing left (-1) or right (+1), centred on x."""
    tip, back = x + 0.14 * direction, x - 0.14 * direction
    return [("seg", back, 0.24, tip, 0.5, W), ("seg", tip, 0.5, back, 0.76, W)]


def vertical_chevron(direction):
    """Pointing up (-1) or down (+1)."""
    tip, back = 0.5 + 0.13 * direction, 0.5 - 0.13 * direction
    return [("seg", 0.24, back, 0.5, tip, W), ("seg", 0.5, tip, 0.76, back, W)]


def gear():
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(("seg", 0.5 + 0.2 * math.cos(a), 0.5 + 0.2 * math.sin(a),
                      0.5 + 0.36 * math.cos(a), 0.5 + 0.36 * math.sin(a), 0.13))
    return teeth + [("disc", 0.5, 0.5, 0.27)], [("disc", 0.5, 0.5, 0.1)]


def magnifier(plus):
    shapes = [("ring", 0.42, 0.42, 0.24, W), ("seg", 0.6, 0.6, 0.82, 0.82, 0.14),
              ("seg", 0.31, 0.42, 0.53, 0.42, 0.08)]
    if plus:
        shapes.append(("seg", 0.42, 0.31, 0.42, 0.53, 0.08))
    return shapes


ICONS = {
    "icon-back": lambda: icon_png(chevron(-1)),
    "icon-forward": lambda: icon_png(chevron(1)),
    "icon-first": lambda: icon_png(chevron(-1, 0.6) + [("seg", 0.3, 0.26, 0.3, 0.74, W)]),
    "icon-last": lambda: icon_png(chevron(1, 0.4) + [("seg", 0.7, 0.26, 0.7, 0.74, W)]),
    "icon-menu-up": lambda: icon_png(vertical_chevron(-1)),
    "icon-menu-down": lambda: icon_png(vertical_chevron(1)),
    "icon-review": lambda: icon_png([("disc", 0.24, y, 0.06) for y in (0.3, 0.5, 0.7)] +
                                    [("seg", 0.4, y, 0.8, y, 0.08) for y in (0.3, 0.5, 0.7)]),
    "icon-settings": lambda: icon_png(*gear()),
    "icon-swipe": lambda: icon_png([("seg", 0.18, 0.5, 0.82, 0.5, 0.08),
                                    ("seg", 0.18, 0.5, 0.32, 0.36, 0.08),
                                    ("seg", 0.18, 0.5, 0.32, 0.64, 0.08),
                                    ("seg", 0.82, 0.5, 0.68, 0.36, 0.08),
                                    ("seg", 0.82, 0.5, 0.68, 0.64, 0.08)]),
    "icon-swipe-off": lambda: icon_png([("seg", 0.18, 0.5, 0.82, 0.5, 0.08),
                                        ("seg", 0.18, 0.5, 0.32, 0.36, 0.08),
                                        ("seg", 0.18, 0.5, 0.32, 0.64, 0.08),
                                        ("seg", 0.82, 0.5, 0.68, 0.36, 0.08),
                                        ("seg", 0.82, 0.5, 0.68, 0.64, 0.08),
                                        ("seg", 0.24, 0.2, 0.76, 0.8, 0.08)]),
    "icon-close": lambda: icon_png([("seg", 0.28, 0.28, 0.72, 0.72, W),
                                    ("seg", 0.72, 0.28, 0.28, 0.72, W)]),
    "icon-zoom-in": lambda: icon_png(magnifier(True)),
    "icon-zoom-out": lambda: icon_png(magnifier(False)),
    "icon-mark": lambda: icon_png([("seg", 0.3, 0.18, 0.3, 0.84, 0.08),
                                   ("rect", 0.3, 0.2, 0.76, 0.52)]),
    "icon-mark-off": lambda: icon_png([("seg", 0.3, 0.18, 0.3, 0.84, 0.08),
                                       ("rect", 0.3, 0.2, 0.76, 0.52)],
                                      [("rect", 0.37, 0.27, 0.69, 0.45)]),
    "icon-radio": lambda: icon_png([("ring", 0.5, 0.5, 0.4, 0.08)]),
    "icon-radio-dot": lambda: icon_png([("disc", 0.5, 0.5, 0.22)]),
    "icon-check": lambda: icon_png([("seg", 0.22, 0.52, 0.42, 0.72, 0.12),
                                    ("seg", 0.42, 0.72, 0.8, 0.3, 0.12)]),
    "icon-cross": lambda: icon_png([("seg", 0.26, 0.26, 0.74, 0.74, 0.12),
                                    ("seg", 0.74, 0.26, 0.26, 0.74, 0.12)]),
}


def app_icon():
    """The desktop icon: a white tick on a blue rounded square, 256 px."""
    size = 256
    square = coverage([("rect", 0.06, 0.14, 0.94, 0.86), ("rect", 0.14, 0.06, 0.86, 0.94)] +
                      [("disc", x, y, 0.08) for x in (0.14, 0.86) for y in (0.14, 0.86)],
                      size=size)
    tick = coverage([("seg", 0.26, 0.52, 0.44, 0.7, 0.1), ("seg", 0.44, 0.7, 0.76, 0.32, 0.1)],
                    size=size)
    blue = (31, 78, 150)
    pixels = []
    for sq, t in zip(square, tick):
        t = min(t, sq)
        pixels.append(tuple(round(blue[i] * (1 - t) + 255 * t) for i in range(3)) +
                      (round(255 * sq),))
    return rgba_png(size, pixels)

def main():
    if len(sys.argv) > 2:
        sys.exit("usage: make-pictures.py [FOLDER]")
    root = Path(__file__).resolve().parent.parent
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "content" / "images"
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        path = folder / (name + ".png")
        path.write_bytes(draw().png_bytes())
        print(path)
    for name, draw in ICONS.items():
        path = folder / (name + ".png")
        path.write_bytes(draw())
        print(path)
    if len(sys.argv) == 1:
        path = root / "packaging" / "exam-practice.png"
        path.parent.mkdir(exist_ok=True)
        path.write_bytes(app_icon())
        print(path)


if __name__ == "__main__":
    main()
