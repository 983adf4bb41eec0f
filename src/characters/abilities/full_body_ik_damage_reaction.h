// FullBodyIKDamageReaction: a character reaches for the spot where it was hit.
//
// After a damage that passes its conditions (heard from the character's DamageAbility), the hand
// effectors of a FullBodyIK fade in and move toward the hit point, clamped to a box around a
// reference transform, stay for `_reactionDuration` and fade out again. Fades and moves are
// linear tweens at set speeds (weight units and metres per second) that share one identifier per
// kind, so a new reaction replaces both hands' tweens. The reaction blocks the abilities of its
// stop list from its start until its end or StopReaction. The solver, the reference transform
// and the effector targets are the scene's; the component owns none of them.
#pragma once

#include "characters/abilities/ability_base.h"
#include "engine/animation/full_body_ik.h"
#include "items/damage/damage_info.h"

namespace characters {

class DamageAbility;

class FullBodyIKDamageReaction : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<FullBodyIKDamageReaction>& type);

  bool IsReacting() const { return _isReacting; }
  /// Ends a running reaction at once: both hands' weights drop to 0 and the block is released.
  void StopReaction();
  void SetActive(bool isActive) override;
  /// The reaction's goal for a hit at `worldPoint`, in the reference transform's space.
  engine::Vector3 ClampedGoal(engine::Vector3 worldPoint) const;

  engine::Ref<engine::FullBodyIK> _fullBodyBipedIK;
  core::TimerInfo _reactionDuration;
  float _armsWeightSpeed = 0;  // weight units per second
  float _armsMoveSpeed = 0;    // metres per second
  bool _takeHandsOnlyOnDeath = false;
  bool _canReactOnAnotherDamageWhileReacting = false;
  bool _useLeftArm = false;
  engine::Vector3 _leftArmLocalOffset{0};
  bool _useRightArm = false;
  engine::Vector3 _rightArmLocalOffset{0};
  engine::Ref<engine::Transform> _movementRestrictionOrigin;
  engine::Vector2 _minMaxXPositionRelativeToRestrictionOrigin{0};
  engine::Vector2 _minMaxYPositionRelativeToRestrictionOrigin{0};
  engine::Vector2 _minMaxZPositionRelativeToRestrictionOrigin{0};
  items::InvokeDamageConditions _damageReactionConditions;

 protected:
  void OnAbilityAwake() override;
  void OnAbilityEnable() override;
  void OnAbilityDisable() override;

 private:
  void OnPostDamage(items::DamageInfoPtr damageInfo);
  void KillTweensAndTimer();
  void ReachFor(engine::FullBodyIK::Limb limb, engine::Vector3 goal, engine::Vector3 offset);
  void FadeWeight(engine::FullBodyIK::Limb limb, float to);
  void EndReaction();
  template <class F>
  void ForEachUsedHand(F&& call) {
    if (_useLeftArm) call(engine::FullBodyIK::Limb::LeftHand, _leftArmLocalOffset);
    if (_useRightArm) call(engine::FullBodyIK::Limb::RightHand, _rightArmLocalOffset);
  }

  bool _isReacting = false;
  engine::Ref<DamageAbility> _damageAbility;
  engine::Ref<DamageAbility> _listened;  // the ability whose event we joined, to leave that one
  int _armsWeightTweenId = 0;
  int _armsMoveTweenId = 0;
  int _reactionTimerTag = 0;
};

}  // namespace characters
