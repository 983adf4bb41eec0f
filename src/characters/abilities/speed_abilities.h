// WalkAbility and SprintAbility: while a button is held, the body's maximum walk speed becomes a
// multiple of the speed it had at creation and the animation monitor's locomotion clamp changes.
// Sprinting may spend a stamina attribute (the Attributes component is the scene's) and stops
// when the body leaves the ground or the stamina is within 0.1 of zero.
//
// Both block the character's other abilities while on. Speeds are m/s; the stamina is spent at
// `_staminaReduceSpeed` units per second at full speed, in proportion to the speed ratio (0 when
// the maximum walk speed is 0).
#pragma once

#include "characters/abilities/ability_base.h"
#include "core/attributes/attributes.h"
#include "core/variables/variable.h"

namespace characters {

/// What walking and sprinting share; the two differ by their defaults and their field names.
class SpeedChangeAbility : public AbilityBase {
 public:
  /// The body's velocity in its own frame points more forward than sideways.
  bool IsMovingForward() const;

  float _speedMultiplier;
  bool _onlyForward = false;
  float _locomotionAnimationClampMagnitude;
  core::InputInfo _inputInfo;

 protected:
  SpeedChangeAbility(float speedMultiplier, float clamp)
      : _speedMultiplier(speedMultiplier), _locomotionAnimationClampMagnitude(clamp) {}
  void OnAbilityAwake() override;
  void OnHandleInput() override;
  void OnAbilityLateUpdate() override;
  void Start();
  void Stop();
  virtual bool CanStart() { return true; }

  bool _isOn = false;
  float _cachedMaxWalkSpeed = 0;
  float _cachedLocomotionAnimationClampMagnitude = 1;
};

class WalkAbility final : public SpeedChangeAbility {
 public:
  static void Describe(engine::TypeBuilder<WalkAbility>& type);
  WalkAbility() : SpeedChangeAbility(0.5f, 0.5f) {}
  void StartWalk() { Start(); }
  void StopWalk() { Stop(); }
  bool IsWalking() const { return _isOn; }
};

class SprintAbility final : public SpeedChangeAbility {
 public:
  static void Describe(engine::TypeBuilder<SprintAbility>& type);
  SprintAbility() : SpeedChangeAbility(1.5f, 2) {}
  void StartSprint() { Start(); }
  void StopSprint() { Stop(); }
  bool IsSprinting() const { return _isOn; }

  bool _reduceStamina = false;
  engine::Ref<core::Attributes> _attributes;
  engine::Ref<core::VariableString> _staminaAttributeName;
  float _staminaReduceSpeed = 1;
  float _minStaminaToStartSprint = 2;

 private:
  void OnAbilityAwake() override;
  bool CanStart() override;
  /// Each physics step, whether or not the ability is active.
  void OnAbilityFixedUpdate() override;
  float Stamina();
};

}  // namespace characters
