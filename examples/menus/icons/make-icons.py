#!/usr/bin/env python3
"""Draws the small PNG icons of the example menus (16x16, RGBA) with nothing but zlib."""
import os
import struct
import zlib

SIZE = 16


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def draw(inside):
    clear = (0, 0, 0, 0)
    return [[inside(x, y) or clear for x in range(SIZE)] for y in range(SIZE)]


def folder(x, y):
    if 2 <= x <= 13 and 5 <= y <= 13:
        return (230, 170, 40, 255)
    if 2 <= x <= 7 and y == 4:
        return (200, 140, 30, 255)
    return None


def disk(x, y):
    if 2 <= x <= 13 and 2 <= y <= 13:
        if 5 <= x <= 10 and 2 <= y <= 6:
            return (220, 220, 230, 255)
        return (50, 90, 170, 255)
    return None


def cross(x, y):
    if 2 <= x <= 13 and (abs(x - y) <= 1 or abs(x + y - 15) <= 1):
        return (200, 40, 40, 255)
    return None


def arrow(x, y):
    # A right-pointing triangle for entries that open a submenu.
    if 5 <= x <= 10 and abs(y - 7.5) <= (11 - x):
        return (90, 90, 90, 255)
    return None


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, shape in (("open", folder), ("save", disk), ("quit", cross), ("arrow", arrow)):
        with open(os.path.join(here, name + ".png"), "wb") as out:
            out.write(png(draw(shape)))
