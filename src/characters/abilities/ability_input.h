// Small shared steps of the movement abilities: reading a held button through the host's input
// player, the speed ratio that guards against a zero maximum speed, and the mover's ground
// constraint and impart-platform settings as one switch.
#pragma once

#include "characters/abilities/ability_base.h"

namespace characters {

class CharacterBody;

/// Whether the info's action is held on the host's input player (false for an AI host, a host
/// without a player or an info without an action).
bool IsButtonHeld(const AbilityBase& ability, const core::InputInfo& info);
/// Whether the action went down this frame, by the same rules.
bool IsButtonDown(const AbilityBase& ability, const core::InputInfo& info);
/// Whether the action went up this frame, by the same rules.
bool IsButtonReleased(const AbilityBase& ability, const core::InputInfo& info);
/// The action's axis value on the host's input player (0 by the same rules).
float AxisValue(const AbilityBase& ability, const core::InputInfo& info);
/// The body's speed over its maximum walk speed; 0 when that maximum is 0.
float SpeedRatio(const CharacterBody& body);
/// Turns the mover's ground snapping on or off (off: it neither snaps nor counts as grounded).
void SetGroundConstraint(CharacterBody& body, bool on);

/// The body's three impart-platform settings, kept to be put back after a climb.
struct ImpartPlatformSettings {
  bool movement = false, rotation = false, velocity = false;
  static ImpartPlatformSettings Of(const CharacterBody& body);
  void ApplyTo(CharacterBody& body) const;
};

}  // namespace characters
