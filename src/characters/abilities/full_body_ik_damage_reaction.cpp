/*
 * Moves the hands of a full-body IK to a point near a hit and lets go after a set time. A damage
 * event enters through OnPostDamage, which checks the conditions, clamps the hit point and starts
 * a weight fade and a target move for each hand in use, plus one timer. The timer leads to
 * EndReaction, which fades the weights out, while StopReaction cuts everything short.
 * `_isReacting` goes up with the block on other abilities and comes down with its release.
 */
#include "characters/abilities/full_body_ik_damage_reaction.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damage_ability.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace characters {

void FullBodyIKDamageReaction::Describe(engine::TypeBuilder<FullBodyIKDamageReaction>& type) {
  using R = FullBodyIKDamageReaction;
  type.Base<AbilityBase>()
      .Field("_fullBodyBipedIK", &R::_fullBodyBipedIK)
      .Note("The full-body IK whose hand effectors reach for the hit; empty reacts with nothing.")
      .Field("_reactionDuration", &R::_reactionDuration)
      .Note("How long the hands hold the hit before they let go.")
      .Field("_armsWeightSpeed", &R::_armsWeightSpeed)
      .Note("How fast the hands' IK weights fade in and out, in weight a second.")
      .Field("_armsMoveSpeed", &R::_armsMoveSpeed)
      .Note("How fast the hands' targets move to the hit, in metres a second.")
      .Field("_takeHandsOnlyOnDeath", &R::_takeHandsOnlyOnDeath)
      .Note("Reacts only to damage that kills.")
      .Field("_canReactOnAnotherDamageWhileReacting", &R::_canReactOnAnotherDamageWhileReacting)
      .Note("Lets a new hit start the reaction over while one runs.")
      .Field("_useLeftArm", &R::_useLeftArm)
      .Note("Reaches for the hit with the left hand.")
      .Field("_leftArmLocalOffset", &R::_leftArmLocalOffset)
      .Note("Added to the hit point for the left hand, in metres in the restriction origin's frame.")
      .Field("_useRightArm", &R::_useRightArm)
      .Note("Reaches for the hit with the right hand.")
      .Field("_rightArmLocalOffset", &R::_rightArmLocalOffset)
      .Note("Added to the hit point for the right hand, in metres in the restriction origin's frame.")
      .Field("_movementRestrictionOrigin", &R::_movementRestrictionOrigin)
      .Note("The frame that the hands' box and offsets are measured in; empty uses world space.")
      .Field("_minMaxXPositionRelativeToRestrictionOrigin", &R::_minMaxXPositionRelativeToRestrictionOrigin)
      .Note(
          "The box that the hit point is clamped to along the origin's x axis, least then greatest, in "
          "metres.")
      .Field("_minMaxYPositionRelativeToRestrictionOrigin", &R::_minMaxYPositionRelativeToRestrictionOrigin)
      .Note("The box along the origin's y axis, least then greatest, in metres.")
      .Field("_minMaxZPositionRelativeToRestrictionOrigin", &R::_minMaxZPositionRelativeToRestrictionOrigin)
      .Note("The box along the origin's z axis, least then greatest, in metres.")
      .Field("_damageReactionConditions", &R::_damageReactionConditions)
      .Note("Which hits the character reacts to.")
      .Property("IsReacting", &R::_isReacting)
      .Note("Whether the hands are holding a hit.")
      .Operation("StopReaction", &R::StopReaction)
      .Note(
          "Ends a running reaction at once: both hands' weights drop to 0 and other abilities are "
          "unblocked.");
}

// The three identifiers combine the instance's own with a suffix, so killing weight tweens here
// touches neither the move tweens nor another character's reaction.
void FullBodyIKDamageReaction::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  if (AbilityController* host = GetAbilityController()) _damageAbility = host->GetAbility<DamageAbility>();
  const auto id = GetInstanceID();
  _armsWeightTweenId = engine::StableHash(fmt::format("{0}_ArmsWeightTween", id));
  _armsMoveTweenId = engine::StableHash(fmt::format("{0}_ArmsMoveTween", id));
  _reactionTimerTag = engine::StableHash(fmt::format("{0}_ReactionTimer", id));
}

// The check on `_listened` keeps a repeated enable from adding a second listener, which would run
// the reaction twice for one hit.
void FullBodyIKDamageReaction::OnAbilityEnable() {
  DamageAbility* damage = _damageAbility.Get();
  if (!damage || _listened) return;
  damage->GetDamagableInfo().OnPostDamage.AddListener(
      engine::Bind(this, &FullBodyIKDamageReaction::OnPostDamage));
  _listened = _damageAbility;
}

// Leaves the ability that was actually joined, and clears the reference even if that ability is
// gone, so that a later enable can join again.
void FullBodyIKDamageReaction::OnAbilityDisable() {
  if (DamageAbility* damage = _listened.Get())
    damage->GetDamagableInfo().OnPostDamage.RemoveListener(
        engine::Bind(this, &FullBodyIKDamageReaction::OnPostDamage));
  _listened = {};
}

void FullBodyIKDamageReaction::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (!isActive) StopReaction();
}

// Works in the restriction origin's frame, so the box turns and moves with it. With an x range of
// -0.3 to 0.3, a hit at local x 0.5 becomes 0.3. The default ranges are all 0 to 0, which puts
// every goal at the origin itself.
engine::Vector3 FullBodyIKDamageReaction::ClampedGoal(engine::Vector3 worldPoint) const {
  const engine::Transform* origin = _movementRestrictionOrigin.Get();
  engine::Vector3 local = origin ? origin->InverseTransformPoint(worldPoint) : worldPoint;
  // std::clamp wants low <= high; a box edited the wrong way round still clamps, to its low side.
  const auto clampAxis = [](float value, engine::Vector2 range) {
    // The lower bound is applied last and so wins: with a range of 0.3 to -0.3 every value comes
    // out as 0.3.
    return std::max(range.x, std::min(value, range.y));
  };
  local.x = clampAxis(local.x, _minMaxXPositionRelativeToRestrictionOrigin);
  local.y = clampAxis(local.y, _minMaxYPositionRelativeToRestrictionOrigin);
  local.z = clampAxis(local.z, _minMaxZPositionRelativeToRestrictionOrigin);
  return local;
}

// The event comes after the damage, so the health read here already includes the hit; with
// `_takeHandsOnlyOnDeath` set, anything above 0 means that the character survived and is ignored.
void FullBodyIKDamageReaction::OnPostDamage(items::DamageInfoPtr damageInfo) {
  DamageAbility* damage = _damageAbility.Get();
  if (!IsActive() || !damageInfo || !damage) return;
  const float health = damage->GetHealth();
  if (_takeHandsOnlyOnDeath && health > 0) return;
  if (!_damageReactionConditions.IsPassed(*damageInfo, health)) return;
  if (_isReacting && !_canReactOnAnotherDamageWhileReacting) return;

  BlockOtherAbilities();
  _isReacting = true;
  // This has to come before the new tweens start, because they use the same identifiers and would
  // be killed as well. It also removes the old timer, which would otherwise end the new reaction
  // too early.
  KillTweensAndTimer();
  // The goal is worked out once per hit and shared by both hands; only their offsets differ.
  const engine::Vector3 goal = ClampedGoal(damageInfo->DamagePosition);
  ForEachUsedHand([&](engine::FullBodyIK::Limb limb, engine::Vector3 offset) {
    FadeWeight(limb, 1);
    ReachFor(limb, goal, offset);
  });
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->StartTimer(_reactionDuration, _reactionTimerTag,
                       engine::Bind(this, &FullBodyIKDamageReaction::EndReaction));
}

void FullBodyIKDamageReaction::KillTweensAndTimer() {
  engine::Tweens::KillById(_armsWeightTweenId);
  engine::Tweens::KillById(_armsMoveTweenId);
  core::TimersController* timers = core::TimersController::Instance();
  if (timers && timers->HasTimer(_reactionTimerTag)) timers->RemoveTimer(_reactionTimerTag, false);
}

// The offset is added after the clamp, so a hand may end up outside the box: a goal of 0.3 with an
// offset of 0.1 reaches for 0.4. The sum goes from the origin's frame to world space and then into
// the frame of the target's parent, because the tween moves a local position. Later movement of
// the origin does not change the destination.
void FullBodyIKDamageReaction::ReachFor(engine::FullBodyIK::Limb limb, engine::Vector3 goal,
                                        engine::Vector3 offset) {
  engine::FullBodyIK* solver = _fullBodyBipedIK.Get();
  if (!solver) return;
  engine::Transform* target = solver->GetEffector(limb).target.Get();
  if (!target) return;
  const engine::Transform* origin = _movementRestrictionOrigin.Get();
  const engine::Vector3 world = origin ? origin->TransformPoint(goal + offset) : goal + offset;
  const engine::Transform* parent = target->GetParent();
  const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  engine::Tweens::MoveLocal(*target, local, _armsMoveSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(_armsMoveTweenId);
}

// The fade starts from the weight the hand has now, so its time depends on the distance left: from
// 0.4 to 1 at a speed of 2 takes 0.3 seconds.
void FullBodyIKDamageReaction::FadeWeight(engine::FullBodyIK::Limb limb, float to) {
  engine::FullBodyIK* solver = _fullBodyBipedIK.Get();
  if (!solver) return;
  // The tween runs on after this call, so its callbacks hold a reference that they test each time
  // instead of a raw pointer to a solver that may be gone.
  engine::Ref<engine::FullBodyIK> held(solver);
  engine::Tweens::To(
      solver, [held, limb] { return held ? held->GetEffector(limb).positionWeight : 0.0f; },
      [held, limb](float value) {
        if (held) held->GetEffector(limb).positionWeight = value;
      },
      to, _armsWeightSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(_armsWeightTweenId);
}

// The reaction counts as over when the fade out begins, not when it finishes. A new hit during the
// fade is therefore accepted, and its own fade in starts from the weight reached so far.
void FullBodyIKDamageReaction::EndReaction() {
  ForEachUsedHand([&](engine::FullBodyIK::Limb limb, engine::Vector3) { FadeWeight(limb, 0); });
  _isReacting = false;
  UnblockOtherAbilities();
}

void FullBodyIKDamageReaction::StopReaction() {
  // Without a running reaction there is no block to release, so nothing is touched; a fade out
  // begun by EndReaction also finishes undisturbed.
  if (!_isReacting) return;
  _isReacting = false;
  // The tweens die before the weights are set, or a running fade would write its own value over
  // the 0. The effector targets stay where they had got to.
  KillTweensAndTimer();
  if (engine::FullBodyIK* solver = _fullBodyBipedIK.Get())
    ForEachUsedHand([&](engine::FullBodyIK::Limb limb, engine::Vector3) {
      solver->GetEffector(limb).positionWeight = 0;
    });
  UnblockOtherAbilities();
}

}  // namespace characters
