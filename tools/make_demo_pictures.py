#!/usr/bin/env python3
"""Draws the demo scene's pictures into assets/Demo/: a hexagonal tile and a cloud.

White and grey on purpose, so the scene's tints show. Run it again to remake them:
    python3 tools/make_demo_pictures.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Demo")
SAMPLES = 4


def write_png(path, width, height, pixels):
    """pixels: a list of rows, each a list of (r, g, b, a)."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def paint(width, height, shade):
    """shade(x, y) gives (r, g, b, a) floats 0..1 or None; averaged over sub-pixel samples."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if c:
                        r, g, b, a = c
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                colour = [acc[i] / acc[3] for i in range(3)]
            else:
                colour = [0, 0, 0]
            row.append(tuple(int(round(v * 255)) for v in colour + [alpha]))
        rows.append(row)
    return rows


def hexagon(x, y, width=90, height=104, border=5):
    """A pointy-top hexagon with a darker rim and a lighter top face."""
    cx, cy = width / 2, height / 2
    rx, ry = width / 2, height / 2

    def inside(px, py, shrink):
        dx = abs(px - cx) / (rx - shrink)
        dy = abs(py - cy) / (ry - shrink)
        return dx <= 1 and dy <= 1 and dy <= 1 - 0.5 * dx

    if not inside(x, y, 0):
        return None
    if not inside(x, y, border):
        return (0.55, 0.55, 0.55, 1.0)
    light = 1.0 - 0.18 * (y / height)
    return (light, light, light, 1.0)


def cloud(x, y):
    puffs = [(30, 38, 20), (56, 28, 26), (84, 36, 22), (104, 44, 14), (60, 46, 22)]
    for px, py, r in puffs:
        if (x - px) ** 2 + (y - py) ** 2 <= r * r:
            shade = 1.0 - 0.12 * max(0.0, (y - 30) / 30)
            return (shade, shade, min(1.0, shade + 0.03), 0.92)
    return None


def main():
    os.makedirs(ROOT, exist_ok=True)
    write_png(os.path.join(ROOT, "hexagon.png"), 90, 104, paint(90, 104, hexagon))
    write_png(os.path.join(ROOT, "cloud.png"), 124, 68, paint(124, 68, cloud))


if __name__ == "__main__":
    main()
