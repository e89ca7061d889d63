#!/usr/bin/env python3
"""Draws the pictures of the creative pointer (the --pointer overlay of screen recordings): the hand,
released and pressed, and the ripple ring of a press.

The hand has the shape of the hints' hand (content/templates/HintHand.json): seen from above, white
with a dark edge, its fingertip on the pointed spot and its palm up and to the right, turned 10
degrees. Its cuff is orange where the hints' is green, so a recording that shows both tells the
player's finger from the lesson. Pressed, it is drawn a little smaller about the fingertip and in a darker white, as
if pushed into the glass. One pixel is one canvas unit.

Writes content/pointer/hand.png, content/pointer/hand_pressed.png and content/pointer/ripple.png.
Not part of the build: run it after changing the look, and commit the PNGs it writes. Only the
standard library; the same run writes the same bytes every time.
"""
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "pointer"

# The hand's picture: 200 x 240 pixels, the fingertip at (60, 20) from the bottom left; the hand
# Image of the Game scene takes that point as its pivot: (0.3, 1/12).
HAND_SIZE = (200, 240)
FINGERTIP = (60, 20)
TURN = math.radians(-10)

EDGE = (0x0B, 0x10, 0x20, 0xE6 / 255)
SKIN = (0xF4, 0xF1, 0xE8, 1.0)
SKIN_PRESSED = (0xD6, 0xD1, 0xC4, 1.0)
CUFF = (0xFF, 0x9F, 0x1C, 1.0)

# Rounded rectangles of the hints' hand (centre, size, corner radius), y up from the fingertip.
OUTLINE = [((-20, 122), (40, 64), 20), ((0, 48), (44, 108), 22), ((36, 122), (108, 92), 36),
           ((30, 86), (42, 46), 21), ((56, 88), (42, 46), 21), ((80, 94), (40, 44), 20),
           ((36, 176), (100, 36), 12)]
FILL = [((-20, 122), (28, 52), 14), ((0, 48), (32, 96), 16), ((36, 122), (96, 80), 30),
        ((30, 86), (30, 34), 15), ((56, 88), (30, 34), 15), ((80, 94), (28, 32), 14)]
CUFF_FILL = ((36, 176), (88, 24), 8)


def rounded_rect(centre, size, radius):
    (cx, cy), (w, h) = centre, size
    hx, hy = w / 2 - radius, h / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return distance


def turned(distance, scale):
    """The shape turned by TURN and scaled about the fingertip (the origin)."""
    c, s = math.cos(-TURN), math.sin(-TURN)

    def d(x, y):
        ux, uy = (x * c - y * s) / scale, (x * s + y * c) / scale
        return distance(ux, uy) * scale
    return d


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


def draw(size, layers, origin):
    width, height = size
    rows = []
    for py in range(height):
        row = bytearray([0])  # filter: none
        for px in range(width):
            x, y = px + 0.5 - origin[0], (height - py - 0.5) - origin[1]  # y up
            pixel = (0.0, 0.0, 0.0, 0.0)
            for distance, colour in layers:
                coverage = max(0.0, min(1.0, 0.5 - distance(x, y)))  # one pixel of edge
                if coverage > 0:
                    pixel = over(pixel, colour, coverage)
            row += bytes([round(pixel[0]), round(pixel[1]), round(pixel[2]), round(pixel[3] * 255)])
        rows.append(bytes(row))
    return rows


def hand_layers(skin, scale):
    layers = [(turned(rounded_rect(*r), scale), EDGE) for r in OUTLINE]
    layers += [(turned(rounded_rect(*r), scale), skin) for r in FILL]
    layers.append((turned(rounded_rect(*CUFF_FILL), scale), CUFF))
    return layers


def ripple_layers():
    """A white ring with a faint fill, 128 pixels across, centred."""
    ring = lambda x, y: abs(math.hypot(x, y) - 57) - 5
    disc = lambda x, y: math.hypot(x, y) - 57
    return [(disc, (255, 255, 255, 0.18)), (ring, (255, 255, 255, 1.0))]


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size[0], size[1], 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    pictures = {
        "hand.png": (HAND_SIZE, hand_layers(SKIN, 1.0), FINGERTIP),
        "hand_pressed.png": (HAND_SIZE, hand_layers(SKIN_PRESSED, 0.9), FINGERTIP),
        "ripple.png": ((128, 128), ripple_layers(), (64, 64)),
    }
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (size, layers, origin) in pictures.items():
        target = OUT / name
        target.write_bytes(png(size, draw(size, layers, origin)))
        print(target.relative_to(ROOT))


if __name__ == "__main__":
    main()
