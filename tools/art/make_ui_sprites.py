#!/usr/bin/env python3
"""Draws the interface's sprites into data/ui/ (run from the repository root).

frame.png: a 64x64 rounded panel with a soft rim, made to be nine-sliced with 24-pixel borders.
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


def main():
    out = Path("data/ui")
    out.mkdir(parents=True, exist_ok=True)
    write_png(out / "frame.png", 64, 64, frame())


if __name__ == "__main__":
    main()
