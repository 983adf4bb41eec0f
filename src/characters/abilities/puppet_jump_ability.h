// PuppetJumpAbility: a ragdoll character jumps by going limp. On its input (or Jump()) it plays
// a jump animation, then unpins the puppet with its falling reactions suppressed and sets the
// velocity of chosen ragdoll bodies to a forward-and-up push (m/s). The character comes back
// through the puppet's own get-up; when its balance is regained the jump ends and the reload
// starts. A wall in front (a configured cast) changes the timing and suppresses the push.
//
// Needs the character's PuppetAbility (a missing one throws engine::DataError at creation).
// The bodies, the casts and the presets are the scene's and the asset store's. The delay is a
// TimersController timer under `_doJumpTimerTag`. While jumping the other abilities are blocked.
#pragma once

#include <vector>

#include "characters/abilities/puppet_ability.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"

namespace characters {

class PuppetJumpAbility final : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<PuppetJumpAbility>& type);

  void Jump();
  bool IsJumping() const { return _isJumping; }

  core::FloatValue _forwardForce{3};
  core::FloatValue _upwardForce{5};
  engine::Ref<engine::RagdollPreset> _puppetHumanoidConfigOnJump;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodiesToPush;
  bool _changeToUnpinLayerOnStart = false;
  core::Raycaster _wallRaycaster;
  core::ColliderChecker _wallColliderChecker;
  core::TimerInfo _doJumpTimerOnWallNear;
  core::AnimationInfo _jumpAnimationInfo;
  bool _doJumpOnAnimationEnd = true;
  core::TimerInfo _doJumpTimer;
  core::InputInfo _jumpInputInfo;
  engine::Event<> OnJump;

 private:
  void OnAbilityAwake() override;
  void OnAbilityEnable() override;
  void OnAbilityDisable() override;
  void OnInitPlayerInput() override { SubscribeToInputEvents(_jumpInputInfo); }
  void OnDeinitPlayerInput() override { UnsubscribeFromInputEvents(_jumpInputInfo); }
  void OnInputAction(const engine::InputActionEventData& data) override;
  void OnRegainBalance();
  bool IsWallNear();
  void Unpin(bool push);
  void UnpinWithPush() { Unpin(true); }
  void UnpinWithoutPush() { Unpin(false); }
  void Push();

  bool _isJumping = false;
  engine::Ref<PuppetAbility> _puppetAbility;
  int _doJumpTimerTag = 0;
  bool _unpinned = false;  // this jump's unpin step has run, so the caches below are its own
  bool _cachedDisableFallingAnimations = false;
  bool _cachedDisableFallingHumanoidConfigs = false;
  engine::Ref<engine::RagdollPreset> _cachedPuppetHumanoidConfig;
};

}  // namespace characters
