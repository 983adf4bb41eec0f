#!/usr/bin/env python3
"""Draws the HUD's white icons into data/ui/ (run from the repository root), 128x128 each:
restart.png (a round arrow), sound.png (a note) and sound_off.png (the slash laid over the note when
the sound is off, edged in the sound button's colour so that it cuts through the note). Buttons tint
nothing; the icons sit on them. swipe.png (a fingertip and the trail of its drag) is the tutorial
hint's gesture."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from make_ui_sprites import write_png  # noqa: E402

SIZE = 128


SOUND_BUTTON = (0xff, 0x9a, 0x62)


def render(inside, edge=None, edge_color=(255, 255, 255)):
    # Four by four samples a pixel, so the edges come out smooth. A sample inside the shape is
    # white; one only inside `edge` takes the edge colour.
    pixels = []
    for j in range(SIZE):
        for i in range(SIZE):
            points = [((i + (a + 0.5) / 4) / SIZE * 2 - 1, 1 - (j + (b + 0.5) / 4) / SIZE * 2)
                      for a in range(4) for b in range(4)]
            white = sum(1 for x, y in points if inside(x, y))
            edged = sum(1 for x, y in points if edge and edge(x, y) and not inside(x, y))
            covered = white + edged
            if covered == 0:
                pixels += [255, 255, 255, 0]
                continue
            color = [round((255 * white + c * edged) / covered) for c in edge_color]
            pixels += color + [round(255 * covered / 16)]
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


def slash(width):
    # A bar with rounded ends from the lower left to the upper right.
    def inside(x, y):
        along = (x + y) / math.sqrt(2)
        across = (y - x) / math.sqrt(2)
        along = max(-0.86, min(0.86, along))
        return math.hypot((x + y) / math.sqrt(2) - along, across) <= width
    return inside


def swipe(x, y):
    # The trail narrows from the fingertip back toward the lower left, where the drag began.
    tip = math.hypot(x - 0.32, y - 0.32) <= 0.34
    along = (x + y) / math.sqrt(2)
    across = abs(y - x) / math.sqrt(2)
    start, end = -0.95, 0.45
    t = (along - start) / (end - start)
    trail = 0 <= t <= 1 and across <= 0.04 + 0.16 * t
    return tip or trail


if __name__ == "__main__":
    out = Path("data/ui")
    write_png(out / "restart.png", SIZE, SIZE, render(restart))
    write_png(out / "sound.png", SIZE, SIZE, render(note))
    write_png(out / "swipe.png", SIZE, SIZE, render(swipe))
    write_png(out / "sound_off.png", SIZE, SIZE, render(slash(0.08), slash(0.16), SOUND_BUTTON))
