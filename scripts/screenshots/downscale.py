#!/usr/bin/env python3
"""Halves (or divides by any whole factor) the size of 8-bit RGB/RGBA PNG files.

Usage: downscale.py FACTOR IN.png OUT.png [IN.png OUT.png ...]

Each output pixel is the average of a FACTOR x FACTOR block. Standard library only, so the
screenshot pictures can be remade on any machine that builds the app.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_chunks(data):
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    pos = len(SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, channels):
    stride = width * channels
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                upper_left = prev[i - channels] if i >= channels else 0
                line[i] = (line[i] + paeth(left, prev[i], upper_left)) & 0xFF
        elif kind != 0:
            raise ValueError("unknown PNG filter %d" % kind)
        rows.append(line)
        prev = line
    return rows


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    header = None
    idat = bytearray()
    for kind, body in read_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise ValueError("%s: no IHDR chunk" % path)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("%s: only 8-bit RGB or RGBA without interlace" % path)
    channels = 3 if colour == 2 else 4
    return width, height, channels, unfilter(zlib.decompress(bytes(idat)), width, height, channels)


def shrink(width, height, channels, rows, factor):
    out_w, out_h = width // factor, height // factor
    area = factor * factor
    out = []
    for y in range(out_h):
        block = rows[y * factor:(y + 1) * factor]
        line = bytearray(out_w * channels)
        for c in range(channels):
            totals = [0] * out_w
            for row in block:
                values = row[c:out_w * factor * channels:channels]
                for k in range(factor):
                    totals = [t + v for t, v in zip(totals, values[k::factor])]
            line[c::channels] = bytes((t + area // 2) // area for t in totals)
        out.append(line)
    return out_w, out_h, channels, out


def chunk(kind, body):
    crc = zlib.crc32(kind + body) & 0xFFFFFFFF
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def write_png(path, width, height, channels, rows):
    colour = 2 if channels == 3 else 6
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(SIGNATURE)
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 4 or len(argv) % 2 != 0:
        sys.stderr.write(__doc__)
        return 2
    factor = int(argv[1])
    if factor < 1:
        sys.stderr.write("FACTOR must be a whole number of at least 1\n")
        return 2
    for source, target in zip(argv[2::2], argv[3::2]):
        write_png(target, *shrink(*read_png(source), factor))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
