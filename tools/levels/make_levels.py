#!/usr/bin/env python3
"""Writes the level list, the levels and their palettes' materials.

Every level is seen from the side in the X-Y plane. Its LevelFraming fits the game camera to what
it shows, whatever the window's shape, so a level may be as wide as it needs. The palette changes
every five levels.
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
    "lagoon": {
        "sky": ["#3fc1c9", "#bdf2ee", "#effcfa"], "sun": "#f2fff8", "ambientSky": "#b8f0ea",
        "ambientGround": "#d8ecc0", "ground": "#7fd8b0", "groundSide": "#5bbf96",
        "block": "#ffc46b", "blockAlt": "#f49ac1", "prop": "#a5b8ff", "bouncer": "#ff7a7a",
    },
    "dusk": {
        "sky": ["#6c63c7", "#c7a6e8", "#f6dff0"], "sun": "#ffe9f0", "ambientSky": "#cdbdf2",
        "ambientGround": "#e6cfe0", "ground": "#b7a3e6", "groundSide": "#9885cf",
        "block": "#7fe0d4", "blockAlt": "#ffd37a", "prop": "#ff9fb2", "bouncer": "#7ee081",
    },
}

PALETTE_ORDER = ["meadow", "sunset", "lagoon", "dusk"]

# Pieces that look the same in every palette: what they do must read at a glance.
FIXED_MATERIALS = {
    "goo": {"_color": "#7ddc3c"}, "boost": {"_color": "#ffd23f", "_glow": 0.35},
    "portal_in": {"_color": "#3aa8ff", "_glow": 0.8}, "portal_out": {"_color": "#ff8a2a", "_glow": 0.8},
    "iron": {"_color": "#4a5160"}, "magnet": {"_color": "#e8403a"}, "tnt": {"_color": "#e2372b"},
    "glass": {"_color": "#d8f4ffaa", "_transparent": True}, "orb": {"_color": "#b46bff", "_glow": 0.7},
    "field": {"_color": "#b46bff33", "_transparent": True}, "button": {"_color": "#ff4f7a"},
    "rubber": {"_color": "#ff5fa8"}, "crumble": {"_color": "#d9b48a"}, "spawner": {"_color": "#5b6b8c"},
}


def palette_of(number):
    return PALETTE_ORDER[(number - 1) // 5 % len(PALETTE_ORDER)]


def fixed(part):
    return f"materials/level/{part}"


def material(palette, part):
    return fixed(part) if part in FIXED_MATERIALS else f"materials/level/{palette}_{part}"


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
    # The level frames itself: the camera shows what it holds, above the island's top.
    palette = palette_of(number)
    return {"name": f"Level {number}", "components": [{"type": "LevelFraming"}],
            "children": [sun(palette)] + children + [kill_zone()]}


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
    out.update(toolkit_levels())
    out.update(generated_levels())
    return dict(sorted(out.items()))


# The toolkit levels. Each brings one piece of the level toolkit; the ball always starts on the
# pedestal at the left and every figure stands where a throw, or what a throw sets off, can reach.

BALL_LAYER_MASK = 1 << 10
TARGET_LAYER_MASK = 1 << 8 | 1 << 9  # the figures' capsules and muscles
FREEZE_POSITION = 2 | 4 | 8
FREEZE_ROTATION_XY = 16 | 32


def only(mask):
    return {"_checkLayerMask": True, "_layerMaskTarget": mask}


def call(target, type_, operation, argument=None):
    wired = {"target": target, "type": type_, "call": operation}
    if argument is not None:
        wired["argument"] = argument
    return wired


def value(number):
    return {"_normalValue": number}


def seconds(length, scheduler="TimeScale"):
    return {"Time": value(length), "Scheduler": scheduler}


def shape(name, material_path, center, size, kind="Box", rotation=None, roundness=0.1, shadows=True):
    renderer = {"type": "MeshRenderer", "_shape": kind, "_size": size, "_material": material_path}
    if kind in ("Box", "Cylinder"):
        renderer["_roundness"] = roundness
    if not shadows:
        renderer["_castShadows"] = False
    obj = {"name": name, "position": center, "components": [renderer]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def zone(name, center, size, components, children=(), rotation=None, sphere=False):
    # A trigger volume with the kinematic body that its contact reports need.
    collider = {"type": "SphereCollider", "_radius": size[0] / 2} if sphere else \
        {"type": "BoxCollider", "_size": size}
    obj = {"name": name, "position": center, "components": [
        {**collider, "_isTrigger": True}, {"type": "Rigidbody", "_isKinematic": True, "_useGravity": False},
        *components]}
    if rotation:
        obj["rotation"] = rotation
    if children:
        obj["children"] = list(children)
    return obj


def sphere_prop(name, material_path, center, radius, mass, extra=(), bounciness=None, layer=PROP_LAYER):
    collider = {"type": "SphereCollider", "_radius": radius}
    if bounciness is not None:
        collider["_bounciness"] = bounciness
    return {"name": name, "position": center, "layer": layer, "components": [
        {"type": "MeshRenderer", "_shape": "Sphere", "_size": [2 * radius] * 3, "_material": material_path},
        collider, {"type": "Rigidbody", "_mass": mass, "_constraints": FREEZE_OUT_OF_PLANE}, *extra]}


def button(number, palette, name, center, wired, size=(0.9, 0.35)):
    # A push button on a post: the ball's touch calls `wired` once.
    base = box(f"{name} Post", palette, "blockAlt", [center[0], center[1] - size[1] / 2 - 0.15, 0], [0.5, 0.3])
    cap = box(name, palette, "button", center, [size[0], size[1], 1.0], roundness=0.15)
    cap["components"].append({"type": "Rigidbody", "_isKinematic": True, "_useGravity": False})
    cap["components"].append({**hit_by_ball(wired), "_invokeOnlyOnFirstTargetEnter": True})
    return [base, cap]


def shelter(palette, left, right, roof, name="Shelter", wall=True, right_wall=False):
    # A roof on a back wall: what stands under it is safe from lobs and straight throws alike.
    parts = [box(f"{name} Roof", palette, "block", [(left + right) / 2, roof + 0.2, 0], [right - left, 0.4])]
    if wall:
        parts.append(box(f"{name} Wall", palette, "block", [left + 0.25, roof / 2, 0], [0.5, roof]))
    if right_wall:
        parts.append(box(f"{name} Far Wall", palette, "block", [right - 0.25, roof / 2, 0], [0.5, roof]))
    return parts


def start(palette):
    return [ground(palette), pedestal(palette, -4.5), ball(-4.5, 1.0)]


def bouncer_ball(name, center):
    # Rubber: it throws itself back off whatever solid thing of the level it hits, harder than it came.
    bouncer = {"type": "RigidbodyBouncer", "_rigidbody": ".", "_bounceColliderChecker": only(1 | PROP_MASK),
               "_bounceMultiplier": value(0.35), "_bounceForceMode": "VelocityChange", "_bounceTypes": "Reflect"}
    return sphere_prop(name, fixed("rubber"), center, 0.42, 2.5, [bouncer], bounciness=0.8)


PROP_MASK = 1 << PROP_LAYER


def boost_pad(name, center, direction, speed):
    # Launches whatever body rolls onto it along `direction`, at `speed`.
    arrows = [shape(f"Arrow {i}", fixed("boost"), [-0.5 + i * 0.5, -0.08, 0], [0.32, 0.12, 0.9],
                    rotation=[0, 0, -35], roundness=0.3, shadows=False) for i in range(3)]
    return zone(name, center, [1.8, 0.6, 1.4], [
        {"type": "ColliderTriggerObjectsContainer", "_colliderChecker": {"_ignoreTrigger": True}},
        {"type": "BoostZone", "_boostTriggerType": "Trigger", "_triggerObjectsContainer": ".",
         "_boostForce": value(speed), "_boostForceMode": "VelocityChange", "_overrideVelocity": True,
         "_boostDirectionType": "ForceTowardVector", "_boostForceDirectionVector": {"_normalValue": direction},
         "OnBoost": [call(".", "FeedbackPlayer", "PlayFeedbacks")]},
        {"type": "FeedbackPlayer", "_feedbacks": [{"_kind": "Sound", "_clip": "Sounds/ball_throw"}]}],
        children=[shape("Pad", fixed("boost"), [0, -0.22, 0], [1.8, 0.16, 1.4], roundness=0.3)] + arrows)


def portals(blue_at, orange_at):
    # Two portals facing +X: what enters the blue one leaves the orange one just in front of it,
    # moving as it moved.
    def portal(name, at, colour):
        return zone(name, at, [1.0, 1.6, 0.3], [
            {"type": "TriggerEnterExitEvents", "_colliderChecker": only(BALL_LAYER_MASK)}],
            children=[shape("Ring", fixed(colour), [0, 0, 0], [1.0, 1.7, 0.4], kind="Sphere")], rotation=[0, 90, 0])
    teleporter = {"name": "Teleporter", "components": [
        {"type": "Teleporter",
         "_teleports": [{"_triggerEnterExitEvents": "../Blue Portal", "_triggerCollider": "../Blue Portal"},
                        {"_triggerEnterExitEvents": "../Orange Portal", "_triggerCollider": "../Orange Portal"}],
         "_teleportWithPositionSet": True, "_teleportPosition": [0, 0, 0.75], "_rotateOnTeleport": False,
         "_onTeleportExit": "."},
        {"type": "FeedbackPlayer", "_feedbacks": [{"_kind": "Particles", "_effect": "sparks", "_count": 14,
                                                   "_color": "#ff8a2a"}]}]}
    return [portal("Blue Portal", blue_at, "portal_in"), portal("Orange Portal", orange_at, "portal_out"), teleporter]


def barrel(name, at, fuse):
    # Explodes when `fuse` (a contact source's factory, given what to call) fires: every figure in
    # its reach falls, the rest of the level is left alone.
    blast = [call(".", "Explodable", "Explode"), call(".", "FeedbackPlayer", "PlayFeedbacks"),
             call(".", "Destroyer", "StartDestroying")]
    return {"name": name, "position": at, "layer": PROP_LAYER, "components": [
        {"type": "MeshRenderer", "_shape": "Cylinder", "_size": [0.9, 1.2, 0.9], "_roundness": 0.1,
         "_material": fixed("tnt")},
        {"type": "BoxCollider", "_size": [0.9, 1.2, 0.9]},
        {"type": "Rigidbody", "_mass": 6, "_constraints": FREEZE_OUT_OF_PLANE},
        {**fuse(blast), "_invokeOnlyOnFirstTargetEnter": True},
        {"type": "Explodable", "_useRaycastToFindRigidbodies": True,
         "_targetRaycaster": {"_castType": "SphereCast", "_radius": value(4.5), "_maxDistance": value(0),
                              "_raycastHitsCache": 64, "_layerMask": TARGET_LAYER_MASK,
                              "_queryTriggerInteraction": "Ignore"},
         "_colliderChecker": only(TARGET_LAYER_MASK), "_obstacleColliderChecker": only(1),
         "_explosionRadius": 5, "_considerRadius": False, "_affectEvenly": False,
         "_damagerInfo": {"Damage": value(100), "KillInstantly": True, "PushForce": value(60),
                          "PushUpwardForce": value(20)}},
        {"type": "FeedbackPlayer", "_feedbacks": [
            {"_kind": "Sound", "_clip": "Sounds/ragdoll_impact"},
            {"_kind": "Particles", "_count": 60, "_color": "#ffb03a"},
            {"_kind": "Shake", "_amplitude": 0.25, "_duration": 0.4}]},
        {"type": "Destroyer", "_destroySelf": True}],
        "children": [shape("Band", fixed("iron"), [0, 0.3, 0], [0.95, 0.12, 0.95], kind="Cylinder"),
                     shape("Band 2", fixed("iron"), [0, -0.3, 0], [0.95, 0.12, 0.95], kind="Cylinder")]}


def hit_by_ball(wired):
    # Solid contacts of this object's body with the ball call `wired`.
    return {"type": "CollisionEnterExitEvents", "_colliderChecker": only(BALL_LAYER_MASK),
            "OnTargetColliderEnterEvent": wired}


def chain_level(number):
    m = palette_of(number)
    # The ram plugs the tunnel's open end; once it has gone in, a ball can follow it.
    ram = box("Ram", m, "prop", [-0.3, 0.85, 0], [1.0, 1.7, 1.0], roundness=0.1, layer=PROP_LAYER,
              body={"_mass": 60, "_constraints": FREEZE_OUT_OF_PLANE | 64})
    ram["components"].append(
        {"type": "RigidbodyForceAdder", "_rigidbodyConstraints": FREEZE_OUT_OF_PLANE | 64, "_rigidbody": ".",
         "_directionType": "Vector3", "_directionVector": value([1, 0, 0]), "_force": value(30),
         "_forceMode": "Acceleration", "_maxVelocity": value(8), "_forceTime": seconds(1.5)})
    fuse = lambda wired: {"type": "CollisionEnterExitEvents", "_colliderChecker": {
        "_checkSceneObjects": True, "_sceneObjectTargets": [f"/Level {number}/Detonator"]},
        "OnTargetColliderEnterEvent": wired}
    tunnel = [box("Tunnel Roof", m, "block", [3.0, 2.2, 0], [7.6, 0.4]),
              box("Tunnel Far Wall", m, "block", [6.65, 1.0, 0], [0.3, 2.0])]
    canopy = [box("Canopy", m, "glass", [3.0, 3.9, 0], [7.6, 0.2], roundness=0.05),
              box("Canopy Wall", m, "glass", [-0.9, 3.15, 0], [0.2, 1.3], roundness=0.05),
              box("Canopy Far Wall", m, "glass", [6.7, 3.15, 0], [0.2, 1.3], roundness=0.05)]
    detonator = box("Detonator", m, "button", [3.35, 0.12, 0], [0.5, 0.24, 1.0], roundness=0.08)
    # One throw sets it all going: the portal puts the ball under the glass, where it runs into
    # the button; the button drives the ram, the ram pushes the barrel onto the detonator, and
    # the blast fells the figures at the end of the tunnel.
    return level(number, "Chain reaction", start(m) + [
        *tunnel, *canopy, box("Portal Stand", m, "blockAlt", [-2.6, 0.75, 0], [0.5, 1.5]),
        *portals([-2.6, 2.5, 0], [-0.2, 3.05, 0]),
        *button(number, m, "Button", [2.6, 2.88, 0], [call(f"/Level {number}/Ram", "RigidbodyForceAdder", "StartForce")]),
        ram, barrel("Barrel", [1.0, 0.6, 0], fuse), detonator,
        target("Target", 4.7, 0), target("Far Target", 5.8, 0)])


def toolkit_levels():
    out = {}

    m = palette_of(9)
    # A rubber ball springs off the level harder than it hits it: knocked along the row of
    # figures, it comes back off the far wall for the ones it missed.
    out[9] = level(9, "Bouncers", start(m) + [
        box("Plinth", m, "blockAlt", [-1.8, 0.35, 0], [0.9, 0.7]), bouncer_ball("Rubber Ball", [-1.8, 1.12, 0]),
        box("Far Wall", m, "block", [6.8, 2.6, 0], [0.6, 5.2]),
        box("Step", m, "block", [4.6, 0.4, 0], [1.6, 0.8]),
        target("Target", 1.8, 0), target("Middle Target", 3.2, 0), target("Far Target", 4.6, 0.8)])

    out[10] = level(10, "Boost", start(m) + [
        # A wall too high to lob over from the pedestal; the pad before it launches the ball over.
        box("Wall", m, "block", [1.0, 2.5, 0], [0.6, 5.0]),
        boost_pad("Boost Pad", [-0.6, 0.3, 0], [0.17, 1, 0], 11.3),
        box("Far Wall", m, "block", [6.8, 2.6, 0], [0.6, 5.2]),
        target("Target", 2.4, 0), target("Far Target", 3.5, 0)])

    m = palette_of(11)
    well = zone("Gravity Well", [3.4, 3.2, 0], [4.6, 4.6, 4.6], [
        {"type": "TriggerEnterExitEvents", "_colliderChecker": only(BALL_LAYER_MASK)},
        {"type": "Attractor", "AttractOnTrigger": True, "TriggerEnterExitEvents": ".", "RemoveIfExitTrigger": True,
         "OriginType": "Transform", "OriginTransform": "Core", "Force": value(38), "ForceMode": "Force",
         "ConsiderRadius": True, "Radius": value(1.6)}],
        children=[shape("Core", fixed("orb"), [0, 0, 0], [0.6, 0.6, 0.6], kind="Sphere"),
                  shape("Field", fixed("field"), [0, 0, 0], [4.6, 4.6, 0.2], kind="Sphere", shadows=False)],
        sphere=True)
    out[11] = level(11, "Gravity well", start(m) + [
        # The figures hide under the well, behind a wall no straight throw passes; the well bends
        # a high throw down onto them.
        box("Wall", m, "block", [1.2, 2.6, 0], [0.6, 5.2]), well,
        target("Target", 3.0, 0), target("Far Target", 4.3, 0)])

    # Goo holds the ball where it lands and lets go the moment a finger goes down to aim, so the
    # next throw starts there. The island ends at the shelter's mouth: a ball that misses the goo
    # falls.
    g = palette_of(17)
    goo = box("Goo Wall", g, "goo", [6.0, 3.9, 0], [0.6, 4.6], roundness=0.25, bounciness=0)
    goo["components"] += [{"type": "Rigidbody", "_isKinematic": True, "_useGravity": False},
                          {"type": "Stickable", "_rigidbody": ".", "_colliderChecker": only(BALL_LAYER_MASK)},
                          {"type": "PlayerInput", "_playerId": 0, "_actionMaps": ["input/touch_actions"]},
                          {"type": "InputPlayer", "_defaultPlayerId": 0, "_inputInfoEvents": [{
                              "InputInfo": {"InputActionId": 0, "EventType": "ButtonJustPressed"},
                              "InputActionType": "Button",
                              "InputButtonEvent": [call(".", "Stickable", "UnstickAllRigidbodies")]}]}]
    out[17] = level(17, "Goo", [
        ground(g, right=4.4), pedestal(g, -4.5), ball(-4.5, 1.0), *shelter(g, 0.8, 4.0, 2.9), goo,
        target("Target", 2.1, 0), target("Far Target", 3.3, 0)])

    p = palette_of(21)
    out[21] = level(21, "Portals", start(p) + [
        # A closed room: the only way in is through the portals.
        box("Room Wall", p, "block", [2.5, 1.7, 0], [0.5, 3.4]), box("Room Roof", p, "block", [4.6, 3.65, 0], [4.7, 0.5]),
        box("Room Far Wall", p, "block", [6.7, 1.7, 0], [0.5, 3.4]),
        box("Portal Stand", p, "blockAlt", [-1.4, 0.7, 0], [0.5, 1.4]),
        *portals([-1.4, 2.4, 0], [3.2, 2.1, 0]),
        target("Target", 4.3, 0), target("Far Target", 5.6, 0)])

    magnet = zone("Magnet", [5.8, 1.2, 0], [1.6, 2.4, 1.6], [
        {"type": "TriggerMagnetObject", "_magnetToTags": ["tags/player"], "_triggerCollider": ".",
         "_magnetType": "Rigidbody", "_magnetRigidbody": "/Level 14/Iron Weight", "_speed": 1.2, "_delay": 0.2,
         "_distanceToInvoke": 0.8}],
        children=[shape("Arm", fixed("magnet"), [-0.3, 1.75, 0], [0.3, 0.9, 0.6]),
                  shape("Arm 2", fixed("magnet"), [0.3, 1.75, 0], [0.3, 0.9, 0.6]),
                  shape("Bow", fixed("magnet"), [0, 2.3, 0], [0.9, 0.3, 0.6]),
                  shape("Tip", fixed("iron"), [-0.3, 1.22, 0], [0.3, 0.18, 0.6]),
                  shape("Tip 2", fixed("iron"), [0.3, 1.22, 0], [0.3, 0.18, 0.6])])
    out[14] = level(14, "Magnet", start(m) + [
        # The figures shelter under a roof; the magnet by its mouth pulls the iron weight out
        # through them toward the ball.
        *shelter(m, 0.6, 5.0, 2.2), sphere_prop("Iron Weight", fixed("iron"), [1.45, 0.5, 0], 0.5, 40),
        box("Magnet Post", m, "blockAlt", [5.8, 2.9, 0], [0.3, 1.4, 0.6]),
        box("Far Wall", m, "block", [6.8, 2.6, 0], [0.6, 5.2]),
        magnet, target("Target", 2.7, 0), target("Far Target", 3.9, 0)])

    m = palette_of(15)
    rotor = {"name": "Windmill", "position": [0.9, 3.2, 0], "layer": PROP_LAYER, "components": [
        {"type": "BoxCollider", "_size": [5.6, 0.4, 1.0]}, {"type": "BoxCollider", "_size": [0.4, 5.6, 1.0]},
        {"type": "MeshRenderer", "_shape": "Box", "_size": [5.6, 0.4, 1.0], "_roundness": 0.15,
         "_material": material(m, "bouncer")},
        {"type": "Rigidbody", "_mass": 30, "_useGravity": False, "_constraints": FREEZE_POSITION | FREEZE_ROTATION_XY},
        {"type": "RigidbodyTorquer", "_onStart": True, "_rigidbodyConstraints": FREEZE_POSITION | FREEZE_ROTATION_XY,
         "_rigidbody": ".", "_directionType": "Vector3", "_directionVector": value([0, 0, -1]), "_force": value(900),
         "_forceMode": "Force", "_maxAngularVelocity": value(1.6), "_infinityForceTime": True}],
        "children": [shape("Blade", material(m, "bouncer"), [0, 0, 0], [0.4, 5.6, 1.0], roundness=0.15),
                     shape("Hub", fixed("iron"), [0, 0, -0.55], [0.8, 0.3, 0.8], kind="Cylinder", rotation=[90, 0, 0])]}
    out[15] = level(15, "Windmill", start(m) + [
        # The windmill's blades bat away whatever comes at the figures low: time the throw between
        # them, or go over the top.
        shape("Mast", material(m, "blockAlt"), [0.9, 1.6, 0.8], [0.4, 3.2, 0.4]), rotor,
        box("Far Wall", m, "block", [6.8, 2.6, 0], [0.6, 5.2]),
        target("Target", 4.4, 0), target("Far Target", 5.6, 0)])

    ram = box("Ram", m, "prop", [0.25, 1.0, 0], [1.3, 2.0, 1.0], roundness=0.1, layer=PROP_LAYER,
              body={"_mass": 60, "_constraints": FREEZE_OUT_OF_PLANE | 64})
    ram["components"].append(
        {"type": "RigidbodyForceAdder", "_rigidbodyConstraints": FREEZE_OUT_OF_PLANE | 64, "_rigidbody": ".",
         "_directionType": "Vector3", "_directionVector": value([1, 0, 0]), "_force": value(30),
         "_forceMode": "Acceleration", "_maxVelocity": value(10), "_forceTime": seconds(1.2)})
    out[16] = level(16, "Ram", start(m) + [
        # The ram plugs the shelter's mouth; the button on the roof sets it going.
        *shelter(m, 1.0, 6.9, 2.4, wall=False, right_wall=True), ram,
        *button(16, m, "Button", [3.6, 2.98, 0], [call("/Level 16/Ram", "RigidbodyForceAdder", "StartForce")]),
        target("Target", 3.2, 0), target("Far Target", 4.8, 0)])

    t = palette_of(12)

    def plank(name, x):
        obj = box(name, t, "crumble", [x, -0.2, 0], [2.3, 0.4], roundness=0.08)
        obj["components"].append({"type": "Destroyer", "_destroySelf": True, "_actionBeforeDestroy": "Blink",
                                  "_blinkType": "ByRendererActivate", "_blinkDuration": seconds(0.9),
                                  "_timeBetweenBlink": seconds(0.25), "_eachTimeDecreaseBlinkTimeBy": 0.05,
                                  "_renderers": ["."]})
        return obj
    cage = [box("Cage Roof", t, "glass", [3.0, 2.7, 0], [4.9, 0.3], roundness=0.05),
            box("Cage Wall", t, "glass", [0.7, 1.35, 0], [0.3, 2.4], roundness=0.05),
            box("Cage Far Wall", t, "glass", [5.3, 1.35, 0], [0.3, 2.4], roundness=0.05)]
    out[12] = level(12, "Trapdoor", [
        # The figures stand in a glass cage on a bridge; the button drops the bridge away.
        ground(t, right=0.55, name="Ground Left"), ground(t, 5.45, 7.4, "Ground Right"),
        pedestal(t, -4.5), ball(-4.5, 1.0), plank("Plank", 1.75), plank("Plank 2", 4.25), *cage,
        box("Button Tower", t, "blockAlt", [-1.6, 1.2, 0], [0.8, 2.4]),
        *button(12, t, "Button", [-1.6, 2.72, 0], [call("/Level 12/Plank", "Destroyer", "StartDestroying"),
                                                  call("/Level 12/Plank 2", "Destroyer", "StartDestroying")]),
        target("Target", 2.2, 0), target("Far Target", 3.9, 0)])

    m = palette_of(18)
    out[18] = level(18, "Explosion", start(m) + [
        # The roof keeps every throw off the figures; the barrel at the shelter's mouth does not.
        *shelter(m, 1.0, 4.6, 3.0), box("Far Wall", m, "block", [6.8, 2.6, 0], [0.6, 5.2]),
        barrel("Barrel", [5.4, 0.6, 0], hit_by_ball),
        target("Target", 2.3, 0), target("Far Target", 3.6, 0)])

    m = palette_of(19)
    def trap_laser(name, x):
        return {"name": name, "template": "templates/laser", "position": [x, 3.05, 0],
                "components": [{"type": "LaserBehaviour", "_changeStatesOnTimer": False}]}
    out[19] = level(19, "Switch", start(m) + [
        # A sealed glass room; its lasers are off until the ball presses the switch.
        box("Room Roof", m, "glass", [3.9, 3.45, 0], [4.8, 0.3], roundness=0.05),
        box("Room Wall", m, "glass", [1.65, 1.65, 0], [0.3, 3.3], roundness=0.05),
        box("Room Far Wall", m, "glass", [6.15, 1.65, 0], [0.3, 3.3], roundness=0.05),
        trap_laser("Laser", 3.0), trap_laser("Laser 2", 4.8),
        {"name": "Switch", "components": [{"type": "ActivatablesSwitcher",
                                           "_activatables": ["../Laser", "../Laser 2"]}]},
        box("Switch Tower", m, "blockAlt", [-0.8, 2.0, 0], [0.8, 4.0]),
        *button(19, m, "Button", [-0.8, 4.32, 0], [call("/Level 19/Switch", "ActivatablesSwitcher", "SetTraps", True)]),
        target("Target", 3.0, 0), target("Far Target", 4.8, 0)])
    return out


# Generated levels: a LevelGenerator joins tiles left to right, seeded by the level number. Every
# tile stands on the floor (y = 0) and is entered at its left end and left at its right end, so a
# layout is a row of tiles from the island's left edge, framed once it is laid. Figures stand
# only on fixed parts of tiles, never inside prop sets or group props, so the number the level
# counts at its start is the number that stands.
#
# Tiles turn about the vertical, and a tile turned round would show its figures' backs. So each
# tile's box lies behind the row (z from 0 to 1), and the start tile's box is the whole lane in
# front of it: a tile turned round would reach into that lane, which the generator never allows.

ISLAND_LEFT = -6.9
LANE_LENGTH = 30.0


def tile(name, width, children, doors=("in", "out"), height=3.0):
    doorways = []
    if "in" in doors:
        doorways.append({"name": "Door In", "rotation": [0, 270, 0], "components": [{"type": "Doorway"}]})
    if "out" in doors:
        doorways.append({"name": "Door Out", "position": [width, 0, 0], "rotation": [0, 90, 0],
                         "components": [{"type": "Doorway"}]})
    bounds = {"_boundsCenter": [width / 2, height / 2, 0.5], "_boundsSize": [width, height, 1.0]}
    if "in" not in doors:
        bounds = {"_boundsCenter": [LANE_LENGTH / 2, height / 2, -1.0], "_boundsSize": [LANE_LENGTH, height, 2.0]}
    return {"name": name, "components": [{"type": "Tile", **bounds}], "children": doorways + children}


def tile_floor(palette, width, left=0.0, right=None):
    right = width if right is None else right
    return box("Floor", palette, "ground", [(left + right) / 2, -4, 0], [right - left, 8, 6], roundness=0.06)


def bush(name, palette, x, group=1):
    # A group prop: the flow says how many of them a level keeps.
    return {"name": name, "position": [x, 0.35, -0.9], "components": [
        {"type": "MeshRenderer", "_shape": "Sphere", "_size": [0.9, 0.7, 0.7], "_material": material(palette, "groundSide")},
        {"type": "CustomGlobalProp", "PropGroupID": group}]}


def prop_sets(sets):
    # One of the sets survives, drawn by the level's weights for their tags.
    return {"name": "Prop Sets", "components": [
        {"type": "TaggedPropSets", "_propSets": [{"_tag": tag, "_value": name} for tag, name, _ in sets]}],
        "children": [{"name": name, "children": children} for _, name, children in sets]}


LIGHT, HEAVY = "tags/props_light", "tags/props_heavy"


def run_tiles(p):
    # The obstacle run: flat ground, walls, crate piles and pits between the ball and the figures.
    base = f"templates/level_tiles/{p}"
    tiles = {
        "start": tile("Start Tile", 4.0, [tile_floor(p, 4.0), bush("Bush", p, 1.0)], doors=("out",)),
        "flat": tile("Flat Tile", 2.0, [tile_floor(p, 2.0), bush("Bush", p, 0.6), bush("Bush 2", p, 1.5)]),
        "wall": tile("Wall Tile", 2.0, [tile_floor(p, 2.0), prop_sets([
            (LIGHT, "Low", [box("Wall", p, "block", [1.0, 0.6, 0], [0.5, 1.2])]),
            (HEAVY, "High", [box("Wall", p, "block", [1.0, 1.1, 0], [0.5, 2.2])])])]),
        "crates": tile("Crate Tile", 2.0, [tile_floor(p, 2.0), prop_sets([
            (LIGHT, "Pile", [prop("Crate", p, [0.7, 0.4, 0], [0.8, 0.8]), prop("Crate 2", p, [1.4, 0.4, 0], [0.8, 0.8]),
                             prop("Crate 3", p, [1.05, 1.2, 0], [0.8, 0.8])]),
            (HEAVY, "Tower", [prop("Crate", p, [1.0, 0.5, 0], [0.9, 1.0], mass=8),
                              prop("Crate 2", p, [1.0, 1.5, 0], [0.9, 1.0], mass=8)])])]),
        "pit": tile("Pit Tile", 2.0, [tile_floor(p, 2.0, 0.0, 0.55), tile_floor(p, 2.0, 1.45, 2.0)]),
        "end": tile("End Tile", 3.0, [
            tile_floor(p, 3.0), box("Podium", p, "blockAlt", [2.0, 0.35, 0], [1.2, 0.7]),
            box("End Wall", p, "block", [2.85, 2.2, 0], [0.3, 4.4]),
            {**target("Target", 0.8, 0), "name": "Target"}, {**target("Far Target", 2.0, 0.7), "name": "Far Target"}],
            doors=("in",)),
    }
    for name, value in tiles.items():
        write(f"{base}/run_{name}", value)
    write("levels/flows/obstacle_run", {
        "type": "LevelFlow", "_startTiles": [{"_template": f"{base}/run_start"}],
        "_pathTiles": [{"_template": f"{base}/run_{n}", "_weight": w}
                       for n, w in (("flat", 1), ("wall", 2), ("crates", 2), ("pit", 1))],
        "_endTiles": [{"_template": f"{base}/run_end"}],
        "_mainPathLength": {"_min": 4, "_max": 5}, "_globalProps": [{"ID": 1, "Count": {"_min": 1, "_max": 2}}]})


def skyline_tiles(p):
    # The skyline: a figure on every tower, towers of three heights and gaps between them.
    base = f"templates/level_tiles/{p}"
    def tower(name, height):
        return tile(f"{name} Tile", 2.0, [
            tile_floor(p, 2.0), box("Tower", p, "blockAlt", [1.0, height / 2, 0], [1.1, height], roundness=0.15),
            {**target("Target", 1.0, height), "name": "Target"}], height=height + 2.0)
    tiles = {
        "start": tile("Start Tile", 4.0, [tile_floor(p, 4.0)], doors=("out",)),
        "low": tower("Low Tower", 1.0), "middle": tower("Middle Tower", 2.0), "high": tower("High Tower", 3.0),
        "gap": tile("Gap Tile", 2.0, [tile_floor(p, 2.0, 0.0, 0.5), tile_floor(p, 2.0, 1.5, 2.0), prop_sets([
            (LIGHT, "Bridge", [box("Bridge", p, "prop", [1.0, -0.15, 0], [1.2, 0.3, 1.0])]),
            (HEAVY, "Open", [])])]),
        "end": tile("End Tile", 3.0, [
            tile_floor(p, 3.0), box("Step", p, "block", [2.1, 0.3, 0], [1.2, 0.6], roundness=0.15),
            {**target("Target", 2.1, 0.6), "name": "Target"}, box("End Wall", p, "block", [2.85, 2.5, 0], [0.3, 5.0])],
            doors=("in",), height=4.5),
    }
    for name, value in tiles.items():
        write(f"{base}/skyline_{name}", value)
    write("levels/flows/skyline", {
        "type": "LevelFlow", "_startTiles": [{"_template": f"{base}/skyline_start"}],
        "_pathTiles": [{"_template": f"{base}/skyline_{n}", "_weight": w}
                       for n, w in (("low", 2), ("middle", 2), ("high", 1), ("gap", 2))],
        "_endTiles": [{"_template": f"{base}/skyline_end"}], "_mainPathLength": {"_min": 4, "_max": 5}})


def gauntlet_tiles(p):
    # The gauntlet: lasers on gantries and spikes in the floor, on their own timers, between the
    # ball and the figures' fort.
    base = f"templates/level_tiles/{p}"
    tiles = {
        "start": tile("Start Tile", 4.0, [tile_floor(p, 4.0)], doors=("out",)),
        "laser": tile("Laser Tile", 2.0, [
            tile_floor(p, 2.0), box("Gantry", p, "blockAlt", [1.0, 6.7, 0], [1.4, 0.5]),
            box("Gantry Post", p, "blockAlt", [1.0, 3.3, 1.0], [0.3, 6.6, 0.3]),
            {"name": "Laser", "template": "templates/laser", "position": [1.0, 6.2, 0]}]),
        "spikes": tile("Spikes Tile", 2.0, [
            tile_floor(p, 2.0), {"name": "Spikes", "template": "templates/spikes", "position": [1.0, 0, 0]}]),
        "block": tile("Block Tile", 2.0, [tile_floor(p, 2.0), prop_sets([
            (LIGHT, "Low", [box("Block", p, "block", [1.0, 0.5, 0], [1.2, 1.0])]),
            (HEAVY, "Crates", [prop("Crate", p, [1.0, 0.5, 0], [1.0, 1.0], mass=6)])])]),
        "end": tile("End Tile", 3.0, [
            tile_floor(p, 3.0), box("Fort", p, "block", [1.9, 0.6, 0], [1.8, 1.2], roundness=0.15),
            {**target("Target", 0.6, 0), "name": "Target"}, {**target("Far Target", 1.9, 1.2), "name": "Far Target"},
            box("End Wall", p, "block", [2.85, 2.5, 0], [0.3, 5.0])], doors=("in",), height=4.0),
    }
    for name, value in tiles.items():
        write(f"{base}/gauntlet_{name}", value)
    write("levels/flows/gauntlet", {
        "type": "LevelFlow", "_startTiles": [{"_template": f"{base}/gauntlet_start"}],
        "_pathTiles": [{"_template": f"{base}/gauntlet_{n}", "_weight": w}
                       for n, w in (("laser", 2), ("spikes", 2), ("block", 1))],
        "_endTiles": [{"_template": f"{base}/gauntlet_end"}], "_mainPathLength": {"_min": 4, "_max": 5}})


def generated(number, title, flow, weights):
    palette = palette_of(number)
    generator = {"name": "Generator", "position": [ISLAND_LEFT, 0, 0], "components": [
        {"type": "LevelGenerator", "_flow": flow},
        {"type": "RuntimeDungeonHelper", "_runtimeDungeon": ".", "_generateOnStart": True,
         "_setSeedBasedOnCurrentLevelID": True, "_selectCustomGlobalProps": True, "_destroyUnusedGlobalProps": True,
         "_selectTaggedPropSets": True, "_propSetsWeights": [{"_tag": t, "_value": w} for t, w in weights]}]}
    return level(number, title, [generator, pedestal(palette, -4.5), ball(-4.5, 1.0)])


def anvil_template():
    # Dropped by the level's spawner: heavy, so that it fells what it falls on.
    write("templates/level/anvil", {"name": "Anvil", "layer": PROP_LAYER, "components": [
        {"type": "MeshRenderer", "_shape": "Box", "_size": [0.8, 0.6, 0.8], "_roundness": 0.08,
         "_material": fixed("iron")},
        {"type": "BoxCollider", "_size": [0.8, 0.6, 0.8]},
        {"type": "Rigidbody", "_mass": 30, "_constraints": FREEZE_OUT_OF_PLANE}],
        "children": [shape("Horn", fixed("iron"), [0, 0.38, 0], [1.1, 0.18, 0.6], roundness=0.08)]})


def spawner_level(number):
    m = palette_of(number)
    anvil = {"_assetReference": "templates/level/anvil"}
    drops = [{"ObjectName": "Anvil", "AssetReference": anvil, "SpawnTransform": point, "DestroyOnSpawnerDestroy": True}
             for point in ("Drop", "Drop 2", "Drop 3")]
    # The hopper is the cage's lid; its anvils appear under it, inside.
    hopper = box("Hopper", m, "spawner", [3.6, 5.25, 0], [4.6, 0.5, 1.4], roundness=0.12)
    hopper["components"].append({"type": "Spawner", "_objectsToSpawn": drops})
    hopper["children"] = [{"name": "Drop", "position": [-1.2, -0.9, 0]}, {"name": "Drop 2", "position": [0, -0.9, 0]},
                          {"name": "Drop 3", "position": [1.2, -0.9, 0]},
                          shape("Mouth", fixed("iron"), [0, -0.3, 0], [3.8, 0.12, 1.0], roundness=0.04)]
    cage = [box("Cage Wall", m, "glass", [1.4, 2.5, 0], [0.2, 5.0], roundness=0.05),
            box("Cage Far Wall", m, "glass", [5.8, 2.5, 0], [0.2, 5.0], roundness=0.05)]
    # The button makes the hopper drop its anvils into the sealed cage.
    return level(number, "Anvils", start(m) + [
        *cage, hopper, box("Button Tower", m, "blockAlt", [-1.2, 0.8, 0], [1.0, 1.6]),
        *button(number, m, "Button", [-1.2, 1.92, 0], [call(f"/Level {number}/Hopper", "Spawner", "Spawn")],
                size=(1.1, 0.35)),
        target("Target", 2.4, 0), target("Middle Target", 3.6, 0), target("Far Target", 4.8, 0)])


def generated_levels():
    anvil_template()
    run_tiles(palette_of(20))
    skyline_tiles(palette_of(22))
    gauntlet_tiles(palette_of(23))
    return {13: spawner_level(13), 20: generated(20, "Obstacle run", "levels/flows/obstacle_run", [(LIGHT, 2), (HEAVY, 1)]),
            22: generated(22, "Skyline", "levels/flows/skyline", [(LIGHT, 1), (HEAVY, 1)]),
            24: chain_level(24), 23: generated(23, "Gauntlet", "levels/flows/gauntlet", [(LIGHT, 1), (HEAVY, 1)])}


def main():
    for name, p in PALETTES.items():
        for part in ("ground", "groundSide", "block", "blockAlt", "prop", "bouncer"):
            write(f"materials/level/{name}_{part}", {"type": "Material", "_color": p[part]})
    for part, fields in FIXED_MATERIALS.items():
        write(f"materials/level/{part}", {"type": "Material", **fields})
    # Any finger going down, for what in a level answers a touch.
    write("input/touch_actions", {"type": "InputActionMap", "_name": "Touch", "_actions": [
        {"id": 0, "name": "Touch", "bindings": [{"source": "Finger"}]}]})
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
