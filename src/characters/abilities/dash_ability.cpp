/*
 * Turns one press into a short dash. StartDash fixes a direction, blocks the other abilities and
 * starts both the reload and the dash timer; Dashing then rewrites the body's velocity on each
 * move, and OnDashEnd stops the body when the timer runs out. _isDashing links them, since Dashing
 * does nothing without it. With the defaults of 10 m/s and 0.2 seconds, a dash covers about 2
 * metres.
 */
#include "characters/abilities/dash_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "core/timers/timers_controller.h"
#include "core/values/math_helpers.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/transform.h"

namespace characters {

void DashAbility::Describe(engine::TypeBuilder<DashAbility>& type) {
  using D = DashAbility;
  type.Base<AbilityBase>()
      .Field("_dashSpeed", &D::_dashSpeed)
      .Note("The character's speed during a dash, in metres a second.")
      .Field("_dashTime", &D::_dashTime)
      .Note("How long a dash lasts (0.2 seconds of physics time unless given); the reload starts with it.")
      .Field("_dashInAir", &D::_dashInAir)
      .Note("Lets the character dash while off the ground.")
      .Field("_dashAnimation", &D::_dashAnimation)
      .Note("The animation played as a dash starts.")
      .Field("_dashInputInfo", &D::_dashInputInfo)
      .Note("The button that dashes.")
      .Field("_onDash", &D::_onDash)
      .Note("Raised as a dash starts.")
      .Property("IsDashing", &D::IsDashing)
      .Note("Whether the character is dashing.")
      .Operation("StartDash", &D::StartDash)
      .Note(
          "Dashes along the movement input (the character's forward without input), unless the ability is "
          "off, reloading, or the character is in the air without air dashes.");
}

DashAbility::DashAbility() {
  _dashTime.Time = core::DoubleValue(0.2);
  _dashTime.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
}

void DashAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  // The instance id in the hashed name gives each ability its own tag, so that SetActive removes
  // this dash's timer and not another character's.
  _dashTimerTag = engine::StableHash(fmt::format("{0}_DashTime", GetInstanceID()));
}

void DashAbility::StartDash() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || IsReloading()) return;
  if (!_dashInAir && !host->IsGrounded()) return;
  _onDash.Invoke();
  _isDashing = true;
  BlockOtherAbilities();

  const engine::Vector2 input = host->GetMovementInput();
  engine::Vector3 direction = host->GetForwardVector();
  // The input's y becomes the world's z: {0, 1} turns into {0, 0, 1} before the camera is applied.
  if (input.x != 0 || input.y != 0) {
    direction = {input.x, 0, input.y};
    // Without a camera the input stays in the world's axes.
    if (engine::Transform* eye = host->GetCameraTransform())
      direction = core::MathHelpers::RelativeTo(direction, *eye, true);
  }
  // Normalizing drops the strength of the input, so {0.3, 0} and {1, 0} dash equally fast.
  _dashDirection = engine::math::Normalized(direction);

  host->SetPosition(host->GetPosition() + 0.1f * host->GetUpVector(), false);
  // A zero direction gives LookRotation nothing to look along, so the body then keeps its
  // rotation.
  if (engine::math::SqrMagnitude(_dashDirection) > 0)
    host->SetRotation(engine::math::LookRotation(_dashDirection, host->GetUpVector()));
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) monitor->PlayAnimation(_dashAnimation);

  StartReload();
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->StartTimer(_dashTime, _dashTimerTag, engine::Bind(this, &DashAbility::OnDashEnd));
}

void DashAbility::Dashing() {
  if (!_isDashing) return;
  if (AbilityController* host = GetAbilityController()) host->SetVelocity(_dashSpeed * _dashDirection);
}

void DashAbility::OnDashEnd() {
  _isDashing = false;
  // The last velocity written by Dashing would otherwise outlast the dash.
  if (AbilityController* host = GetAbilityController()) host->SetVelocity(engine::Vector3(0));
  UnblockOtherAbilities();
}

void DashAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (isActive) return;
  // The timer is removed below, so OnDashEnd will not come; the flag and the block on the other
  // abilities are undone here in its place.
  _isDashing = false;
  StopReload();
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(_dashTimerTag, false);
  UnblockOtherAbilities();
}

}  // namespace characters
