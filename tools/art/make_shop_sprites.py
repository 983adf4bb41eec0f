#!/usr/bin/env python3
"""Draws the wardrobe's sprites into data/ui/ (run from the repository root), 128x128 each:
gem.png (the hard currency: a faceted blue gem), shirt.png (the white shirt on the HUD's wardrobe
button), lock.png (a white padlock on a closed level) and check.png (a white tick on the skin
being worn), close.png (a white cross on close buttons) and levels.png (four white tiles, the HUD's
level list button)."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from make_ui_sprites import coverage, icon, polygon_distance, segment_distance, write_png  # noqa: E402


def gem(x, y, pixel):
    outline = [(-0.9, 0.35), (-0.5, 0.78), (0.5, 0.78), (0.9, 0.35), (0.0, -0.9)]
    a = coverage(polygon_distance(x, y, outline) - 0.02, pixel)
    # Facets: a lighter crown above the girdle, a darker left half of the pavilion.
    if y > 0.35:
        colour = (0.55, 0.85, 1.0) if abs(x) < 0.45 else (0.40, 0.75, 1.0)
    else:
        colour = (0.20, 0.55, 0.95) if x < 0 else (0.30, 0.65, 1.0)
    shine = coverage(math.hypot(x + 0.3, y - 0.55) - 0.12, pixel) * 0.6
    colour = [c + (1 - c) * shine for c in colour]
    return colour[0], colour[1], colour[2], a


def shirt(x, y, pixel):
    outline = [(-0.32, 0.78), (-0.92, 0.42), (-0.7, 0.02), (-0.5, 0.14), (-0.5, -0.82), (0.5, -0.82),
               (0.5, 0.14), (0.7, 0.02), (0.92, 0.42), (0.32, 0.78), (0.16, 0.6), (-0.16, 0.6)]
    return 1.0, 1.0, 1.0, coverage(polygon_distance(x, y, outline) - 0.06, pixel)


def lock(x, y, pixel):
    body = polygon_distance(x, y, [(-0.62, 0.1), (0.62, 0.1), (0.62, -0.82), (-0.62, -0.82)]) - 0.08
    ring = abs(math.hypot(x, y - 0.18) - 0.4) - 0.11 if y > 0.18 else abs(abs(x) - 0.4) - 0.11
    hole = math.hypot(x, y + 0.32) - 0.12
    d = max(min(body, ring), -hole)
    return 1.0, 1.0, 1.0, coverage(d, pixel)


def check(x, y, pixel):
    d = min(segment_distance(x, y, -0.62, 0.02, -0.18, -0.46), segment_distance(x, y, -0.18, -0.46, 0.66, 0.5))
    return 1.0, 1.0, 1.0, coverage(d - 0.16, pixel)


def cross(x, y, pixel):
    d = min(segment_distance(x, y, -0.5, -0.5, 0.5, 0.5), segment_distance(x, y, -0.5, 0.5, 0.5, -0.5))
    return 1.0, 1.0, 1.0, coverage(d - 0.15, pixel)


def tiles(x, y, pixel):
    d = min(math.hypot(max(abs(x - cx) - 0.22, 0), max(abs(y - cy) - 0.22, 0)) - 0.12
            for cx in (-0.42, 0.42) for cy in (-0.42, 0.42))
    return 1.0, 1.0, 1.0, coverage(d, pixel)


def main():
    out = Path("data/ui")
    out.mkdir(parents=True, exist_ok=True)
    for name, shade in (("gem", gem), ("shirt", shirt), ("lock", lock), ("check", check), ("close", cross), ("levels", tiles)):
        write_png(out / f"{name}.png", 128, 128, icon(128, shade))


if __name__ == "__main__":
    main()
