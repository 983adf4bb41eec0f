#!/usr/bin/env python3
"""Writes the level list, the levels and their palettes' materials.

Every level is seen from the side in the X-Y plane and fits the game camera's fixed view: the
rectangle of the game scene's CameraFit (centre [0.5, 3.2], 12 by 9.6 m), shown whole in any
window shape. The palette changes every five levels.
"""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data")

DEPTH = 2.4  # blocks' thickness along Z, so that the world reads as solid toys
PROP_LAYER = 11  # loose props: they hurt targets they fall on (the level itself, layer 0, does not)
FREEZE_OUT_OF_PLANE = 1 << 3 | 1 << 4 | 1 << 5  # position Z, rotation X and Y: props stay in the plane

PALETTES = {
    "meadow": {
        "sky": ["#5fb4ee", "#cdeeff", "#e9f7ff"], "sun": "#fff4e0", "ambientSky": "#bfe3ff",
        "ambientGround": "#cfe6b8", "ground": "#8fd68a", "groundSide": "#6fbf73",
        "block": "#f7b59b", "blockAlt": "#b9a7f0", "prop": "#f9d97a", "bouncer": "#ff7eb6",
    },
    "sunset": {
        "sky": ["#f28ab2", "#ffd9b8", "#fff0e0"], "sun": "#ffe6cc", "ambientSky": "#ffd0dc",
        "ambientGround": "#f0d6b4", "ground": "#e9c39b", "groundSide": "#d9a57a",
        "block": "#8fdcc4", "blockAlt": "#9cc8f2", "prop": "#f6a38f", "bouncer": "#ffd45e",
    },
}


def palette_of(number):
    return "meadow" if (number - 1) // 5 % 2 == 0 else "sunset"


def material(palette, part):
    return f"materials/level/{palette}_{part}"


def write(rel, value):
    full = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def sun(palette):
    p = PALETTES[palette]
    return {"name": "Sun", "rotation": [50, 35, 0], "components": [{
        "type": "Light", "color": p["sun"], "intensity": 1.05, "shadows": True, "shadowStrength": 0.45,
        "shadowSoftness": 2.5, "ambientSkyColor": p["ambientSky"], "ambientGroundColor": p["ambientGround"],
        "ambientIntensity": 0.75, "skyTopColor": p["sky"][0], "skyHorizonColor": p["sky"][1],
        "skyBottomColor": p["sky"][2]}]}


def box(name, palette, part, center, size, roundness=0.12, layer=None, body=None, bounciness=None):
    size = [size[0], size[1], size[2] if len(size) > 2 else DEPTH]
    collider = {"type": "BoxCollider", "_size": size}
    if bounciness is not None:
        collider["_bounciness"] = bounciness
    components = [{"type": "MeshRenderer", "_shape": "Box", "_size": size, "_roundness": roundness,
                   "_material": material(palette, part)}, collider]
    if body:
        components.append({"type": "Rigidbody", **body})
    obj = {"name": name, "position": center, "components": components}
    if layer is not None:
        obj["layer"] = layer
    return obj


def ground(palette, left=-6.9, right=7.4, name="Ground"):
    # A floating island with its top at y = 0: what rolls off its ends falls into the kill zone.
    width = right - left
    return box(name, palette, "ground", [(left + right) / 2, -4, 0], [width, 8, 6], roundness=0.35)


def prop(name, palette, center, size, mass=4):
    return box(name, palette, "prop", center, [size[0], size[1], 1.0], roundness=0.06, layer=PROP_LAYER,
               body={"_mass": mass, "_constraints": FREEZE_OUT_OF_PLANE})


def ball(x, y):
    # The ball is the skin the player wears: the filler makes the spawner place the picked skin's
    # ball here, and places it again when another skin is picked during the level.
    entry = {"ObjectName": "Ball", "SpawnTransform": ".", "DestroyOnSpawnerDestroy": True}
    return {"name": "Ball Spawn", "position": [x, y, 0], "components": [
        {"type": "Spawner", "_objectsToSpawn": [entry]},
        {"type": "ShopItemInfoSpawnerFiller", "_spawner": ".", "_shopItemInfoList": "items/skins",
         "_shopItemStateToSpawn": "Picked", "_lastObjectMustSpawn": True, "_updateSpawnerOnShopItemPicked": True}]}


def skin_reward():
    # Straight up from the ball, out of the way of the throws at the figures: a skin for an ad.
    return {"name": "Skin Reward", "template": "templates/level/skin_reward", "position": [-4.5, 6.0, 0]}


def pedestal(palette, x, top=0.6):
    return box("Pedestal", palette, "blockAlt", [x, top / 2, 0], [1.2, top], roundness=0.2)


GOLD_HEAD = "Skeleton/Hips/Chest/Head/Gold Head"
TARGET_HEALTH = 30  # a clean hit of the ball at about 11 m/s or more finishes a figure


def target(name, x, y, facing=180):
    # The figure faces the camera; its health is this game's, so that one good hit is enough.
    health = {"_name": "variables/target_health", "_value": TARGET_HEALTH, "_minValue": 0,
              "_maxValue": TARGET_HEALTH}
    # The game's gold head: the level's GoldHeadSelector may put one on; it then pays the reward.
    show = lambda on: [{"target": GOLD_HEAD, "type": "SceneObject", "call": "SetActive", "argument": on}]
    gold = {"type": "GoldHeadActivator", "_goldHeadCurrencyAdder": ".", "_onGoldHeadNotActive": show(False),
            "_onGoldHeadActive": show(True)}
    return {"name": name, "template": "templates/target", "position": [x, y, 0], "rotation": [0, facing, 0],
            "children": [{"name": "Body", "components": [{"type": "Attributes", "_attributes": [health]}, gold]}]}


def tutorial():
    # The hint shows with the first level and goes as soon as the player aims.
    return {"name": "Tutorial", "components": [
        {"type": "EventInvokerPopupInfo", "_defaultEventMessage": "ShowPopupByInfo", "_invokeOnStart": True,
         "_onStartParameter": "popups/tutorial"},
        {"type": "TutorialController", "_tutorialPopupInfo": "popups/tutorial", "_playerSceneObject": "variables/player"}]}


def kill_zone():
    # Below everything: whatever falls in is out of the level. The ball loses with the reason
    # "Fell" (offered a retry); a target that falls in is finished.
    return {"name": "Kill Zone", "template": "templates/level/kill_zone", "position": [0, -14, 0]}


def level(number, title, children):
    palette = palette_of(number)
    return {"name": f"Level {number}", "children": [sun(palette)] + children + [kill_zone()]}


def levels():
    out = {}
    m = palette_of(1)
    out[1] = level(1, "Throw", [
        ground(m), pedestal(m, -4.5), ball(-4.5, 1.0),
        target("Target", 3.5, 0), tutorial()])
    out[2] = level(2, "Two at once", [
        ground(m), pedestal(m, -4.5), ball(-4.5, 1.0),
        box("Step", m, "block", [4.2, 1.0, 0], [2.4, 2.0]),
        target("Low Target", 1.8, 0), target("High Target", 4.4, 2.0)])
    out[3] = level(3, "Bounce", [
        ground(m), pedestal(m, -4.5), ball(-4.5, 1.0),
        # The wall hides the figure and the bouncy ceiling stops lobs: bank the ball off it.
        box("Wall", m, "blockAlt", [0.8, 1.6, 0], [0.6, 3.2]),
        box("Bouncer", m, "bouncer", [1.4, 5.1, 0], [7.6, 0.5], bounciness=0.9),
        target("Target", 3.6, 0)])
    out[4] = level(4, "Props", [
        ground(m), pedestal(m, -4.5), ball(-4.5, 1.0),
        prop("Crate A", m, [2.6, 0.6, 0], [1.2, 1.2]), prop("Crate B", m, [4.0, 0.6, 0], [1.2, 1.2]),
        prop("Plank", m, [3.3, 1.35, 0], [3.2, 0.3], mass=3),
        target("Target", 3.3, 1.5), prop("Crate C", m, [5.2, 0.5, 0], [1.0, 1.0]),
        skin_reward()])
    out[5] = level(5, "Gold heads", [
        ground(m), pedestal(m, -4.5), ball(-4.5, 1.0),
        box("Ledge", m, "block", [4.8, 0.7, 0], [2.4, 1.4]),
        target("Near Target", 1.4, 0), target("Middle Target", 2.8, 0), target("Top Target", 4.8, 1.4)])
    s = palette_of(6)
    out[6] = level(6, "Laser", [
        ground(s), pedestal(s, -4.5), ball(-4.5, 1.0),
        box("Gantry", s, "blockAlt", [0.6, 6.7, 0], [1.4, 0.5]),
        {"name": "Laser", "template": "templates/laser", "position": [0.6, 6.2, 0]},
        target("Target", 3.8, 0)])
    out[7] = level(7, "Spikes", [
        ground(s), pedestal(s, -4.5), ball(-4.5, 1.0),
        {"name": "Spikes", "template": "templates/spikes", "position": [0.2, 0, 0]},
        {"name": "More Spikes", "template": "templates/spikes", "position": [2.2, 0, 0]},
        box("Step", s, "block", [4.6, 0.6, 0], [2.6, 1.2]),
        target("Target", 4.6, 1.2), skin_reward()])
    out[8] = level(8, "Everything", [
        ground(s, -6.9, -1.2, "Ground Left"), ground(s, 3.2, 7.4, "Ground Right"),
        pedestal(s, -4.5), ball(-4.5, 1.0),
        box("Gantry", s, "blockAlt", [1.0, 6.7, 0], [1.4, 0.5]),
        {"name": "Laser", "template": "templates/laser", "position": [1.0, 6.2, 0]},
        box("Tower", s, "block", [6.0, 0.6, 0], [2.0, 1.2]),
        prop("Crate", s, [5.5, 1.7, 0], [0.8, 1.0]),
        target("Ground Target", 4.1, 0), target("Tower Target", 6.4, 1.2)])
    return out


def main():
    for name, p in PALETTES.items():
        for part in ("ground", "groundSide", "block", "blockAlt", "prop", "bouncer"):
            write(f"materials/level/{name}_{part}", {"type": "Material", "_color": p[part]})
    infos = []
    for number, value in levels().items():
        write(f"levels/level_{number}", value)
        info = f"levels/level_{number}_info"
        fields = {"type": "LevelItemInfo", "ID": number - 1, "Name": f"Level {number}",
                  "_levelTemplate": {"_assetReference": f"levels/level_{number}"}}
        if number == 1:
            fields["_defaultLevelItemState"] = "Opened"
        write(info, fields)
        infos.append(info)
    write("resources/Vellmark/levels", {"type": "LevelItemInfoList", "_objects": infos,
                                        "_repeatLevelsOnEnd": True, "_repeatFromLevel": 1})


if __name__ == "__main__":
    main()
