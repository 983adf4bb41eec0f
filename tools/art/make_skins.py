#!/usr/bin/env python3
"""Writes the ball skins into data/ (run from the repository root, after make_ball.py).

Each skin is a colour scheme and a pattern under the ball's three faces:
textures/skins/NAME_normal.png, _aim.png, _smile.png (drawn again only when missing or with
--faces) and their materials under materials/skins/;
templates/skins/NAME.json, the playable ball (templates/ball with those faces and a trail in the
skin's colour); templates/skins/NAME_model.json, the bare sphere the shop shows; and
items/skins/NAME.json, the shop item, listed in order by items/skins.json. The first skin is the
classic ball, owned and worn from the start, and keeps the faces make_ball.py draws.
"""
import json
import math
import sys
from pathlib import Path

import make_ball as ball

SIZE = ball.SIZE

# name, title, base colour, rim colour, pattern, pattern colour, prices [(currency, value)]
SKINS = [
    ("classic", "Classic", None, None, None, None, []),
    ("lime", "Lime", (150, 220, 70), (104, 176, 48), "plain", None, [("Soft", 30)]),
    ("ocean", "Ocean", (70, 160, 240), (40, 110, 200), "waves", (190, 235, 255), [("Soft", 60)]),
    ("berry", "Berry", (230, 70, 130), (180, 40, 100), "dots", (255, 190, 220), [("Ads", 1)]),
    ("bee", "Bee", (255, 206, 40), (230, 160, 20), "stripes", (50, 40, 40), [("Soft", 100)]),
    ("mint", "Mint", (120, 230, 200), (70, 190, 160), "checker", (230, 255, 245), [("Ads", 3)]),
    ("galaxy", "Galaxy", (70, 50, 150), (40, 25, 100), "stars", (255, 245, 170), [("Hard", 5)]),
    ("lava", "Lava", (240, 80, 40), (170, 30, 20), "cracks", (255, 210, 60), [("Soft", 150)]),
    ("snow", "Snow", (240, 246, 255), (190, 210, 235), "dots", (150, 200, 255), [("Hard", 10)]),
    ("rainbow", "Rainbow", (255, 120, 120), (220, 90, 90), "rainbow", None, [("Ads", 5)]),
    ("panda", "Panda", (250, 250, 250), (210, 210, 215), "patches", (45, 45, 50), [("Soft", 250)]),
    ("gold", "Gold", (255, 200, 60), (205, 140, 20), "shine", (255, 250, 210), [("Hard", 25)]),
]
RAINBOW = [(255, 90, 90), (255, 170, 60), (255, 230, 80), (110, 220, 110), (90, 170, 255), (170, 110, 240)]


def pattern_amount(kind, x, y):
    """How much of the pattern colour covers a pixel (0..1), x and y in pixels from the top left."""
    c = SIZE / 2
    if kind == "waves":
        return ball.coverage(abs(((y + 10 * math.sin(x / 18)) % 48) - 24) - 6) * 0.8
    if kind == "dots":
        gx, gy = (x % 40) - 20, (y % 40) - 20
        return ball.coverage(math.hypot(gx, gy) - 8)
    if kind == "stripes":
        return ball.coverage(abs((y % 52) - 26) - 11)
    if kind == "checker":
        return 0.8 if (int(x // 32) + int(y // 32)) % 2 == 0 else 0.0
    if kind == "stars":
        best = 0.0
        for sx, sy, r in ((40, 50, 7), (200, 40, 9), (220, 190, 6), (30, 200, 8), (128, 230, 5), (90, 20, 5),
                          (170, 110, 4), (60, 130, 4)):
            dx, dy = x - sx, y - sy
            angle = math.atan2(dy, dx)
            radius = r * (0.55 + 0.45 * math.cos(angle * 5))
            best = max(best, ball.coverage(math.hypot(dx, dy) - radius))
        return best
    if kind == "cracks":
        return ball.coverage(abs(math.sin(x / 21 + math.sin(y / 13) * 1.7) * 24) - 2.2)
    if kind == "patches":
        # Ears on top and dark rings round the eyes.
        return max(ball.coverage(ball.ellipse(x, y, c - 84, c - 104, 34, 30)),
                   ball.coverage(ball.ellipse(x, y, c + 84, c - 104, 34, 30)),
                   ball.coverage(ball.ellipse(x, y, c - 49, c - 24, 38, 44)),
                   ball.coverage(ball.ellipse(x, y, c + 49, c - 24, 38, 44)))
    if kind == "shine":
        return ball.coverage(abs((x + y) % 90 - 45) - 7) * 0.7
    return 0.0


def base_color(skin, x, y):
    _, _, color, rim_color, kind, ink, _ = skin
    c = SIZE / 2
    if kind == "rainbow":
        band = min(int(y / (SIZE / len(RAINBOW))), len(RAINBOW) - 1)
        color = RAINBOW[band]
        rim_color = ball.blend(color, (0, 0, 0), 0.25)
    rim = min(max((math.hypot(x - c, y - c) - 0.30 * SIZE) / (0.2 * SIZE), 0.0), 1.0)
    out = ball.blend(color, rim_color, rim * 0.6)
    if ink is not None:
        out = ball.blend(out, ink, pattern_amount(kind, x, y))
    return out


def features(kind, color, x, y):
    """The ball's face over `color`, drawn as make_ball.py draws it."""
    c = SIZE / 2
    ink, white, cheek = ball.INK, ball.WHITE, ball.CHEEK
    x, y = c + (x - c) / ball.FEATURE_SCALE, c + (y - c) / ball.FEATURE_SCALE
    eye_y = c - 18
    for side in (-1, 1):
        ex = c + side * 34
        # The eyes sit on a white patch, so that they read on any pattern.
        color = ball.blend(color, white, ball.coverage(ball.ellipse(x, y, ex, eye_y, 19, 21)) * 0.9)
        if kind == "smile":
            color = ball.blend(color, ink, ball.coverage(ball.arc(x, y, ex, eye_y + 8, 14, 7, -math.pi * 0.9,
                                                                  -math.pi * 0.1)))
        elif kind == "aim":
            color = ball.blend(color, ink, ball.coverage(ball.circle(x, y, ex + side * -3, eye_y + 4, 7)))
        else:
            color = ball.blend(color, ink, ball.coverage(ball.circle(x, y, ex + 2, eye_y + 3, 8)))
            color = ball.blend(color, white, ball.coverage(ball.circle(x, y, ex + 5, eye_y - 1, 2.6)))
        color = ball.blend(color, cheek, 0.45 * ball.coverage(ball.ellipse(x, y, c + side * 56, c + 14, 13, 8)))
    if kind == "smile":
        open_mouth = max(ball.ellipse(x, y, c, c + 22, 24, 16), -(y - (c + 20)))
        color = ball.blend(color, (190, 60, 70), ball.coverage(open_mouth))
        color = ball.blend(color, ink, ball.coverage(ball.arc(x, y, c, c + 8, 26, 8, math.pi * 0.12, math.pi * 0.88)))
    elif kind == "aim":
        color = ball.blend(color, ink, ball.coverage(ball.ellipse(x, y, c, c + 26, 9, 7)))
    else:
        color = ball.blend(color, ink, ball.coverage(ball.arc(x, y, c, c + 12, 16, 6, math.pi * 0.2, math.pi * 0.8)))
    return color


def faces(skin):
    base = [base_color(skin, px + 0.5, py + 0.5) for py in range(SIZE) for px in range(SIZE)]
    out = {}
    for kind in ("normal", "aim", "smile"):
        pixels = bytearray()
        for py in range(SIZE):
            for px in range(SIZE):
                pixels += bytes(features(kind, base[py * SIZE + px], px + 0.5, py + 0.5)) + b"\xff"
        out[kind] = pixels
    return out


def hex_color(rgb):
    return "#%02x%02x%02x" % rgb


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def material_path(name, kind):
    return f"materials/ball_{kind}" if name == "classic" else f"materials/skins/{name}_{kind}"


def ball_template(skin):
    name, _, color = skin[0], skin[1], skin[2]
    trail = color or ball.BALL
    controller = {"type": "BallController", "_isUnderControl": True,
                  "_normalEmotion": material_path(name, "normal"), "_aimEmotion": material_path(name, "aim"),
                  "_smileEmotion": material_path(name, "smile")}
    return {"template": "templates/ball", "name": "Ball", "components": [
        controller,
        {"type": "TrailRenderer", "startColor": [c / 255 for c in trail] + [0.75],
         "endColor": [c / 255 for c in trail] + [0]}],
        "children": [{"name": "Upright", "children": [{"name": "Face", "components": [
            {"type": "MeshRenderer", "_material": material_path(name, "normal")}]}]}]}


def model_template(skin):
    # Only the sphere: the shop shows it, turned a little, without the ball's body or controls.
    return {"name": f"{skin[1]} Model", "components": [
        {"type": "MeshRenderer", "_shape": "Custom", "_mesh": "meshes/ball", "_size": [1, 1, 1],
         "_material": material_path(skin[0], "normal")}]}


def item(index, skin):
    name, title, prices = skin[0], skin[1], skin[6]
    fields = {"type": "TemplateItemInfo", "ID": index, "Name": title,
              "_itemModel": {"_assetReference": f"templates/skins/{name}_model"},
              "_template": {"_assetReference": f"templates/skins/{name}"},
              "_saveNamePrefix": "Skins",
              "_itemPrices": [{"_currencyType": c, "_priceValue": v} for c, v in prices]}
    if not prices:
        fields["_defaultItemState"] = "Picked"
    ads = [v for c, v in prices if c == "Ads"]
    if ads:
        # The shop's ad button shows how many ads the skin takes as the label of this row.
        fields["_itemData"] = [{"_dataName": {"_table": "popups", "_entry": f"ads_{ads[0]}"}, "_dataType": "Int",
                                "_dataInt": ads[0]}]
    return fields


def main():
    data = Path("data")
    paths = []
    for index, skin in enumerate(SKINS):
        name = skin[0]
        if name != "classic":
            faces_folder = data / "textures" / "skins"
            if "--faces" in sys.argv or not (faces_folder / f"{name}_smile.png").exists():
                faces_folder.mkdir(parents=True, exist_ok=True)
                for kind, pixels in faces(skin).items():
                    ball.write_png(faces_folder / f"{name}_{kind}.png", SIZE, SIZE, pixels)
            for kind in ("normal", "aim", "smile"):
                write_json(data / "materials" / "skins" / f"{name}_{kind}.json",
                           {"type": "Material", "_color": "#ffffff", "_texture": f"textures/skins/{name}_{kind}.png"})
        write_json(data / "templates" / "skins" / f"{name}.json", ball_template(skin))
        write_json(data / "templates" / "skins" / f"{name}_model.json", model_template(skin))
        write_json(data / "items" / "skins" / f"{name}.json", item(index, skin))
        paths.append(f"items/skins/{name}")
    write_json(data / "items" / "skins.json", {"type": "ItemInfoList", "_objects": paths})


if __name__ == "__main__":
    main()
