// DashAbility: a press throws the body along the movement input (camera-relative; the world's
// axes without a camera) or, without input, along its facing, at `_dashSpeed` m/s for the
// length of `_dashTime`, then stops it dead. Needs ground unless `_dashInAir`.
//
// Blocks the other abilities while dashing and starts the reload at the start. The dash timer
// is on the TimersController under `_dashTimerTag`; deactivating the ability ends the dash at
// once without the end step's velocity reset.
#pragma once

#include "characters/abilities/ability_base.h"
#include "core/animation/animation_info.h"

namespace characters {

class DashAbility : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<DashAbility>& type);
  void SetActive(bool isActive) override;
  DashAbility();

  bool IsDashing() const { return _isDashing; }
  engine::Vector3 GetDashDirection() const { return _dashDirection; }

  virtual void StartDash();
  virtual void Dashing();
  virtual void OnDashEnd();

  float _dashSpeed = 10;
  core::TimerInfo _dashTime;
  bool _dashInAir = false;
  core::AnimationInfo _dashAnimation;
  core::InputInfo _dashInputInfo;
  engine::Event<> _onDash;

 protected:
  void OnAbilityAwake() override;
  void OnInitPlayerInput() override { SubscribeToInputEvents(_dashInputInfo); }
  void OnDeinitPlayerInput() override { UnsubscribeFromInputEvents(_dashInputInfo); }
  void OnMove() override { Dashing(); }
  void OnInputAction(const engine::InputActionEventData&) override { StartDash(); }

  bool _isDashing = false;
  engine::Vector3 _dashDirection{0};
  int _dashTimerTag = 0;
};

}  // namespace characters
