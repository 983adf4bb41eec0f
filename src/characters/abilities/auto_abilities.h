// AutoJumpAbility and AutoRunAbility: features switched on and off by a toggle input. Auto-jump
// presses the character's jump whenever the body is airborne and not jumping; auto-run feeds a
// fixed movement direction every frame (relative to the camera for a player, to the body for an
// AI, to the world's axes when there is no camera).
//
// Auto-jump refers to the JumpAbility on the same character (required; a missing one throws
// engine::DataError at creation). Switching off an AI body's feature zeroes its movement.
#pragma once

#include "characters/abilities/jump_ability.h"

namespace characters {

/// The toggle both features share.
class AutoToggleAbility : public AbilityBase {
 public:
  bool IsEnabled() const { return _isEnabled; }
  void SwitchOn();
  void SwitchOff();

  bool _isEnabledOnStart = false;
  core::InputInfo _toggleInputInfo;

 protected:
  void OnAbilityAwake() override;
  void OnInitPlayerInput() override { SubscribeToInputEvents(_toggleInputInfo); }
  void OnDeinitPlayerInput() override { UnsubscribeFromInputEvents(_toggleInputInfo); }
  void OnInputAction(const engine::InputActionEventData& data) override;

  bool _isEnabled = false;
};

class AutoJumpAbility final : public AutoToggleAbility {
 public:
  static void Describe(engine::TypeBuilder<AutoJumpAbility>& type);
  void StartAutoJump() { SwitchOn(); }
  void StopAutoJump() { SwitchOff(); }
  bool IsAutoJumpEnabled() const { return _isEnabled; }

  engine::Ref<JumpAbility> _jumpAbility;

 private:
  void OnAbilityAwake() override;
  void OnAbilityUpdate() override;
};

class AutoRunAbility final : public AutoToggleAbility {
 public:
  static void Describe(engine::TypeBuilder<AutoRunAbility>& type);
  void StartAutoRun() { SwitchOn(); }
  void StopAutoRun() { SwitchOff(); }
  bool IsAutoRunEnabled() const { return _isEnabled; }

  engine::Vector3 _autoRunMovementDirection{0, 0, 1};
  bool _relativeDirection = true;

 private:
  void OnAbilityLateUpdate() override;
};

}  // namespace characters
