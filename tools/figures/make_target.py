#!/usr/bin/env python3
"""Writes the target's figure (templates/target.json), its materials and its clips."""
import json, math, os, sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data")

# name, parent, local position of the bone, mass, strength, collider, limits low/high (X, Y, Z degrees)
BONES = [
    ("Hips", None, [0, 0.95, 0], 12, 0, ("Box", [0.3, 0.24, 0.2], [0, 0, 0]), None),
    ("Chest", "Hips", [0, 0.1, 0], 16, 400, ("Box", [0.34, 0.32, 0.22], [0, 0.17, 0]), ([-30, -30, -25], [40, 30, 25])),
    ("Head", "Chest", [0, 0.33, 0], 5, 80, ("Sphere", [0.22], [0, 0.14, 0]), ([-40, -60, -30], [40, 60, 30])),
]
for side, x in (("L", -1), ("R", 1)):
    BONES += [
        (f"UpperArm.{side}", "Chest", [0.25 * x, 0.29, 0], 3, 100, ("Capsule", [0.065, 0.32], [0, -0.13, 0]),
         ([-150, -60, -70], [60, 60, 70])),
        (f"Forearm.{side}", f"UpperArm.{side}", [0, -0.27, 0], 2.5, 60, ("Capsule", [0.06, 0.3], [0, -0.13, 0]),
         ([-140, -60, -5], [0, 60, 5])),
    ]
for side, x in (("L", -1), ("R", 1)):
    BONES += [
        (f"Thigh.{side}", "Hips", [0.1 * x, -0.06, 0], 7, 400, ("Capsule", [0.085, 0.44], [0, -0.2, 0]),
         ([-100, -20, -30], [30, 20, 30])),
        (f"Shin.{side}", f"Thigh.{side}", [0, -0.41, 0], 4.5, 300, ("Capsule", [0.07, 0.42], [0, -0.19, 0]),
         ([-2, -10, -5], [140, 10, 5])),
        (f"Foot.{side}", f"Shin.{side}", [0, -0.40, 0], 2, 150, ("Box", [0.12, 0.08, 0.24], [0, -0.035, 0.05]),
         ([-30, -10, -15], [40, 10, 15])),
    ]
BY_NAME = {b[0]: b for b in BONES}

# Physics layers: the ground and the level stay on 0; the body's capsule and the ragdoll's muscles
# have their own, so that the ground casts and the damage filters can leave them out.
CAPSULE_LAYER, MUSCLE_LAYER, BALL_LAYER = 8, 9, 10
HURTING = 0xFFFFFFFF & ~(1 | 1 << CAPSULE_LAYER)
GROUND = 0xFFFFFFFF & ~(1 << CAPSULE_LAYER | 1 << MUSCLE_LAYER | 1 << BALL_LAYER)
HEALTH = "variables/target_health"
# Damage: half the point speed times the striker's mass; the push is 0.1 of speed times mass.
VALUE_PER_MOMENTUM, PUSH_PER_MOMENTUM = 0.55, 0.1


def path(name):
    parts = []
    while name:
        parts.append(name)
        name = BY_NAME[name][1]
    return "/".join(reversed(parts))


def world(name):
    p = [0, 0, 0]
    while name:
        p = [a + b for a, b in zip(p, BY_NAME[name][2])]
        name = BY_NAME[name][1]
    return p


def mesh(name, kind, size, center, material="materials/target_body", roundness=0.06):
    return {"name": name, "position": center,
            "components": [{"type": "MeshRenderer", "_shape": kind, "_size": size, "_roundness": roundness,
                            "_material": material}]}


def visual(bone):
    name, _, _, _, _, (kind, dims, center), _ = bone
    if kind == "Box":
        out = [mesh("Mesh", "Box", dims, center)]
    elif kind == "Sphere":
        d = dims[0] * 2
        out = [mesh("Mesh", "Sphere", [d, d, d], center)]
    else:
        # Limbs are drawn a little longer than they collide, so knees and elbows show no gap.
        out = [mesh("Mesh", "Capsule", [dims[0] * 2, dims[1] + 0.05, dims[0] * 2], center)]
    if name == "Head":
        for side, x in (("L", -1), ("R", 1)):
            eye = [0.075 * x, center[1] + 0.03, 0.185]
            out.append(mesh(f"Eye.{side}", "Sphere", [0.1, 0.11, 0.06], eye, "materials/target_eye", 0))
            out.append(mesh(f"Pupil.{side}", "Sphere", [0.05, 0.06, 0.03], [eye[0], eye[1] - 0.005, 0.212],
                            "materials/target_pupil", 0))
    if name.startswith("Forearm"):
        out.append(mesh("Hand", "Sphere", [0.13, 0.13, 0.13], [0, -0.3, 0]))
    return out


def gold_head():
    # Hidden until a level's GoldHeadActivator on the body shows it: a golden helmet over the head.
    d = 0.5
    return {"name": "Gold Head", "active": False, "position": [0, 0.16, -0.03],
            "components": [{"type": "MeshRenderer", "_shape": "Sphere", "_size": [d, d * 0.92, d * 0.9],
                            "_material": "materials/gold_head"}]}


def skeleton_children(parent, gold=False):
    out = []
    for b in BONES:
        if b[1] == parent:
            extra = [gold_head()] if gold and b[0] == "Head" else []
            out.append({"name": b[0], "position": b[2],
                        "children": visual(b) + extra + skeleton_children(b[0], gold)})
    return out


def muscle(bone):
    name, parent, _, mass, strength, (kind, dims, center), limits = bone
    comps = [{"type": "Rigidbody", "_mass": mass}]
    if kind == "Box":
        comps.append({"type": "BoxCollider", "_size": dims, "_center": center})
    elif kind == "Sphere":
        comps.append({"type": "SphereCollider", "_radius": dims[0], "_center": center})
    else:
        comps.append({"type": "CapsuleCollider", "_radius": dims[0], "_height": dims[1], "_center": center})
    if parent:
        comps.append({"type": "ConfigurableJoint", "_connectedBody": "../" + parent,
                      "angularXMotion": "Limited", "angularYMotion": "Limited", "angularZMotion": "Limited",
                      # The joint measures its angles against the child's turn: the limits mirror.
                      "lowAngularLimit": [-h for h in limits[1]], "highAngularLimit": [-l for l in limits[0]]})
    comps.append({"type": "RagdollMuscle", "_target": "../../Body/Skeleton/" + path(name), "_strength": strength})
    comps.append({
        "type": "DamagableMuscle",
        # The body's damage ability takes the health; the muscle only reports the contact to it.
        "_damagableInfo": {"_attributes": "../../Body", "_healthName": HEALTH, "_rigidbody": ".",
                           "_damageValueMultiplier": 0},
        "_colliderChecker": {"_checkLayerMask": True, "_layerMaskTarget": HURTING,
                             "_checkSceneObjectsToIgnore": True,
                             "_sceneObjectsToIgnore": ["../" + b[0] for b in BONES]},
        "_forceMode": "Impulse", "_multiplyByMass": True,
        "_collisionVelocityDamageValueMultiplier": {"_normalValue": VALUE_PER_MOMENTUM},
        "_collisionVelocityDamageForceMultiplier": {"_normalValue": 1},
        "_puppetAbility": "../../Body"})
    comps.append({"type": "AbilityControllerLink", "AbilityController": "../../Body"})
    comps.append({"type": "DamagableLink", "_damagableSender": ".", "_damagableGetter": "../../Body",
                  "_listenToEventType": "PreDamage"})
    return {"name": name, "position": world(name), "layer": MUSCLE_LAYER, "components": comps}


def weights(pin, mapping, muscle):
    # Per puppet state: (target weight, tween seconds) for Unpinned, GetUp, Normal and Dead.
    states = ("Unpinned", "GetUp", "Normal", "Dead")
    return [{"WeightType": kind, "_weightStates": [
                {"_targetWeight": w, "_tweenTime": t, "PuppetState": state} for state, (w, t) in zip(states, rows)]}
            for kind, rows in (("Pinning", pin), ("Mapping", mapping), ("Muscle", muscle))]


def clip_info(clip, length, layer=0, fade=0.25, end_fade=0.25):
    return {"ClipTransition": {"Clip": "animations/" + clip, "MaximumDuration": length, "FadeDuration": fade},
            "LayerIndex": layer, "OnStartFadeTime": fade, "OnEndFadeTime": end_fade, "FadeOutOnAnimationEnd": True}


def body_components():
    colliders = [f"../Ragdoll/{b[0]}" for b in BONES]
    return [
        {"type": "CapsuleCollider", "_radius": 0.12, "_height": 1.7, "_center": [0, 0.85, 0]},
        {"type": "Rigidbody", "_mass": 60},
        {"type": "CharacterMover"},
        {"type": "AnimationMixer", "_skeleton": "Skeleton"},
        {"type": "Attributes", "_attributes": [{"_name": HEALTH, "_value": 100, "_minValue": 0, "_maxValue": 100}]},
        {"type": "TagsComponent", "_tagsSets": [{"_setName": "Default", "_tags": ["tags/target"]}]},
        {"type": "AbilityController", "_isAICharacter": True, "_characterContainer": ".", "_characterVisual": "Skeleton"},
        {"type": "AnimationMonitor", "_animationComponent": ".", "_blendSpeed": 4,
         "_locomotionInfo": {"MixerTransition2D": "animations/target_stand_locomotion"}},
        {"type": "DamageAbility",
         "_damagableInfo": {"_attributes": ".", "_healthName": HEALTH, "_minValueToDamage": 5,
                            "_damageForceMultiplier": PUSH_PER_MOMENTUM,
                            # The level's rule counts the tagged body as completed when it dies.
                            # Every hit answers with a thud, a burst and a small shake.
                            "OnPostDamage": [{"target": ".", "type": "FeedbackPlayer", "call": "PlayFeedbacks"}],
                            "OnDeath": [{"target": ".", "type": "EventInvokerBase", "call": "Raise"},
                                        {"target": ".", "type": "CurrencyAdder", "call": "AddCurrency"},
                                        {"target": ".", "type": "MaterialSwitcher", "call": "Switch"}]},
         "_checkCollision": True, "_forceMode": "Impulse", "_multiplyByMass": True,
         "_colliderChecker": {"_checkLayerMask": True, "_layerMaskTarget": HURTING & ~(1 << MUSCLE_LAYER)},
         "_collisionVelocityDamageValueMultiplier": {"_normalValue": VALUE_PER_MOMENTUM},
         "_damageAnimationInfos": [{"_value": clip_info("target_hit", 0.4, fade=0.08, end_fade=0.2)}]},
        {"type": "PuppetAbility", "_ragdollRig": "../Ragdoll",
         # A figure goes limp the moment it dies: muscles that fade out would hold it up like a
         # statue against the hit that killed it.
         "_weightBehaviours": weights(pin=((0, 0), (1, 0.25), (1, 0), (0, 0)),
                                      mapping=((1, 0), (0, 0.25), (0, 0), (1, 0)),
                                      muscle=((0, 0), (1, 0.25), (1, 0), (0, 0))),
         "_useControllerGroundLayerMask": False, "_customGroundLayerMask": GROUND,
         "_canGetUp": True, "_minGetUpDelay": {"Time": {"_normalValue": 1}, "Scheduler": "TimeScale"},
         "_minVelocityToGetUp": 0.3,
         "_unpinOnDamageForce": True, "_minForceToUnpin": 2, "_collidersToPushOnDamageForce": colliders,
         "_getUpFromBackAnimation": clip_info("target_getup_back", 2.0),
         "_getUpFromFrontAnimation": clip_info("target_getup_front", 2.0)},
        {"type": "EventInvokerBase", "_defaultEventMessage": "OnGameObjectTargetCompleted",
         "_sendEventMessageSceneObjectOwner": True},
        {"type": "FeedbackPlayer", "_feedbacks": [
            {"_kind": "Sound", "_clip": "Sounds/ragdoll_impact"},
            {"_kind": "Particles", "_count": 18, "_color": "#fff1c9"},
            {"_kind": "Shake", "_amplitude": 0.06, "_duration": 0.18}]},
        # A figure that is done turns grey; its eyes and gold head keep their colours.
        {"type": "MaterialSwitcher", "_root": "Skeleton", "_fromMaterial": "materials/target_body",
         "_toMaterial": "materials/target_dead"},
        # A few coins for every figure; a gold head puts the level's reward in their place.
        {"type": "CurrencyAdder", "_currencyAdderInfos": [
            {"CurrencyTypeToAdd": "Soft", "ValueTypeToAdd": "SetValue", "CurrencyValueToAdd": {"_normalValue": 10},
             "AddCurrencyInUI": True}]},
    ]


def write(rel, value):
    file = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def figure():
    # The bare figure (skeleton, mixer and ragdoll), for engine tests that know no characters.
    return {
        "name": "Target",
        "children": [
            {"name": "Body", "tag": "Target",
             "components": [{"type": "AnimationMixer", "_skeleton": "Skeleton"}],
             "children": [{"name": "Skeleton",
                           "components": [{"type": "Skeleton", "_bones": [path(b[0]) for b in BONES]}],
                           "children": skeleton_children(None)}]},
            {"name": "Ragdoll",
             "components": [{"type": "RagdollRig", "_skeleton": "../Body/Skeleton",
                             "_muscles": [b[0] for b in BONES]}],
             "children": [bare_muscle(b) for b in BONES]},
        ],
    }


def bare_muscle(bone):
    out = muscle(bone)
    out.pop("layer")
    out["components"] = [c for c in out["components"] if c["type"] in
                         ("Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "ConfigurableJoint",
                          "RagdollMuscle")]
    return out


def template():
    return {
        "name": "Target",
        "children": [
            {"name": "Body", "tag": "Target", "layer": CAPSULE_LAYER,
             "components": body_components(),
             "children": [{"name": "Skeleton",
                           "components": [{"type": "Skeleton", "_bones": [path(b[0]) for b in BONES]}],
                           "children": skeleton_children(None, gold=True)}]},
            {"name": "Ragdoll",
             "components": [{"type": "RagdollRig", "_skeleton": "../Body/Skeleton",
                             "_muscles": [b[0] for b in BONES]}],
             "children": [muscle(b) for b in BONES]},
        ],
    }


def keys(times, values):
    return [[t] + list(v) for t, v in zip(times, values)]


def cycle(length, fn, steps=8):
    times = [length * i / steps for i in range(steps + 1)]
    return times, [fn(2 * math.pi * i / steps) for i in range(steps + 1)]


def locomotion(length, swing, knee, arm, bounce, lean):
    curves = []
    t, v = cycle(length, lambda a: (0, 0.95 - bounce * (0.5 + 0.5 * math.cos(2 * a)), 0))
    curves.append({"bone": "Hips", "positions": keys(t, v)})
    t, v = cycle(length, lambda a: (lean, 6 * math.sin(a), 0))
    curves.append({"bone": "Hips/Chest", "rotations": keys(t, v)})
    for side, phase in (("L", 0), ("R", math.pi)):
        t, v = cycle(length, lambda a: (-swing * math.sin(a + phase), 0, 0))
        curves.append({"bone": path(f"Thigh.{side}"), "rotations": keys(t, v)})
        t, v = cycle(length, lambda a: (knee * max(0.0, math.sin(a + phase + 1.2)) + 5, 0, 0))
        curves.append({"bone": path(f"Shin.{side}"), "rotations": keys(t, v)})
        t, v = cycle(length, lambda a: (arm * math.sin(a + phase), 0, 0))
        curves.append({"bone": path(f"UpperArm.{side}"), "rotations": keys(t, v)})
        t, v = cycle(length, lambda a: (-20 - arm * 0.5 * (1 + math.sin(a + phase)), 0, 0))
        curves.append({"bone": path(f"Forearm.{side}"), "rotations": keys(t, v)})
    return curves


def idle(knee):
    # Breathing: the chest rises and the arms sway a little; the knees bent by `knee` degrees.
    t, chest = cycle(3.0, lambda a: (-2 * math.sin(a), 0, 0))
    _, arms = cycle(3.0, lambda a: (0, 0, 3 + 2 * math.sin(a)))
    drop = (0.41 + 0.40) * (1 - math.cos(math.radians(knee / 2)))
    _, hips = cycle(3.0, lambda a: (0, 0.95 - drop - 0.004 * (1 - math.cos(a)), 0))
    _, head = cycle(3.0, lambda a: (2 * math.sin(a), 0, 0))
    legs = [{"bone": path(f"{bone}.{side}"), "rotations": keys(t, [(angle, 0, 0)] * len(t))}
            for side in ("L", "R") for bone, angle in (("Thigh", -knee / 2), ("Shin", knee), ("Foot", -knee / 2))
            if knee]
    return legs + [{"bone": "Hips", "positions": keys(t, hips)},
                   {"bone": "Hips/Chest", "rotations": keys(t, chest)},
                   {"bone": "Hips/Chest/Head", "rotations": keys(t, head)},
                   {"bone": path("UpperArm.L"), "rotations": keys(t, [(-a[0], a[1], -a[2]) for a in arms])},
                   {"bone": path("UpperArm.R"), "rotations": keys(t, arms)}]


def clips():
    write("animations/target_idle", {"type": "AnimationClip", "_length": 3.0, "_loop": True, "_curves": idle(0)})
    # The game's target waits on soft knees: when its muscles let go it folds at once instead of
    # balancing on locked legs. The runners and the bare figure keep the straight idle.
    write("animations/target_stand", {"type": "AnimationClip", "_length": 3.0, "_loop": True,
                                      "_curves": idle(12)})
    write("animations/target_walk", {"type": "AnimationClip", "_length": 1.0, "_loop": True,
                                     "_curves": locomotion(1.0, 25, 40, 20, 0.03, 4),
                                     "_events": [{"name": "Step", "time": 0.0}, {"name": "Step", "time": 0.5}]})
    write("animations/target_run", {"type": "AnimationClip", "_length": 0.6, "_loop": True,
                                    "_curves": locomotion(0.6, 45, 80, 45, 0.06, 12),
                                    "_events": [{"name": "Step", "time": 0.0}, {"name": "Step", "time": 0.3}]})
    t, flail = cycle(0.8, lambda a: (-120 + 25 * math.sin(a), 0, 0))
    _, legs = cycle(0.8, lambda a: (-25 + 15 * math.sin(a), 0, 0))
    falling = [{"bone": path("UpperArm.L"), "rotations": keys(t, flail)},
               {"bone": path("UpperArm.R"), "rotations": keys(t, [(v[0], 0, 0) for v in reversed(flail)])},
               {"bone": path("Thigh.L"), "rotations": keys(t, legs)},
               {"bone": path("Shin.L"), "rotations": keys(t, [(40, 0, 0)] * len(t))},
               {"bone": path("Thigh.R"), "rotations": keys(t, list(reversed(legs)))},
               {"bone": path("Shin.R"), "rotations": keys(t, [(40, 0, 0)] * len(t))}]
    write("animations/target_falling", {"type": "AnimationClip", "_length": 0.8, "_loop": True, "_curves": falling})
    ht = [0, 0.1, 0.4]
    hit = [{"bone": "Hips/Chest", "rotations": keys(ht, [(0, 0, 0), (-18, 0, 0), (0, 0, 0)])},
           {"bone": "Hips/Chest/Head", "rotations": keys(ht, [(0, 0, 0), (-25, 0, 0), (0, 0, 0)])},
           {"bone": path("UpperArm.L"), "rotations": keys(ht, [(0, 0, 0), (-40, 0, -30), (0, 0, 0)])},
           {"bone": path("UpperArm.R"), "rotations": keys(ht, [(0, 0, 0), (-40, 0, 30), (0, 0, 0)])}]
    write("animations/target_hit", {"type": "AnimationClip", "_length": 0.4, "_curves": hit,
                                     "_events": [{"name": "HitEnd", "time": 0.4}]})
    write("animations/target_getup_back", {"type": "AnimationClip", "_length": 2.0, "_curves": getup(back=True),
                                           "_events": [{"name": "Stood", "time": 2.0}]})
    write("animations/target_getup_front", {"type": "AnimationClip", "_length": 2.0, "_curves": getup(back=False),
                                            "_events": [{"name": "Stood", "time": 2.0}]})


def getup(back):
    # Lying flat, then sitting (back) or kneeling on all fours (front), then standing.
    t = [0, 0.5, 1.1, 1.6, 2.0]
    if back:
        hips_p = [(0, 0.13, 0), (0, 0.2, 0.05), (0, 0.35, 0.2), (0, 0.7, 0.1), (0, 0.95, 0)]
        hips_r = [(-90, 0, 0), (-60, 0, 0), (-10, 0, 0), (5, 0, 0), (0, 0, 0)]
        chest = [(0, 0, 0), (40, 0, 0), (40, 0, 0), (15, 0, 0), (0, 0, 0)]
        thigh = [(0, 0, 0), (-60, 0, 0), (-120, 0, 0), (-60, 0, 0), (0, 0, 0)]
        shin = [(0, 0, 0), (90, 0, 0), (140, 0, 0), (70, 0, 0), (0, 0, 0)]
        arm = [(0, 0, 0), (20, 0, 0), (-40, 0, 0), (-20, 0, 0), (0, 0, 0)]
    else:
        hips_p = [(0, 0.13, 0), (0, 0.35, 0), (0, 0.55, -0.1), (0, 0.75, 0), (0, 0.95, 0)]
        hips_r = [(90, 0, 0), (60, 0, 0), (30, 0, 0), (10, 0, 0), (0, 0, 0)]
        chest = [(0, 0, 0), (10, 0, 0), (20, 0, 0), (10, 0, 0), (0, 0, 0)]
        thigh = [(0, 0, 0), (-60, 0, 0), (-110, 0, 0), (-50, 0, 0), (0, 0, 0)]
        shin = [(0, 0, 0), (110, 0, 0), (120, 0, 0), (60, 0, 0), (0, 0, 0)]
        arm = [(0, 0, 0), (-80, 0, 0), (-60, 0, 0), (-20, 0, 0), (0, 0, 0)]
    curves = [{"bone": "Hips", "positions": keys(t, hips_p), "rotations": keys(t, hips_r)},
              {"bone": "Hips/Chest", "rotations": keys(t, chest)}]
    for side in ("L", "R"):
        curves += [{"bone": path(f"Thigh.{side}"), "rotations": keys(t, thigh)},
                   {"bone": path(f"Shin.{side}"), "rotations": keys(t, shin)},
                   {"bone": path(f"UpperArm.{side}"), "rotations": keys(t, arm)}]
    return curves


def assets():
    write(HEALTH, {"type": "VariableString", "_value": "Health"})
    write("tags/target", {"type": "Tag"})
    for name, still in (("target_locomotion", "target_idle"), ("target_stand_locomotion", "target_stand")):
        write("animations/" + name, {"type": "MixerTransition2D", "_points": [
            {"clip": "animations/" + still, "position": [0, 0]},
            {"clip": "animations/target_walk", "position": [0, 0.5]},
            {"clip": "animations/target_run", "position": [0, 1]}]})


def materials():
    write("materials/target_body", {"type": "Material", "_color": "#ff8a65"})
    write("materials/target_dead", {"type": "Material", "_color": "#9e9e9e"})
    write("materials/target_eye", {"type": "Material", "_color": "#ffffff"})
    write("materials/target_pupil", {"type": "Material", "_color": "#263238"})
    write("materials/gold_head", {"type": "Material", "_color": "#ffc83d", "_glow": 0.25})


if __name__ == "__main__":
    write("templates/target", template())
    write("templates/target_figure", figure())
    materials()
    assets()
    clips()
    sys.exit(0)
