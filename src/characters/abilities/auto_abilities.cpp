#include "characters/abilities/auto_abilities.h"

#include "characters/abilities/ability_controller.h"
#include "core/values/math_helpers.h"
#include "engine/base/errors.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace characters {

void AutoJumpAbility::Describe(engine::TypeBuilder<AutoJumpAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_isEnabledOnStart", &AutoJumpAbility::_isEnabledOnStart)
      .Field("_autoJumpToggleInputInfo", &AutoJumpAbility::_toggleInputInfo)
      .Property("IsAutoJumpEnabled", &AutoJumpAbility::IsAutoJumpEnabled)
      .Operation("StartAutoJump", &AutoJumpAbility::StartAutoJump)
      .Operation("StopAutoJump", &AutoJumpAbility::StopAutoJump);
}

void AutoRunAbility::Describe(engine::TypeBuilder<AutoRunAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_isEnabledOnStart", &AutoRunAbility::_isEnabledOnStart)
      .Field("_autoRunMovementDirection", &AutoRunAbility::_autoRunMovementDirection)
      .Field("_relativeDirection", &AutoRunAbility::_relativeDirection)
      .Field("_autoRunToggleInputInfo", &AutoRunAbility::_toggleInputInfo)
      .Property("IsAutoRunEnabled", &AutoRunAbility::IsAutoRunEnabled)
      .Operation("StartAutoRun", &AutoRunAbility::StartAutoRun)
      .Operation("StopAutoRun", &AutoRunAbility::StopAutoRun);
}

void AutoToggleAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  if (_isEnabledOnStart && IsActive()) SwitchOn();
}

void AutoToggleAbility::SwitchOn() {
  if (IsActive()) _isEnabled = true;
}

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

void AutoJumpAbility::OnAbilityAwake() {
  AbilityController* host = GetAbilityController();
  if (host) _jumpAbility = host->GetAbility<JumpAbility>();
  if (!_jumpAbility)
    throw engine::DataError(GetSceneObject().GetPath() +
                            ": AutoJumpAbility needs a JumpAbility on the character");
  AutoToggleAbility::OnAbilityAwake();
}

void AutoJumpAbility::OnAbilityUpdate() {
  AbilityController* host = GetAbilityController();
  JumpAbility* jump = _jumpAbility.Get();
  if (!IsActive() || !_isEnabled || !host || !jump) return;
  if (!host->IsGrounded() && !jump->IsJumping()) jump->Jump(-1);
}

void AutoRunAbility::OnAbilityLateUpdate() {
  AbilityController* host = GetAbilityController();
  if (!IsActive() || !_isEnabled || !host) return;
  engine::Vector3 direction = _autoRunMovementDirection;
  if (_relativeDirection) {
    engine::Transform* frame = host->IsAICharacter() ? &host->GetTransform() : host->GetCameraTransform();
    if (frame) direction = core::MathHelpers::RelativeTo(direction, *frame, true);
  }
  host->SetMovementDirection(direction);
}

}  // namespace characters
