#!/usr/bin/env python3
"""Draws the interface's sprites into data/ui/ (run from the repository root).

frame.png: a 64x64 rounded panel with a soft rim, made to be nine-sliced with 24-pixel borders.
star.png, coin.png, play.png: 128x128 icons of the popups (a white star to be tinted, a gold coin
with a rim and a shine, a white play triangle for rewarded buttons).
"""
import math
import struct
import zlib
from pathlib import Path


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                     chunk(b"IEND", b""))


def rounded_distance(x, y, half, radius):
    qx, qy = abs(x) - half + radius, abs(y) - half + radius
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def frame(size=64, radius=20, rim=6):
    pixels = []
    half = size / 2
    for j in range(size):
        for i in range(size):
            x, y = i + 0.5 - half, j + 0.5 - half
            d = rounded_distance(x, y, half - 1, radius)
            alpha = max(0.0, min(1.0, 0.5 - d))
            inside = max(0.0, min(1.0, -d - rim + 0.5))
            # The rim is a little darker, the top of the face a little brighter.
            light = 1.0 - 0.06 * (j / size)
            r, g, b = [int(255 * (c * inside + c * 0.78 * (1 - inside)) * light) for c in (1.0, 1.0, 1.0)]
            pixels += [min(r, 255), min(g, 255), min(b, 255), int(255 * alpha)]
    return pixels


def segment_distance(px, py, ax, ay, bx, by):
    abx, aby = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby)))
    return math.hypot(px - ax - abx * t, py - ay - aby * t)


def polygon_distance(x, y, points):
    """Signed distance to a closed polygon: negative inside."""
    d = min(segment_distance(x, y, *points[i], *points[(i + 1) % len(points)]) for i in range(len(points)))
    inside = False
    for i in range(len(points)):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def icon(size, shade):
    """Pixels of an icon whose colour and coverage come from shade(x, y) in [-1, 1] coordinates."""
    pixels = []
    for j in range(size):
        for i in range(size):
            x, y = (i + 0.5) / size * 2 - 1, 1 - (j + 0.5) / size * 2
            r, g, b, a = shade(x, y, 2.0 / size)
            pixels += [int(255 * max(0.0, min(1.0, c))) for c in (r, g, b, a)]
    return pixels


def coverage(distance, pixel):
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def star(x, y, pixel):
    points = []
    for k in range(10):
        angle = math.pi / 2 + k * math.pi / 5
        radius = 0.94 if k % 2 == 0 else 0.42
        points.append((radius * math.cos(angle), radius * math.sin(angle) - 0.06))
    # Rounded tips: the shape grown by a little and the edge softened.
    d = polygon_distance(x, y, points) - 0.04
    light = 1.0 - 0.12 * (0.5 - y * 0.5)
    return light, light, light, coverage(d, pixel)


def coin(x, y, pixel):
    r = math.hypot(x, y)
    a = coverage(r - 0.94, pixel)
    rim = coverage(r - 0.74, pixel)
    shine = max(0.0, 1 - math.hypot(x + 0.28, y - 0.3) / 0.5) * 0.35 * rim
    face = (1.0, 0.80, 0.22)
    edge = (0.93, 0.60, 0.10)
    colour = [f * rim + e * (1 - rim) + shine for f, e in zip(face, edge)]
    # A raised bar in the middle of the face.
    bar = coverage(max(abs(x) - 0.12, abs(y) - 0.38), pixel) * rim
    colour = [c * (1 - bar) + e * bar for c, e in zip(colour, edge)]
    return colour[0], colour[1], colour[2], a


def play(x, y, pixel):
    d = polygon_distance(x, y, [(-0.5, 0.72), (-0.5, -0.72), (0.78, 0.0)]) - 0.1
    return 1.0, 1.0, 1.0, coverage(d, pixel)


def main():
    out = Path("data/ui")
    out.mkdir(parents=True, exist_ok=True)
    write_png(out / "frame.png", 64, 64, frame())
    for name, shade in (("star", star), ("coin", coin), ("play", play)):
        write_png(out / f"{name}.png", 128, 128, icon(128, shade))


if __name__ == "__main__":
    main()
