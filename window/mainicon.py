#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon, a red bell curve on a light tile, into mainicon.png and, for the
desktop menu, into icons/gaussbell-SIZE.png at the sizes the icon theme asks for.

Run once by hand when the picture changes; the build only embeds and installs the PNGs.
Standard library only: the curve is drawn in a 128 x 128 design, rasterised at each size
with 4x4 supersampling and written as an RGBA PNG.
"""
import math
import pathlib
import struct
import zlib

SIZE = 128  # the design's own size, and the embedded icon's
MENU_SIZES = (16, 22, 24, 32, 48, 64, 256)  # 128 is mainicon.png itself
SAMPLES = 4
TILE = (244, 244, 244)
BORDER = (150, 150, 150)
AXIS = (70, 70, 70)
FILL = (246, 180, 178)
CURVE = (214, 28, 28)


def bell(x):
    """Height of the curve above the baseline at x, in pixels."""
    return 78.0 * math.exp(-(((x - 64.0) / 15.0) ** 2) / 2.0)


BASE = 104.0
CURVE_POINTS = [(x / 2.0, BASE - bell(x / 2.0)) for x in range(32, 225)]


def distance_to_curve(px, py):
    best = float("inf")
    for (ax, ay), (bx, by) in zip(CURVE_POINTS, CURVE_POINTS[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(px - (ax + t * dx), py - (ay + t * dy)))
    return best


def colour_at(px, py):
    """Colour of one sample, or None outside the tile."""
    inset, radius = 4.0, 16.0
    cx = min(max(px, inset + radius), SIZE - inset - radius)
    cy = min(max(py, inset + radius), SIZE - inset - radius)
    edge = math.hypot(px - cx, py - cy)
    if edge > radius:
        return None
    if edge > radius - 3.0:
        return BORDER
    if 16.0 <= px <= 112.0 and abs(py - BASE) <= 1.5:
        return AXIS
    if 16.0 <= px <= 112.0 and py < BASE - 1.5 and abs(py - (BASE - bell(px))) < 8.0:
        if distance_to_curve(px, py) <= 3.5:
            return CURVE
    if 16.0 <= px <= 112.0 and BASE - bell(px) < py < BASE:
        return FILL
    return TILE


def pixel(x, y, scale):
    """One pixel of the icon drawn at SIZE / scale pixels."""
    total = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour_at((x + (sx + 0.5) / SAMPLES) * scale, (y + (sy + 0.5) / SAMPLES) * scale)
            if c is not None:
                total[0] += c[0]
                total[1] += c[1]
                total[2] += c[2]
                total[3] += 255
    n = SAMPLES * SAMPLES
    alpha = total[3] / n
    if alpha == 0:
        return bytes(4)
    # Straight (not premultiplied) alpha, as PNG stores it.
    return bytes(round(v / (total[3] / 255)) for v in total[:3]) + bytes([round(alpha)])


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(size):
    scale = SIZE / size
    rows = b"".join(b"\0" + b"".join(pixel(x, y, scale) for x in range(size))
                    for y in range(size))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def main():
    here = pathlib.Path(__file__).parent
    (here / "icons").mkdir(exist_ok=True)
    for size in MENU_SIZES:
        (here / "icons" / f"gaussbell-{size}.png").write_bytes(png(size))
    (here / "mainicon.png").write_bytes(png(SIZE))


if __name__ == "__main__":
    main()
