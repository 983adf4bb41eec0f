#!/usr/bin/env python3
"""Draws the game's icon into data/icons/ (run from the repository root): tumbleshot_N.png at the
sizes a desktop asks for (16 to 512 pixels square). A rounded tile of the game's sky over a green
island, the orange ball with its aiming face flying in from the left on its trail, and a target
figure tipping over on the right. Below 32 pixels the faces are left out: they would be a smudge.
The window shows the 128-pixel one; `cmake --install` puts them all into the icon theme."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from make_ball import BALL, INK, SIZE as FACE_SIZE, WHITE, face  # noqa: E402
from make_ui_sprites import rounded_distance, segment_distance, write_png  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SKY_TOP, SKY_LOW = (0.42, 0.70, 0.98), (0.80, 0.93, 1.0)
ISLAND, ISLAND_SIDE = (0.49, 0.84, 0.46), (0.36, 0.66, 0.37)
FIGURE = (0.62, 0.47, 0.92)
BALL_CENTRE, BALL_RADIUS = (-0.26, 0.22), 0.34
TRAIL = [((-0.95, -0.22), 0.10), ((-0.92, 0.05), 0.07), ((-0.90, 0.30), 0.05)]
FIGURE_CENTRE, FIGURE_TILT = (0.42, -0.44), math.radians(-22)  # its feet, and how far it tips


def box_distance(x, y, half_x, half_y, radius):
    """Signed distance to a rounded rectangle centred on the origin: negative inside."""
    qx, qy = abs(x) - half_x + radius, abs(y) - half_y + radius
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def coverage(distance, pixel):
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def over(base, color, amount):
    return tuple(b + (c - b) * amount for b, c in zip(base, color))


def face_lookup(pixels, u, v):
    """The ball's face texture at (u, v) in [0, 1], v down, bilinear."""
    x, y = u * FACE_SIZE - 0.5, v * FACE_SIZE - 0.5
    x0, y0 = max(0, min(FACE_SIZE - 2, int(math.floor(x)))), max(0, min(FACE_SIZE - 2, int(math.floor(y))))
    fx, fy = max(0.0, min(1.0, x - x0)), max(0.0, min(1.0, y - y0))

    def at(i, j):
        k = (j * FACE_SIZE + i) * 4
        return [c / 255 for c in pixels[k:k + 3]]

    top = over(at(x0, y0), at(x0 + 1, y0), fx)
    bottom = over(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx)
    return over(top, bottom, fy)


def figure(x, y, pixel, detailed):
    """The target figure, tipped by FIGURE_TILT about its feet: a colour and its coverage."""
    cx, cy = FIGURE_CENTRE
    c, s = math.cos(FIGURE_TILT), math.sin(FIGURE_TILT)
    # Into the figure's own frame, standing up with its feet at the origin.
    lx, ly = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
    body = box_distance(lx, ly - 0.20, 0.15, 0.20, 0.11)
    head = math.hypot(lx, ly - 0.55) - 0.19
    shape = min(body, head)
    color = over(FIGURE, tuple(v * 0.82 for v in FIGURE), max(0.0, min(1.0, (-lx + 0.05) * 3)))
    if detailed:
        for side in (-1, 1):
            eye = math.hypot(lx - side * 0.08, ly - 0.58) - 0.06
            color = over(color, (1, 1, 1), coverage(eye, pixel))
            pupil = math.hypot(lx - side * 0.08 - 0.02, ly - 0.57) - 0.03
            color = over(color, tuple(v / 255 for v in INK), coverage(pupil, pixel))
    return color, coverage(shape, pixel)


def shade(x, y, pixel, face_pixels):
    detailed = face_pixels is not None
    tile = rounded_distance(x, y, 0.94, 0.30)
    t = max(0.0, min(1.0, (1 - y) / 2))
    color = over(SKY_TOP, SKY_LOW, t)
    # The island: a rounded slab across the foot of the tile, a darker side under its top.
    island = box_distance(x - 0.08, y + 0.62, 0.74, 0.18, 0.12)
    side = max(0.0, min(1.0, (-0.50 - y) / 0.04))
    color = over(color, over(ISLAND, ISLAND_SIDE, side), coverage(island, pixel))
    for (tx, ty), width in TRAIL:
        streak = segment_distance(x, y, tx, ty, BALL_CENTRE[0] - 0.10, BALL_CENTRE[1] + (ty - BALL_CENTRE[1]) * 0.5) - width
        color = over(color, (1, 1, 1), 0.75 * coverage(streak, pixel))
    fig_color, fig_cover = figure(x, y, pixel, detailed)
    color = over(color, fig_color, fig_cover)
    bx, by = BALL_CENTRE
    ball = math.hypot(x - bx, y - by) - BALL_RADIUS
    if detailed:
        ball_color = face_lookup(face_pixels, (x - bx) / (2 * BALL_RADIUS) + 0.5, (by - y) / (2 * BALL_RADIUS) + 0.5)
    else:
        ball_color = tuple(v / 255 for v in BALL)
    # A little light from the upper left rounds the ball.
    light = max(0.0, 1 - math.hypot(x - bx + 0.14, y - by - 0.16) / BALL_RADIUS)
    ball_color = over(ball_color, tuple(v / 255 for v in WHITE), 0.25 * light * light)
    color = over(color, ball_color, coverage(ball, pixel))
    return color + (coverage(tile, pixel),)


def render(size, face_pixels):
    pixels = []
    for j in range(size):
        for i in range(size):
            x, y = (i + 0.5) / size * 2 - 1, 1 - (j + 0.5) / size * 2
            rgba = shade(x, y, 2.0 / size, face_pixels if size >= 32 else None)
            pixels += [round(255 * max(0.0, min(1.0, c))) for c in rgba]
    return pixels


def main():
    out = Path("data/icons")
    out.mkdir(parents=True, exist_ok=True)
    face_pixels = face("aim")
    for size in SIZES:
        write_png(out / f"tumbleshot_{size}.png", size, size, render(size, face_pixels))


if __name__ == "__main__":
    main()
