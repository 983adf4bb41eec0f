// FirstPersonBody: a host of abilities for a character seen through its own eyes. Only yaw
// input turns the body; the eye pivot (a child that carries the camera) pitches; movement input
// is taken in the body's own frame; the maximum speed depends on the direction of travel (full
// forward, scaled backward and sideways, blended by the angle). Turn input counts only while
// the CharacterLook on the same object has the cursor locked: releasing the left mouse button
// locks it, Escape frees it.
//
// The eye pivot and the look settings are the scene's. The multipliers are kept at 0 or more.
#pragma once

#include "characters/abilities/ability_controller.h"
#include "characters/character_look.h"

namespace characters {

class FirstPersonBody : public AbilityController {
 public:
  static void Describe(engine::TypeBuilder<FirstPersonBody>& type);

  void AddEyePitchInput(float degrees);
  float GetForwardSpeedMultiplier() const { return _forwardSpeedMultiplier; }
  void SetForwardSpeedMultiplier(float v) { _forwardSpeedMultiplier = std::max(0.0f, v); }
  float GetBackwardSpeedMultiplier() const { return _backwardSpeedMultiplier; }
  void SetBackwardSpeedMultiplier(float v) { _backwardSpeedMultiplier = std::max(0.0f, v); }
  float GetStrafeSpeedMultiplier() const { return _strafeSpeedMultiplier; }
  void SetStrafeSpeedMultiplier(float v) { _strafeSpeedMultiplier = std::max(0.0f, v); }

  virtual CharacterLook* GetCharacterLook();
  virtual engine::Vector3 GetEyeRightVector() const;
  virtual engine::Vector3 GetEyeUpVector() const;
  virtual engine::Vector3 GetEyeForwardVector() const;
  virtual float GetSpeedModifier() const;
  virtual void HandleCharacterInput();
  virtual void HandleCameraInput();

  float GetMaxSpeed() const override;
  void HandleInput() override;
  void OnReset() override;
  virtual void OnOnValidate();

  engine::Ref<engine::Transform> eyePivot;
  float _forwardSpeedMultiplier = 1;
  float _backwardSpeedMultiplier = 1;
  float _strafeSpeedMultiplier = 1;
  engine::Ref<CharacterLook> _characterLook;

 protected:
  void OnAwake() override;
};

}  // namespace characters
