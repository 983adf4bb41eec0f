/*
 * Keeps one on/off flag per ability and acts on it every frame while it is set. Waking, the toggle
 * button and the Start and Stop operations all end in SwitchOn or SwitchOff, so the rules for
 * switching live there. The frame callbacks of the two abilities only read the flag, and check
 * again that the ability is active before touching the character.
 */
#include "characters/abilities/auto_abilities.h"

#include "characters/abilities/ability_controller.h"
#include "core/values/math_helpers.h"
#include "engine/base/errors.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace characters {

// The base named here is AbilityBase, not AutoToggleAbility, so the shared toggle fields are
// registered by each ability itself. The input is registered as `_autoJumpToggleInputInfo`
// although the member is `_toggleInputInfo`.
void AutoJumpAbility::Describe(engine::TypeBuilder<AutoJumpAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_isEnabledOnStart", &AutoJumpAbility::_isEnabledOnStart)
      .Note("Switches auto jump on when the ability wakes, if it is active.")
      .Field("_autoJumpToggleInputInfo", &AutoJumpAbility::_toggleInputInfo)
      .Note("The button that switches auto jump on and off.")
      .Property("IsAutoJumpEnabled", &AutoJumpAbility::IsAutoJumpEnabled)
      .Note("Whether auto jump is on.")
      .Operation("StartAutoJump", &AutoJumpAbility::StartAutoJump)
      .Note(
          "Switches auto jump on, if the ability is active: the character then jumps whenever it is off the "
          "ground and not already jumping.")
      .Operation("StopAutoJump", &AutoJumpAbility::StopAutoJump)
      .Note("Switches auto jump off; an AI character also stops moving.");
}

// The shared input member gets a name of its own here too, `_autoRunToggleInputInfo`, distinct
// from the one auto jump uses.
void AutoRunAbility::Describe(engine::TypeBuilder<AutoRunAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_isEnabledOnStart", &AutoRunAbility::_isEnabledOnStart)
      .Note("Switches auto run on when the ability wakes, if it is active.")
      .Field("_autoRunMovementDirection", &AutoRunAbility::_autoRunMovementDirection)
      .Note("The direction the character runs in while auto run is on, at full input for a length of 1.")
      .Field("_relativeDirection", &AutoRunAbility::_relativeDirection)
      .Note(
          "Takes the direction relative to the camera (to the character itself for an AI character), rather "
          "than in world axes.")
      .Field("_autoRunToggleInputInfo", &AutoRunAbility::_toggleInputInfo)
      .Note("The button that switches auto run on and off.")
      .Property("IsAutoRunEnabled", &AutoRunAbility::IsAutoRunEnabled)
      .Note("Whether auto run is on.")
      .Operation("StartAutoRun", &AutoRunAbility::StartAutoRun)
      .Note(
          "Switches auto run on, if the ability is active: the character's movement direction is then set "
          "every frame.")
      .Operation("StopAutoRun", &AutoRunAbility::StopAutoRun)
      .Note("Switches auto run off; an AI character also stops moving.");
}

void AutoToggleAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  if (_isEnabledOnStart && IsActive()) SwitchOn();
}

// On an inactive ability this does nothing, so a toggle press then leaves the flag off.
void AutoToggleAbility::SwitchOn() {
  if (IsActive()) _isEnabled = true;
}

// Works on an inactive ability as well, so the flag can be cleared at any time. Only an AI
// character's direction is zeroed; a player's is left as it is.
void AutoToggleAbility::SwitchOff() {
  _isEnabled = false;
  AbilityController* host = GetAbilityController();
  if (host && host->IsAICharacter()) host->SetMovementDirection(engine::Vector3(0));
}

void AutoToggleAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (!SameInput(_toggleInputInfo, data, false)) return;
  if (_isEnabled)
    SwitchOff();
  else
    SwitchOn();
}

// The jump ability is looked up before the base call, because that call may switch auto jump on.
// When it is missing, the exception leaves before the toggle is touched.
void AutoJumpAbility::OnAbilityAwake() {
  AbilityController* host = GetAbilityController();
  if (host) _jumpAbility = host->GetAbility<JumpAbility>();
  if (!_jumpAbility)
    throw engine::DataError(GetSceneObject().GetPath() +
                            ": AutoJumpAbility needs a JumpAbility on the character");
  AutoToggleAbility::OnAbilityAwake();
}

// Nothing happens on the ground: the character has to leave it first, for example by running off
// an edge. Once a jump is over while still airborne, the next update jumps again.
void AutoJumpAbility::OnAbilityUpdate() {
  AbilityController* host = GetAbilityController();
  JumpAbility* jump = _jumpAbility.Get();
  if (!IsActive() || !_isEnabled || !host || !jump) return;
  if (!host->IsGrounded() && !jump->IsJumping()) jump->Jump(-1);
}

// Sets the direction anew each frame, replacing what was set before. The configured vector is
// copied first, so converting it never alters the setting.
void AutoRunAbility::OnAbilityLateUpdate() {
  AbilityController* host = GetAbilityController();
  if (!IsActive() || !_isEnabled || !host) return;
  engine::Vector3 direction = _autoRunMovementDirection;
  if (_relativeDirection) {
    // An AI character steers by its own transform, a player by the camera. If there is no camera,
    // the direction stays in world axes.
    engine::Transform* frame = host->IsAICharacter() ? &host->GetTransform() : host->GetCameraTransform();
    if (frame) direction = core::MathHelpers::RelativeTo(direction, *frame, true);
  }
  host->SetMovementDirection(direction);
}

}  // namespace characters
