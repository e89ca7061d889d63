#!/usr/bin/env python3
"""Draws the game's icon: a merged level-2 button of the board, as the game draws it (shadow, body,
shine, a bold white value over a soft dark copy), at the desktop's usual sizes.

Writes packaging/icons/korvend-<size>.png (the menu icons) and content/icons/korvend.png (the window
icon, 128 px). Not part of the build: run it after changing the look, and commit the PNGs it writes.
Only the standard library; the same run writes the same bytes every time.
"""
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SIZES = [16, 24, 32, 48, 64, 128, 256]
WINDOW_SIZE = 128

# The level-2 colour of content/templates/GameButton.json, its shadow at 70 % brightness.
BODY = (0x2F, 0xBF, 0x71, 1.0)
SHADOW = tuple(round(c * 0.7) for c in BODY[:3]) + (1.0,)
SHINE = (255, 255, 255, 0x2E / 255)
VALUE = (255, 255, 255, 1.0)
VALUE_SHADE = (0, 0, 0, 0x5C / 255)


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return distance


def strokes(points, width, dx=0.0, dy=0.0):
    """A polyline with round ends and joins."""
    segments = [((ax + dx, ay + dy), (bx + dx, by + dy)) for (ax, ay), (bx, by) in zip(points, points[1:])]

    def distance(x, y):
        best = math.inf
        for (ax, ay), (bx, by) in segments:
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - t * vx, y - ay - t * vy))
        return best - width / 2
    return distance


# The figure "4": down the diagonal to the bar, then the stem from top to foot; y grows downwards.
FOUR = [(0.585, 0.275), (0.335, 0.575), (0.675, 0.575)]
FOUR_STEM = [(0.585, 0.275), (0.585, 0.695)]

LAYERS = [
    (rounded_rect(0.08, 0.12, 0.92, 0.96, 0.2), SHADOW),
    (rounded_rect(0.08, 0.06, 0.92, 0.90, 0.2), BODY),
    (rounded_rect(0.18, 0.15, 0.82, 0.35, 0.1), SHINE),
    (strokes(FOUR, 0.11, 0.02, 0.03), VALUE_SHADE),
    (strokes(FOUR_STEM, 0.11, 0.02, 0.03), VALUE_SHADE),
    (strokes(FOUR, 0.11), VALUE),
    (strokes(FOUR_STEM, 0.11), VALUE),
]


def over(dst, colour, coverage):
    """Straight-alpha 'over' of one colour with the given coverage."""
    r, g, b, a = colour
    sa = a * coverage
    da = dst[3]
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = lambda s, d: (s * sa + d * da * (1 - sa)) / oa
    return (mix(r, dst[0]), mix(g, dst[1]), mix(b, dst[2]), oa)


def draw(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            x, y = (px + 0.5) / size, (py + 0.5) / size
            pixel = (0.0, 0.0, 0.0, 0.0)
            for distance, colour in LAYERS:
                coverage = max(0.0, min(1.0, 0.5 - distance(x, y) * size))  # one pixel of edge
                if coverage > 0:
                    pixel = over(pixel, colour, coverage)
            row += bytes([round(pixel[0]), round(pixel[1]), round(pixel[2]), round(pixel[3] * 255)])
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    for size in SIZES:
        data = png(size, draw(size))
        targets = [ROOT / "packaging" / "icons" / f"korvend-{size}.png"]
        if size == WINDOW_SIZE:
            targets.append(ROOT / "content" / "icons" / "korvend.png")
        for target in targets:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
            print(target.relative_to(ROOT))


if __name__ == "__main__":
    main()
