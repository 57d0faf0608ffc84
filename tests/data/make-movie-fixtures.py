#!/usr/bin/env python3
"""Writes the image fixtures of the movie label tests into this directory.

Qt can read GIF but not write it, so the animations are written byte by byte here:
  single-pass.gif  two 4x4 frames, 30 ms each, no loop extension: plays once
  looping.gif      the same frames with a NETSCAPE2.0 extension asking for endless loops
  broken.gif       a valid GIF header and screen descriptor followed by garbage: readers
                   accept the format but cannot decode a single frame
  picture.png      a 4x4 still picture
Run it again after changing it and commit the results beside it.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 4
DELAY_CS = 3  # frame delay, in hundredths of a second
PALETTE = [(255, 0, 0), (0, 0, 255), (0, 0, 0), (255, 255, 255)]


def lzw_literals(indices):
    """LZW data for 2-bit pixels that uses literal codes only.

    A clear code after every two pixels keeps the decoder's table below 8 entries, so
    every code stays 3 bits wide.
    """
    clear, end = 4, 5
    codes = []
    for i, index in enumerate(indices):
        if i % 2 == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    bits, nbits, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 3
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for start in range(0, len(data), 255):
        chunk = data[start:start + 255]
        out += bytes([len(chunk)]) + chunk
    return bytes(out) + b"\x00"


def frame(color_index):
    control = b"\x21\xF9\x04\x00" + struct.pack("<H", DELAY_CS) + b"\x00\x00"
    descriptor = b"\x2C" + struct.pack("<HHHH", 0, 0, SIZE, SIZE) + b"\x00"
    data = lzw_literals([color_index] * (SIZE * SIZE))
    return control + descriptor + b"\x02" + sub_blocks(data)


def header():
    screen = struct.pack("<HH", SIZE, SIZE) + b"\xF1\x00\x00"  # 4-entry global table
    table = b"".join(bytes(rgb) for rgb in PALETTE)
    return b"GIF89a" + screen + table


def animation(loop):
    out = header()
    if loop:
        out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"
    return out + frame(0) + frame(1) + b"\x3B"


def png():
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = b"".join(b"\x00" + bytes((0, 160, 0)) * SIZE for _ in range(SIZE))
    ihdr = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


write("single-pass.gif", animation(loop=False))
write("looping.gif", animation(loop=True))
write("broken.gif", header() + b"\x2C\xFF\xFF\xFF\xFF" * 8)
write("picture.png", png())
