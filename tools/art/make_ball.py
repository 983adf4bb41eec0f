#!/usr/bin/env python3
"""Draws the ball's faces and its mesh into data/ (run from the repository root).

textures/ball_normal.png, ball_aim.png, ball_smile.png: 256x256 faces on the ball's colour, the
face in the middle of the square and plain colour toward the rim.
meshes/ball.json: a unit-diameter sphere whose texture is projected straight along Z, so the face
sits upright on the side the camera sees whatever the sphere's size.
meshes/arrow.json: the aiming arrow's head, pointing along +X.
meshes/spike.json and textures/hazard_stripes.png: the traps' teeth and warning stripes.
"""
import json
import math
import struct
import zlib
from pathlib import Path

SIZE = 256
BALL = (255, 176, 59)       # warm orange
SHADE = (236, 140, 40)      # the rim, darker
INK = (58, 38, 52)          # eyes and mouth
WHITE = (255, 255, 255)
CHEEK = (255, 120, 110)
FEATURE_SCALE = 1.45


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                     chunk(b"IEND", b""))


def coverage(distance):
    """Antialiased coverage of a shape from its signed distance in pixels."""
    return min(max(0.5 - distance, 0.0), 1.0)


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def ellipse(x, y, cx, cy, rx, ry):
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1) * min(rx, ry)


def arc(x, y, cx, cy, r, width, start, end):
    """A thick arc of a circle between two angles (radians, y down)."""
    angle = math.atan2(y - cy, x - cx)
    if start <= angle <= end:
        return abs(math.hypot(x - cx, y - cy) - r) - width / 2
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (start, end)]
    return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2


def blend(base, color, amount):
    return tuple(round(b + (c - b) * amount) for b, c in zip(base, color))


def face(kind):
    c = SIZE / 2
    pixels = bytearray()
    for py in range(SIZE):
        for px in range(SIZE):
            x, y = px + 0.5, py + 0.5
            # A soft darker band toward the rim gives the flat-lit ball some roundness.
            rim = min(max((math.hypot(x - c, y - c) - 0.30 * SIZE) / (0.2 * SIZE), 0.0), 1.0)
            color = blend(BALL, SHADE, rim * 0.6)
            # Features are drawn at FEATURE_SCALE times their sizes below, so they read on a small ball.
            x, y = c + (x - c) / FEATURE_SCALE, c + (y - c) / FEATURE_SCALE
            eye_y = c - 18
            for side in (-1, 1):
                ex = c + side * 34
                if kind == "smile":
                    # Happy closed eyes: upside-down arcs.
                    color = blend(color, INK, coverage(arc(x, y, ex, eye_y + 8, 14, 7, -math.pi * 0.9, -math.pi * 0.1)))
                elif kind == "aim":
                    # Determined: narrowed eyes under slanted brows.
                    color = blend(color, WHITE, coverage(ellipse(x, y, ex, eye_y + 2, 15, 11)))
                    color = blend(color, INK, coverage(circle(x, y, ex + side * -3, eye_y + 4, 7)))
                    bx0, by0, bx1, by1 = ex - side * 16, eye_y - 11, ex + side * 16, eye_y - 24
                    t = max(0.0, min(1.0, ((x - bx0) * (bx1 - bx0) + (y - by0) * (by1 - by0)) /
                                     ((bx1 - bx0) ** 2 + (by1 - by0) ** 2)))
                    brow = math.hypot(x - (bx0 + t * (bx1 - bx0)), y - (by0 + t * (by1 - by0))) - 4
                    color = blend(color, INK, coverage(brow))
                else:
                    color = blend(color, WHITE, coverage(ellipse(x, y, ex, eye_y, 14, 17)))
                    color = blend(color, INK, coverage(circle(x, y, ex + 2, eye_y + 3, 8)))
                    color = blend(color, WHITE, coverage(circle(x, y, ex + 5, eye_y - 1, 2.6)))
                color = blend(color, CHEEK, 0.45 * coverage(ellipse(x, y, c + side * 56, c + 14, 13, 8)))
            if kind == "smile":
                mouth = arc(x, y, c, c + 8, 26, 8, math.pi * 0.12, math.pi * 0.88)
                open_mouth = max(ellipse(x, y, c, c + 22, 24, 16), -(y - (c + 20)))
                color = blend(color, (190, 60, 70), coverage(open_mouth))
                color = blend(color, INK, coverage(mouth))
            elif kind == "aim":
                color = blend(color, INK, coverage(ellipse(x, y, c, c + 26, 9, 7)))
            else:
                color = blend(color, INK, coverage(arc(x, y, c, c + 12, 16, 6, math.pi * 0.2, math.pi * 0.8)))
            pixels += bytes(color) + b"\xff"
    return pixels


def sphere(rings=24, segments=40):
    vertices, uvs, triangles = [], [], []
    for r in range(rings + 1):
        theta = math.pi * r / rings
        for s in range(segments + 1):
            phi = 2 * math.pi * s / segments
            x, y, z = math.sin(theta) * math.cos(phi) * 0.5, math.cos(theta) * 0.5, math.sin(theta) * math.sin(phi) * 0.5
            vertices.append([round(x, 5), round(y, 5), round(z, 5)])
            uvs.append([round(x + 0.5, 5), round(y + 0.5, 5)])
    for r in range(rings):
        for s in range(segments):
            a = r * (segments + 1) + s
            b = a + segments + 1
            # Clockwise seen from outside, in a left-handed frame.
            triangles += [a, a + 1, b, a + 1, b + 1, b]
    return {"type": "Mesh", "_vertices": vertices, "_uvs": uvs, "_triangles": triangles}


def arrow(length=0.32, width=0.34, depth=0.06):
    """An arrow head pointing along +X from the origin, a flat prism seen from -Z."""
    outline = [(length, 0), (0, width / 2), (0.06, 0), (0, -width / 2)]
    vertices, triangles = [], []
    for z in (-depth / 2, depth / 2):
        vertices += [[x, y, z] for x, y in outline]
    # Front (-Z) and back caps, clockwise seen from their own side.
    triangles += [0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6]
    for i in range(4):
        j = (i + 1) % 4
        triangles += [i, i + 4, j, j, i + 4, j + 4]
    return {"type": "Mesh", "_vertices": vertices, "_triangles": triangles}


def spike(height=0.5, radius=0.1, sides=6):
    """A pointed tooth standing on the origin, along +Y."""
    vertices = [[0, height, 0]]
    for i in range(sides):
        a = 2 * math.pi * i / sides
        vertices.append([round(radius * math.cos(a), 5), 0, round(radius * math.sin(a), 5)])
    triangles = []
    for i in range(sides):
        j = i % sides + 1
        k = (i + 1) % sides + 1
        triangles += [0, k, j]
    return {"type": "Mesh", "_vertices": vertices, "_triangles": triangles}


def stripes(size=128, bands=4):
    """Yellow and black warning stripes at 45 degrees, seamless when tiled."""
    yellow, black = (255, 204, 0), (34, 30, 36)
    pixels = bytearray()
    period = size / bands
    for py in range(size):
        for px in range(size):
            phase = ((px + py) % period) / period
            amount = min(max((abs(phase - 0.5) - 0.25) * period + 0.5, 0.0), 1.0)
            pixels += bytes(blend(yellow, black, amount)) + b"\xff"
    return pixels


def main():
    data = Path("data")
    for kind in ("normal", "aim", "smile"):
        write_png(data / "textures" / f"ball_{kind}.png", SIZE, SIZE, face(kind))
    (data / "meshes" / "ball.json").write_text(json.dumps(sphere(), separators=(",", ":")) + "\n")
    (data / "meshes" / "arrow.json").write_text(json.dumps(arrow()) + "\n")
    (data / "meshes" / "spike.json").write_text(json.dumps(spike()) + "\n")
    write_png(data / "textures" / "hazard_stripes.png", 128, 128, stripes())


if __name__ == "__main__":
    main()
