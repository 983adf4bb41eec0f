#!/usr/bin/env python3
"""Draws the HUD's white icons into data/ui/ (run from the repository root), 128x128 each:
restart.png (a round arrow) and sound.png (a note). Buttons tint nothing; the icons sit on them."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from make_ui_sprites import write_png  # noqa: E402

SIZE = 128


def render(inside):
    # Four by four samples a pixel, so the edges come out smooth.
    pixels = []
    for j in range(SIZE):
        for i in range(SIZE):
            hits = sum(inside((i + (a + 0.5) / 4) / SIZE * 2 - 1, 1 - (j + (b + 0.5) / 4) / SIZE * 2)
                       for a in range(4) for b in range(4))
            pixels += [255, 255, 255, round(255 * hits / 16)]
    return pixels


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (x - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (y - q[1])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def restart(x, y):
    r = math.hypot(x, y)
    angle = math.degrees(math.atan2(y, x)) % 360
    # A ring open at the upper right, its end capped by an arrowhead pointing along it.
    ring = 0.42 <= r <= 0.62 and not (20 <= angle <= 80)
    tip = in_triangle(x, y, (0.30, 0.98), (0.98, 0.36), (0.22, 0.30))
    return ring or tip


def note(x, y):
    head = ((x + 0.18) / 0.30) ** 2 + ((y + 0.45) / 0.22) ** 2 <= 1
    stem = 0.02 <= x <= 0.13 and -0.45 <= y <= 0.72
    flag = 0.02 <= x <= 0.55 and 0.50 - 0.35 * max(0.0, x) <= y <= 0.72 - 0.2 * max(0.0, x)
    return head or stem or flag


if __name__ == "__main__":
    out = Path("data/ui")
    write_png(out / "restart.png", SIZE, SIZE, render(restart))
    write_png(out / "sound.png", SIZE, SIZE, render(note))
