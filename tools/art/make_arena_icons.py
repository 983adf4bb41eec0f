#!/usr/bin/env python3
"""Draws the arena's item icons into data/samples/arena/ (run from the repository root).

pistol_icon.png and grenade_icon.png: 128x128 chunky silhouettes in the HUD's ink colour with a
light rim, drawn from rounded boxes and circles at 4x and averaged down.
"""
import struct
import zlib
from pathlib import Path

SIZE = 128
SCALE = 4
INK = (58, 66, 78)
RIM = (255, 255, 255)
ACCENT = (255, 122, 89)
LEAF = (95, 138, 60)


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def rounded_box(cx, cy, hw, hh, r, skew=0.0):
    def inside(x, y):
        x -= skew * (y - cy)
        dx = max(abs(x - cx) - (hw - r), 0)
        dy = max(abs(y - cy) - (hh - r), 0)
        return dx * dx + dy * dy <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def draw(path, layers):
    big = SIZE * SCALE
    out = bytearray(SIZE * SIZE * 4)
    for py in range(SIZE):
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SCALE):
                for sx in range(SCALE):
                    x = (px * SCALE + sx + 0.5) / big * SIZE
                    y = (py * SCALE + sy + 0.5) / big * SIZE
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            n = SCALE * SCALE
            a = acc[3] // n
            i = (py * SIZE + px) * 4
            if a:
                covered = acc[3] // 255
                out[i:i + 4] = bytes([acc[0] // covered, acc[1] // covered, acc[2] // covered, a])
    write_png(path, SIZE, SIZE, out)


def grow(shape, by):
    return lambda x, y: any(shape(x + dx, y + dy) for dx, dy in ((by, 0), (-by, 0), (0, by), (0, -by),
                                                                    (by * 0.7, by * 0.7), (-by * 0.7, by * 0.7),
                                                                    (by * 0.7, -by * 0.7), (-by * 0.7, -by * 0.7)))


def pistol():
    slide = rounded_box(62, 44, 44, 13, 6)
    grip = rounded_box(38, 78, 13, 30, 7, skew=-0.35)
    guard = lambda x, y: circle(58, 62, 12)(x, y) and not circle(58, 62, 6)(x, y) and y > 56
    sight = rounded_box(100, 29, 4, 4, 2)
    shapes = [slide, grip, guard, sight]
    union = lambda x, y: any(s(x, y) for s in shapes)
    return [(grow(union, 5), RIM), (union, INK), (rounded_box(62, 40, 36, 3, 1.5), ACCENT)]


def grenade():
    body = circle(64, 72, 36)
    cap = rounded_box(64, 30, 14, 9, 4)
    ring = lambda x, y: circle(88, 26, 12)(x, y) and not circle(88, 26, 7)(x, y)
    union = lambda x, y: body(x, y) or cap(x, y) or ring(x, y)
    return [(grow(union, 5), RIM), (union, INK), (circle(64, 72, 30), LEAF),
            (rounded_box(64, 72, 30, 3, 1.5), INK), (rounded_box(64, 72, 3, 30, 1.5), INK)]


if __name__ == "__main__":
    folder = Path("data/samples/arena")
    draw(folder / "pistol_icon.png", pistol())
    draw(folder / "grenade_icon.png", grenade())
