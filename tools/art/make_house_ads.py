#!/usr/bin/env python3
# Draws the house-ad pictures (our own art) into data/resources/Quorvex/FakeAd/<game>/.
# Each game gets "vertical" (1080x1920) and "horizontal" (1920x1080) PNGs.
import os, struct, zlib

GAMES = {
    "StackTower": ((0.98, 0.55, 0.20), (0.45, 0.10, 0.35), "blocks"),
    "OrbitHop": ((0.10, 0.75, 0.85), (0.05, 0.10, 0.30), "rings"),
}

def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)

def picture(top, bottom, motif, width, height):
    s = min(width, height)
    cx, cy = width / 2, height * 0.45
    def pixel(x, y):
        t = y / height
        c = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        dx, dy = x - cx, y - cy
        if motif == "blocks":
            for k in range(5):
                w = s * (0.5 - k * 0.07)
                y0 = cy + s * 0.3 - k * s * 0.13
                if abs(dx + (k % 2) * s * 0.03) < w / 2 and y0 - s * 0.12 < y < y0:
                    c = [0.95 - k * 0.1, 0.9 - k * 0.05, 0.85]
        else:
            r = (dx * dx + dy * dy) ** 0.5
            for k, ring in enumerate((0.38, 0.27, 0.16)):
                if abs(r - s * ring) < s * 0.018:
                    c = [1.0, 0.95 - k * 0.2, 0.4 + k * 0.2]
            if ((dx - s * 0.27) ** 2 + dy * dy) ** 0.5 < s * 0.05:
                c = [1.0, 0.35, 0.3]
        # The play band near the bottom.
        if abs(x - cx) < s * 0.3 and height * 0.8 < y < height * 0.8 + s * 0.12:
            c = [0.2, 0.85, 0.35]
            if abs(x - cx) < s * 0.03 + (y - height * 0.8) * 0.0 and False:
                c = [1, 1, 1]
            tri_x = x - (cx - s * 0.03)
            tri_y = y - (height * 0.8 + s * 0.06)
            if 0 <= tri_x < s * 0.07 and abs(tri_y) < (s * 0.07 - tri_x) * 0.6:
                c = [1, 1, 1]
        return [max(0, min(255, int(v * 255))) for v in c]
    return pixel

root = os.path.join(os.path.dirname(__file__), "..", "data", "resources", "Quorvex", "FakeAd")
for name, (top, bottom, motif) in GAMES.items():
    folder = os.path.join(root, name)
    os.makedirs(folder, exist_ok=True)
    for label, (w, h) in (("vertical", (540, 960)), ("horizontal", (960, 540))):
        png(os.path.join(folder, label + ".png"), w, h, picture(top, bottom, motif, w, h))
