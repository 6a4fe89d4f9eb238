#!/usr/bin/env python3
"""Draws the site's icon, a treasure chest in the PC palette on PC blue,
as a square PNG of the given size (Python's standard library only).

    make_icon.py SIZE OUT.png
"""

import math
import struct
import sys
import zlib

BLUE = (0x00, 0x00, 0xAA)
BROWN = (0xAA, 0x55, 0x00)
DARK = (0x55, 0x2A, 0x00)
YELLOW = (0xFF, 0xFF, 0x55)
BLACK = (0x00, 0x00, 0x00)


def rounded_box(x, y, left, top, right, bottom, radius):
    """Signed distance (negative inside) from a box with rounded corners."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def circle(x, y, cx, cy, radius):
    return math.hypot(x - cx, y - cy) - radius


# Back to front: (colour, distance function of x and y, both 0..1).
SHAPES = [
    (DARK, lambda x, y: rounded_box(x, y, 0.17, 0.27, 0.83, 0.83, 0.07)),
    (BROWN, lambda x, y: rounded_box(x, y, 0.20, 0.30, 0.80, 0.46, 0.05)),
    (BROWN, lambda x, y: rounded_box(x, y, 0.20, 0.50, 0.80, 0.80, 0.03)),
    (YELLOW, lambda x, y: rounded_box(x, y, 0.29, 0.30, 0.35, 0.80, 0.01)),
    (YELLOW, lambda x, y: rounded_box(x, y, 0.65, 0.30, 0.71, 0.80, 0.01)),
    (YELLOW, lambda x, y: rounded_box(x, y, 0.43, 0.42, 0.57, 0.58, 0.02)),
    (BLACK, lambda x, y: circle(x, y, 0.50, 0.485, 0.025)),
    (BLACK, lambda x, y: rounded_box(x, y, 0.49, 0.49, 0.51, 0.55, 0.005)),
    # Coins spilling over the lid.
    (YELLOW, lambda x, y: circle(x, y, 0.40, 0.24, 0.06)),
    (YELLOW, lambda x, y: circle(x, y, 0.55, 0.21, 0.06)),
    (YELLOW, lambda x, y: circle(x, y, 0.66, 0.25, 0.05)),
]


def pixel(size, column, row):
    x, y = (column + 0.5) / size, (row + 0.5) / size
    colour = BLUE
    for shape_colour, distance in SHAPES:
        # The part of the pixel the shape covers, from its distance in pixels.
        cover = min(max(0.5 - distance(x, y) * size, 0.0), 1.0)
        if cover > 0.0:
            colour = tuple(round(c + (s - c) * cover) for c, s in zip(colour, shape_colour))
    return colour


def png(size):
    rows = bytearray()
    for row in range(size):
        rows.append(0)  # no filter
        for column in range(size):
            rows.extend(pixel(size, column, row))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_icon.py SIZE OUT.png")
    with open(sys.argv[2], "wb") as out:
        out.write(png(int(sys.argv[1])))


if __name__ == "__main__":
    main()
