#!/usr/bin/env python3
"""Writes the movement clips of the target's figure, the default character action map, the
runner (the target made a player character with every movement ability) and samples/course."""
import copy
import math
import sys

import make_target as t
from make_target import keys, cycle, path, write, clip_info

CLIMB_LAYER, LADDER_LAYER = 3, 4
LEVEL = 1  # the ground and the level's solid pieces stay on layer 0


def pose(bone, times, rotations):
    return {"bone": path(bone), "rotations": keys(times, rotations)}


def both(bone, times, rotations, mirror=False):
    out = []
    for side in ("L", "R"):
        rot = rotations if not (mirror and side == "R") else [(r[0], -r[1], -r[2]) for r in rotations]
        out.append(pose(f"{bone}.{side}", times, rot))
    return out


def hips(times, heights, pitch=None):
    curve = {"bone": "Hips", "positions": keys(times, [(0, h, 0) for h in heights])}
    if pitch:
        curve["rotations"] = keys(times, [(p, 0, 0) for p in pitch])
    return curve


def crouch_curves(times, depth):
    # depth 0 stands, 1 squats: knees forward, hips down, chest leaning in.
    return ([hips(times, [0.95 - 0.4 * d for d in depth], [10 * d for d in depth]),
             pose("Chest", times, [(20 * d, 0, 0) for d in depth])]
            + both("Thigh", times, [(-85 * d, 0, 0) for d in depth])
            + both("Shin", times, [(110 * d, 0, 0) for d in depth])
            + both("Foot", times, [(-25 * d, 0, 0) for d in depth])
            + both("UpperArm", times, [(-25 * d, 0, 0) for d in depth]))


def clips():
    write("animations/mover_crouch_start", {"type": "AnimationClip", "_length": 0.25,
                                            "_curves": crouch_curves([0, 0.25], [0, 1])})
    write("animations/mover_crouch_stop", {"type": "AnimationClip", "_length": 0.25,
                                           "_curves": crouch_curves([0, 0.25], [1, 0])})
    # Crouched walking: the squat held while the legs swing a little.
    tt, swing = cycle(1.0, lambda a: math.sin(a))
    walk = [hips(tt, [0.55] * len(tt), [10] * len(tt)), pose("Chest", tt, [(20, 0, 0)] * len(tt))]
    for side, phase in (("L", 1), ("R", -1)):
        walk.append(pose(f"Thigh.{side}", tt, [(-85 - 20 * phase * s, 0, 0) for s in swing]))
        walk.append(pose(f"Shin.{side}", tt, [(110, 0, 0)] * len(tt)))
        walk.append(pose(f"UpperArm.{side}", tt, [(-25 + 15 * phase * s, 0, 0) for s in swing]))
    write("animations/mover_crouch_walk", {"type": "AnimationClip", "_length": 1.0, "_loop": True,
                                           "_curves": walk,
                                           "_events": [{"name": "Step", "time": 0.0}, {"name": "Step", "time": 0.5}]})
    write("animations/mover_crouch_idle", {"type": "AnimationClip", "_length": 1.0, "_loop": True,
                                           "_curves": crouch_curves([0, 1.0], [1, 1])})
    write("animations/mover_crouch_locomotion", {"type": "MixerTransition2D", "_points": [
        {"clip": "animations/mover_crouch_idle", "position": [0, 0]},
        {"clip": "animations/mover_crouch_walk", "position": [0, 0.5]}]})
    # Dash: a deep forward lean with the arms swept back.
    dt = [0, 0.08, 0.3]
    write("animations/mover_dash", {"type": "AnimationClip", "_length": 0.3, "_curves": [
        hips(dt, [0.95, 0.85, 0.9], [0, 35, 25]),
        pose("Chest", dt, [(0, 0, 0), (15, 0, 0), (10, 0, 0)]),
        *both("UpperArm", dt, [(0, 0, 0), (60, 0, 0), (50, 0, 0)]),
        pose("Thigh.L", dt, [(0, 0, 0), (-50, 0, 0), (-40, 0, 0)]),
        pose("Thigh.R", dt, [(0, 0, 0), (30, 0, 0), (25, 0, 0)]),
        *both("Shin", dt, [(0, 0, 0), (50, 0, 0), (40, 0, 0)])]})
    # Jump: a short crouch, then stretched with the arms thrown up; rising keeps the stretch.
    jt = [0, 0.1, 0.25]
    write("animations/mover_jump", {"type": "AnimationClip", "_length": 0.25, "_curves": [
        hips(jt, [0.95, 0.8, 0.95]),
        *both("Thigh", jt, [(0, 0, 0), (-50, 0, 0), (-10, 0, 0)]),
        *both("Shin", jt, [(0, 0, 0), (80, 0, 0), (10, 0, 0)]),
        *both("UpperArm", jt, [(0, 0, 0), (30, 0, 0), (-150, 0, 0)], mirror=True)]})
    ut = [0, 0.5]
    write("animations/mover_jump_up", {"type": "AnimationClip", "_length": 0.5, "_loop": True, "_curves": [
        pose("Thigh.L", ut, [(-40, 0, 0), (-45, 0, 0)]), pose("Thigh.R", ut, [(-10, 0, 0), (-5, 0, 0)]),
        pose("Shin.L", ut, [(70, 0, 0), (75, 0, 0)]), pose("Shin.R", ut, [(20, 0, 0), (15, 0, 0)]),
        *both("UpperArm", ut, [(-150, 0, -10), (-155, 0, -10)], mirror=True)]})
    ft, flail = cycle(0.6, lambda a: math.sin(a))
    write("animations/mover_fall", {"type": "AnimationClip", "_length": 0.6, "_loop": True, "_curves": [
        *both("UpperArm", ft, [(-100 + 20 * s, 0, -40) for s in flail], mirror=True),
        pose("Thigh.L", ft, [(-30 + 10 * s, 0, 0) for s in flail]),
        pose("Thigh.R", ft, [(-10 - 10 * s, 0, 0) for s in flail]),
        *both("Shin", ft, [(45, 0, 0)] * len(ft))]})
    lt = [0, 0.1, 0.35]
    write("animations/mover_land", {"type": "AnimationClip", "_length": 0.35,
                                    "_curves": crouch_curves(lt, [0.2, 0.7, 0])})
    # Ledge: hands up on the edge, a knee up, then the body pulled over.
    ct = [0, 0.3, 0.7, 1.0]
    write("animations/mover_ledge_climb", {"type": "AnimationClip", "_length": 1.0, "_curves": [
        hips(ct, [0.95, 0.95, 1.1, 0.95], [0, 10, 40, 0]),
        pose("Chest", ct, [(0, 0, 0), (10, 0, 0), (30, 0, 0), (0, 0, 0)]),
        *both("UpperArm", ct, [(-170, 0, 0), (-160, 0, 0), (-60, 0, 0), (0, 0, 0)], mirror=True),
        *both("Forearm", ct, [(0, 0, 0), (-40, 0, 0), (-90, 0, 0), (-20, 0, 0)]),
        pose("Thigh.L", ct, [(0, 0, 0), (-90, 0, 0), (-100, 0, 0), (0, 0, 0)]),
        pose("Shin.L", ct, [(0, 0, 0), (100, 0, 0), (90, 0, 0), (0, 0, 0)]),
        pose("Thigh.R", ct, [(0, 0, 0), (10, 0, 0), (-40, 0, 0), (0, 0, 0)])]})
    # Ladder: hands and feet take turns on the rungs.
    at, rung = cycle(0.8, lambda a: math.sin(a))
    ladder = []
    for side, phase in (("L", 1), ("R", -1)):
        ladder += [pose(f"UpperArm.{side}", at, [(-140 - 25 * phase * s, 0, 0) for s in rung]),
                   pose(f"Forearm.{side}", at, [(-30 + 20 * phase * s, 0, 0) for s in rung]),
                   pose(f"Thigh.{side}", at, [(-45 + 30 * phase * s, 0, 0) for s in rung]),
                   pose(f"Shin.{side}", at, [(60 - 30 * phase * s, 0, 0) for s in rung])]
    write("animations/mover_ladder", {"type": "AnimationClip", "_length": 0.8, "_loop": True, "_curves": ladder})
    write("animations/mover_ladder_top", {"type": "AnimationClip", "_length": 0.6, "_curves": [
        hips([0, 0.6], [0.95, 0.95], [30, 0]),
        *both("UpperArm", [0, 0.3, 0.6], [(-140, 0, 0), (-40, 0, 0), (0, 0, 0)], mirror=True),
        pose("Thigh.L", [0, 0.3, 0.6], [(-80, 0, 0), (-30, 0, 0), (0, 0, 0)]),
        pose("Shin.L", [0, 0.3, 0.6], [(90, 0, 0), (30, 0, 0), (0, 0, 0)])]})


def key(name, scale=1):
    return {"source": "Key", "key": name, "scale": scale}


def action_map():
    # Keyboard and mouse, and the first gamepad.
    actions = [
        (0, "HorizontalMovement", "Value", [key("D"), key("A", -1), key("Right"), key("Left", -1),
                                            {"source": "GamepadAxis", "gamepadAxis": "LeftX"}]),
        (1, "VerticalMovement", "Value", [key("W"), key("S", -1), key("Up"), key("Down", -1),
                                          {"source": "GamepadAxis", "gamepadAxis": "LeftY"}]),
        (2, "HorizontalAim", "Value", [{"source": "MouseDelta", "scale": 0.1},
                                       {"source": "GamepadAxis", "gamepadAxis": "RightX", "scale": 3}]),
        (3, "VerticalAim", "Value", [{"source": "MouseDelta", "element": 1, "scale": -0.1},
                                     {"source": "GamepadAxis", "gamepadAxis": "RightY", "scale": -3}]),
        (4, "Jump", "Button", [key("Space"), {"source": "GamepadButton", "gamepadButton": "South"}]),
        (5, "Sprint", "Button", [key("LeftShift"), {"source": "GamepadButton", "gamepadButton": "LeftShoulder"}]),
        (6, "Walk", "Button", [key("LeftAlt"), {"source": "GamepadButton", "gamepadButton": "RightShoulder"}]),
        (7, "Crouch", "Button", [key("C"), key("LeftControl"), {"source": "GamepadButton", "gamepadButton": "East"}]),
        (8, "Dash", "Button", [key("E"), {"source": "GamepadButton", "gamepadButton": "West"}]),
        (9, "Climb", "Button", [key("F"), {"source": "GamepadButton", "gamepadButton": "North"}]),
        (10, "PuppetJump", "Button", [key("G"), {"source": "GamepadButton", "gamepadButton": "LeftStick"}]),
        (11, "AutoRun", "Button", [key("R"), {"source": "GamepadButton", "gamepadButton": "RightStick"}]),
        (12, "LeaveLadder", "Button", [key("Q"), {"source": "GamepadButton", "gamepadButton": "Back"}]),
        (13, "LoseBalance", "Button", [key("K")]),
    ]
    write("input/character_actions", {"type": "InputActionMap", "_name": "Character", "_actions": [
        {"id": i, "name": n, "type": k, "bindings": b} for i, n, k, b in actions]})


def info(action, event="ButtonJustPressed"):
    return {"InputActionId": action, "EventType": event}


def fixed(seconds):
    return {"Time": {"_normalValue": seconds}, "Scheduler": "FixedTimeScale"}


# What makes the target a level's figure (it counts, pays and greys out when done, and thuds when hit)
# is no part of the runner.
FIGURE_ONLY = ("EventInvokerBase", "FeedbackPlayer", "MaterialSwitcher", "CurrencyAdder")


def runner_components():
    body = [c for c in copy.deepcopy(t.body_components()) if c["type"] not in FIGURE_ONLY]
    for c in body:
        if c["type"] == "AbilityController":
            c.update({"_isAICharacter": False, "_inputPlayer": ".", "_maxWalkSpeed": 4.5})
        if c["type"] == "PuppetAbility":
            c["_loseBalanceInputInfo"] = info(13)
        if c["type"] == "DamageAbility":
            # Bumping the level is no hit: a hit animation would take the layer from a running ability.
            c["_checkCollision"] = False
            for event in ("OnPostDamage", "OnDeath"):
                c["_damagableInfo"].pop(event, None)
        if c["type"] == "Attributes":
            c["_attributes"].append({"_name": "variables/runner_stamina", "_value": 3, "_minValue": 0, "_maxValue": 3})
    ground_casts = t.GROUND
    body += [
        {"type": "PlayerInput", "_actionMaps": ["input/character_actions"], "_useKeyboardAndMouse": True,
         "_gamepadIndex": 0},
        {"type": "InputPlayer", "_defaultPlayerId": 0, "_activateByDefault": True},
        {"type": "WalkAbility", "_walkInputInfo": {"InputActionId": 6}},
        {"type": "SprintAbility", "_sprintInputInfo": {"InputActionId": 5}, "_reduceStamina": True,
         "_attributes": ".", "_staminaAttributeName": "variables/runner_stamina", "_staminaReduceSpeed": 2,
         "_minStaminaToStartSprint": 1},
        {"type": "CrouchAbility", "_crouchCapsuleHeight": 1.0, "_changeMaxWalkSpeed": True, "_maxWalkSpeed": 2,
         "_crouchInputInfo": {"InputActionId": 7},
         "_startCrouchAnimationInfo": clip_info("mover_crouch_start", 0.25, fade=0.1),
         "_stopCrouchAnimationInfo": clip_info("mover_crouch_stop", 0.25, fade=0.1),
         "_crouchLocomotionInfo": {"MixerTransition2D": "animations/mover_crouch_locomotion"}},
        {"type": "DashAbility", "_dashSpeed": 11, "_dashTime": fixed(0.2), "_reloadTime": fixed(0.6),
         "_dashInputInfo": info(8), "_dashAnimation": clip_info("mover_dash", 0.3, fade=0.05)},
        {"type": "JumpAbility", "JumpMaxCount": {"_normalValue": 2}, "JumpImpulse": {"_normalValue": 5.5},
         "_startJumpInputInfo": info(4), "_stopJumpInputInfo": info(4, "ButtonJustReleased"),
         "_jumpAnimation": clip_info("mover_jump", 0.25, fade=0.05),
         "_jumpingUpAnimation": clip_info("mover_jump_up", 0.5, fade=0.1),
         "_fallingAnimation": clip_info("mover_fall", 0.6, fade=0.2),
         "_landingAnimation": clip_info("mover_land", 0.35, fade=0.05)},
        {"type": "AutoRunAbility", "_autoRunToggleInputInfo": info(11), "_autoRunMovementDirection": [1, 0, 0]},
        {"type": "ClimbAbility", "_climbOnlyWhileMoveForward": True, "_tweenToClimbPointSpeed": 3,
         "_climbPointAnimations": [
             {"_climbPoint": "ClimbPoints/Low", "_climbAnimation": clip_info("mover_ledge_climb", 1.0, fade=0.1),
              "_relativeCharacterPositionToClimbPoint": [0, -1.0, -0.2]},
             {"_climbPoint": "ClimbPoints/High", "_climbAnimation": clip_info("mover_ledge_climb", 1.0, fade=0.1),
              "_relativeCharacterPositionToClimbPoint": [0, -1.5, -0.2]}],
         "_climbPointRaycaster": {"_originType": "Transform", "_originTransform": "ClimbPoints/Probe",
                                  "_directionVector": {"_normalValue": [0, -1, 0]},
                                  "_maxDistance": {"_normalValue": 1.6}, "_layerMask": 1 << CLIMB_LAYER,
                                  "_queryTriggerInteraction": "Ignore"},
         "_obstacleRaycaster": {"_layerMask": ground_casts, "_queryTriggerInteraction": "Ignore"},
         "_obstacleColliderChecker": {"_checkLayerMask": True, "_layerMaskTarget": ground_casts}},
        {"type": "LadderClimbAbility", "_snapToLadderSpeed": {"_normalValue": 3}, "_climbSpeed": {"_normalValue": 1.6},
         "_stopClimbOnLadderEnd": True, "_stopClimbInputInfo": info(12),
         "_ladderRaycastCheck": {"_originType": "Transform", "_originTransform": "ClimbPoints/Chest",
                                 "_directionType": "Transform", "_directionTransform": "ClimbPoints/Chest",
                                 "_maxDistance": {"_normalValue": 0.8}, "_layerMask": 1 << LADDER_LAYER,
                                 "_queryTriggerInteraction": "Collide"},
         "_startClimbAnimation": clip_info("mover_ladder", 0.2, fade=0.15),
         "_climbUpAnimation": clip_info("mover_ladder", 0.8, fade=0.15),
         "_climbDownAnimation": clip_info("mover_ladder", 0.8, fade=0.15),
         "_onLadderTopEndClimbAnimation": clip_info("mover_ladder_top", 0.6, fade=0.1)},
        {"type": "FeedbackPlayer", "_feedbacks": [{"_kind": "Sound", "_clip": "Sounds/step_stone", "_volume": 0.5}]},
        {"type": "FootstepAbility", "_footstepFX": ".", "_audioClipType": "Tagged",
         "_timeGapForFootstepTrigger": {"Time": {"_normalValue": 0.32}, "Scheduler": "TimeScale"},
         "_minCharacterSpeedForFootstepTrigger": 0.3,
         "_taggedAudioClips": [{"_audioClip": "Sounds/step_stone", "_tags": ["tags/course_stone"]},
                               {"_audioClip": "Sounds/step_wood", "_tags": ["tags/course_wood"]}]},
        {"type": "PuppetJumpAbility", "_jumpInputInfo": info(10), "_doJumpOnAnimationEnd": True,
         "_forwardForce": {"_normalValue": 3}, "_upwardForce": {"_normalValue": 5}, "_reloadTime": fixed(1),
         "_jumpAnimationInfo": clip_info("mover_jump", 0.25, fade=0.05),
         "_rigidbodiesToPush": ["../Ragdoll/" + b[0] for b in t.BONES],
         "_wallRaycaster": {"_originType": "Transform", "_originTransform": "ClimbPoints/Chest",
                            "_directionType": "Transform", "_directionTransform": "ClimbPoints/Chest",
                            "_maxDistance": {"_normalValue": 0.7}, "_layerMask": ground_casts,
                            "_queryTriggerInteraction": "Ignore"}},
    ]
    return body


SIGNALS = {  # ability type, event field, bus message
    ("CrouchAbility", "OnStartCrouch"): "Crouched", ("CrouchAbility", "OnStopCrouch"): "StoodUp",
    ("JumpAbility", "_onJump"): "Jumped", ("JumpAbility", "_onLanding"): "Landed",
    ("DashAbility", "_onDash"): "Dashed", ("ClimbAbility", "OnStopClimb"): "LedgeClimbed",
    ("LadderClimbAbility", "OnStartClimb"): "LadderStarted", ("LadderClimbAbility", "OnStopClimb"): "LadderClimbed",
    ("PuppetJumpAbility", "OnJump"): "PuppetJumped",
    ("PuppetAbility", "OnLoseBalance"): "LostBalance", ("PuppetAbility", "OnBalanceRegain"): "BalanceRegained",
}


def signal(message):
    return {"name": message, "components": [
        {"type": "EventInvokerBase", "_eventMessageType": "String", "_stringEventMessage": message}]}


def zone(name, center, size, message):
    # Raises `message` on the bus when the runner's capsule enters.
    return {"name": name, "position": center, "components": [
        {"type": "BoxCollider", "_size": size, "_isTrigger": True},
        {"type": "Rigidbody", "_isKinematic": True, "_useGravity": False},
        {"type": "ColliderTriggerObjectsContainer", "_startCheckingOnStart": True,
         "OnObjectAdded": [{"target": ".", "type": "EventInvokerBase", "call": "Raise"}]},
        {"type": "EventInvokerBase", "_eventMessageType": "String", "_stringEventMessage": message}]}


def runner():
    out = t.template()
    out["name"] = "Runner"
    body = out["children"][0]
    body["components"] = runner_components()
    body["children"][0]["children"] = t.skeleton_children(None)  # no gold head
    for c in body["components"]:
        # These take the body over: nothing else may move it or take their animation layer. The
        # puppet's fall ends whatever the runner was doing, a climb included.
        if c["type"] in ("CrouchAbility", "DashAbility", "ClimbAbility", "LadderClimbAbility", "PuppetJumpAbility",
                         "PuppetAbility"):
            c["_stopAllOtherAbilities"] = True
        for (kind, event), message in SIGNALS.items():
            if c["type"] == kind:
                c[event] = [{"target": "Signals/" + message, "type": "EventInvokerBase", "call": "Raise"}]
    for muscle in out["children"][1]["children"]:
        muscle["components"] = [c for c in muscle["components"] if c["type"] not in ("DamagableMuscle", "DamagableLink")]
    body["children"].append({"name": "Signals", "children": [signal(m) for m in SIGNALS.values()]})
    body["children"].append({"name": "ClimbPoints", "children": [
        {"name": "Probe", "position": [0, 2.3, 0.45]},
        {"name": "Low", "position": [0, 1.05, 0]},
        {"name": "High", "position": [0, 1.6, 0]},
        {"name": "Chest", "position": [0, 1.2, 0]}]})
    return out


def box(name, center, size, material, layer=None, tag=None, extra=None):
    obj = {"name": name, "position": center, "components": [
        {"type": "MeshRenderer", "_shape": "Box", "_size": size, "_roundness": 0.04, "_material": material},
        {"type": "BoxCollider", "_size": size}] + (extra or [])}
    if layer is not None:
        obj["layer"] = layer
    if tag:
        obj["components"].append({"type": "TagsComponent", "_tagsSets": [{"_tags": [tag]}]})
    return obj


def course():
    stone, wood = "tags/course_stone", "tags/course_wood"
    objects = [
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -9], "rotation": [24, 0, 0],
         "components": [{"type": "Camera", "_fieldOfView": 60}]},
    ]
    # The course runs along its own +X, which the scene turns to face away from the camera.
    pieces = [
        box("Ground", [14, -0.5, 3], [44, 1, 20], "samples/course/stone", tag=stone),
        box("Boards", [5, 0.01, 0], [4, 0.02, 3], "samples/course/wood", tag=wood),
        # The beam: standing it stops the runner; crouched it passes under.
        box("Beam", [10, 1.45, 0], [1.2, 0.3, 3], "samples/course/wood"),
        {"name": "BeamPosts", "children": [
            box("Near", [10, 0.65, -1.6], [0.3, 1.3, 0.2], "samples/course/wood"),
            box("Far", [10, 0.65, 1.6], [0.3, 1.3, 0.2], "samples/course/wood")]},
        box("Ledge", [16.5, 0.7, 0], [2, 1.4, 3], "samples/course/ledge", layer=CLIMB_LAYER, tag=stone),
        {"name": "Pad", "position": [20, 0.05, 0], "components": [
            {"type": "MeshRenderer", "_shape": "Box", "_size": [1.4, 0.1, 1.4], "_material": "samples/course/pad"},
            {"type": "BoxCollider", "_size": [1.4, 0.6, 1.4], "_center": [0, 0.3, 0], "_isTrigger": True},
            {"type": "Rigidbody", "_isKinematic": True, "_useGravity": False},
            {"type": "TriggerEnterExitEvents", "_rigidbody": ".",
             "_colliderChecker": {"_checkLayerMask": True, "_layerMaskTarget": 1 << t.CAPSULE_LAYER},
             "OnTargetEnterEvent": [{"target": ".", "type": "EventInvokerBase", "call": "Raise"}]},
            {"type": "EventInvokerBase", "_eventMessageType": "String", "_stringEventMessage": "PadLaunched"},
            {"type": "JumpPad", "_triggerEnterExitEvents": ".", "_jumpDirection": {"_normalValue": [0, 1, 0.5]},
             "_jumpImpulse": {"_normalValue": 9}}]},
        zone("BeyondBeam", [12.3, 0.6, 0], [0.6, 0.8, 3], "PassedBeam"),
        zone("OnLedge", [17, 2.0, 0], [0.8, 0.8, 3], "OnLedge"),
        zone("TowerTop", [29, 3.6, 0], [3, 0.8, 3], "OnTower"),
        box("Tower", [29, 1.5, 0], [4, 3, 3], "samples/course/ledge", tag=stone),
        {"name": "Ladder", "position": [26.85, 0, 0], "components": [
            # Behind where a climber's capsule stops against the tower: a ray cast from inside the
            # trigger would not see it.
            {"type": "BoxCollider", "_size": [0.3, 3, 0.9], "_center": [0.25, 1.5, 0], "_isTrigger": True},
            {"type": "Ladder", "_startPoint": "Bottom", "_endPoint": "Top", "_climbPoint": "Exit"}],
         "layer": LADDER_LAYER,
         "children": [
             {"name": "Bottom", "position": [-0.3, 0, 0], "rotation": [0, 90, 0]},
             {"name": "Top", "position": [-0.3, 3.0, 0], "rotation": [0, 90, 0]},
             {"name": "Exit", "position": [0.9, 3.0, 0]},
             {"name": "Rails", "children": [
                 {"name": f"Rail{i}", "position": [0, 1.5, z], "components": [
                     {"type": "MeshRenderer", "_shape": "Box", "_size": [0.08, 3.1, 0.08],
                      "_material": "samples/course/wood"}]} for i, z in ((0, -0.4), (1, 0.4))] + [
                 {"name": f"Rung{i}", "position": [0, 0.3 + 0.35 * i, 0], "components": [
                     {"type": "MeshRenderer", "_shape": "Box", "_size": [0.06, 0.06, 0.8],
                      "_material": "samples/course/wood"}]} for i in range(8)]}]},
    ]
    objects += [{"name": "Course", "rotation": [0, -90, 0], "children": pieces},
                {"name": "Runner", "template": "templates/runner", "position": [0, 0, 0]}]
    write("samples/course/stone", {"type": "Material", "_color": "#b0bec5"})
    write("samples/course/wood", {"type": "Material", "_color": "#a1887f"})
    write("samples/course/ledge", {"type": "Material", "_color": "#90a4ae"})
    write("samples/course/pad", {"type": "Material", "_color": "#ffca28"})
    write(stone, {"type": "Tag"})
    write(wood, {"type": "Tag"})
    for step in ("step_stone", "step_wood"):
        write(f"resources/Sounds/{step}", {"type": "AudioClip", "_file": f"audio/{step}.wav"})
    write("variables/runner_stamina", {"type": "VariableString", "_value": "Stamina"})
    write("samples/course", {"objects": objects})


if __name__ == "__main__":
    clips()
    action_map()
    write("templates/runner", runner())
    course()
    sys.exit(0)
