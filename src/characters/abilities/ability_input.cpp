/*
 * Gives abilities one way to read input and adjust the body. The four input readers share
 * PlayerOf, which decides whether there is a player to ask, and fall back to false or 0 when there
 * is none.
 */
#include "characters/abilities/ability_input.h"

#include <limits>

#include "characters/abilities/ability_controller.h"

namespace characters {

namespace {
// A negative action id means no action is chosen. The host check must come first, since an ability
// that has not joined a host has a null one.
const engine::ActionPlayer* PlayerOf(const AbilityBase& ability, const core::InputInfo& info) {
  const AbilityController* host = ability.GetAbilityController();
  if (!host || host->IsAICharacter() || info.InputActionId < 0) return nullptr;
  const core::InputPlayer* player = host->GetInputPlayer();
  return player ? player->GetPlayer().get() : nullptr;
}
}  // namespace

bool IsButtonHeld(const AbilityBase& ability, const core::InputInfo& info) {
  const engine::ActionPlayer* player = PlayerOf(ability, info);
  return player && player->GetButton(info.InputActionId);
}

bool IsButtonDown(const AbilityBase& ability, const core::InputInfo& info) {
  const engine::ActionPlayer* player = PlayerOf(ability, info);
  return player && player->GetButtonDown(info.InputActionId);
}

bool IsButtonReleased(const AbilityBase& ability, const core::InputInfo& info) {
  const engine::ActionPlayer* player = PlayerOf(ability, info);
  return player && player->GetButtonUp(info.InputActionId);
}

float AxisValue(const AbilityBase& ability, const core::InputInfo& info) {
  const engine::ActionPlayer* player = PlayerOf(ability, info);
  return player ? player->GetAxis(info.InputActionId) : 0;
}

float SpeedRatio(const CharacterBody& body) {
  const float maximum = body.GetMaxWalkSpeed();
  // Speed 3 with maximum 6 gives 0.5; speeds above the maximum give more than 1, as nothing is
  // clamped.
  return maximum > 0 ? body.GetSpeed() / maximum : 0;
}

// An infinite timer cannot run out by counting down, so the constraint stays off until this is
// called with true.
void SetGroundConstraint(CharacterBody& body, bool on) {
  if (engine::CharacterMover* mover = body.GetCharacterMovement())
    mover->unconstrainedTimer = on ? 0 : std::numeric_limits<float>::infinity();
}

ImpartPlatformSettings ImpartPlatformSettings::Of(const CharacterBody& body) {
  // The order must follow the struct's fields: all three are bools, so a swap would still compile.
  return {body.GetImpartPlatformMovement(), body.GetImpartPlatformRotation(),
          body.GetImpartPlatformVelocity()};
}

void ImpartPlatformSettings::ApplyTo(CharacterBody& body) const {
  body.SetImpartPlatformMovement(movement);
  body.SetImpartPlatformRotation(rotation);
  body.SetImpartPlatformVelocity(velocity);
}

}  // namespace characters
