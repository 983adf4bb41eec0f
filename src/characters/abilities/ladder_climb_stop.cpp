// LadderClimbAbility: climbing along the ladder and getting off it.
#include "characters/abilities/ability_controller.h"
#include "characters/abilities/jump_ability.h"
#include "characters/abilities/ladder_climb_ability.h"
#include "core/timers/timers_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace characters {

// Runs one physics step of a settled climb. The container is first put back on the ladder line,
// then the direction flags pick exactly one move. Steps are skipped while a start or a stop is
// under way, since those phases place the character themselves.
void LadderClimbAbility::OnAbilityFixedUpdate() {
  AbilityController* host = GetAbilityController();
  if (!host || !_isClimbing || _isStartClimbing || _isStopClimbing || !_ladder) return;
  Container().SetPosition(_ladder->GetClosestPointOnLadder(host->GetPosition()));
  if (_isClimbingUp)
    ClimbUp();
  else if (_isClimbingDown)
    ClimbDown();
  else
    ClimbPause();
}

// Relies on OnAbilityFixedUpdate having checked the controller and the ladder. At the upper end it
// either leaves by the top exit or clears both direction flags and freezes there, so the next step
// takes the pause branch.
void LadderClimbAbility::ClimbUp() {
  AbilityController* host = GetAbilityController();
  if (!_ladder->IsLowerThanEndPoint(host->GetPosition())) {
    if (_stopClimbOnLadderEnd)
      StopClimb(true);
    else
      SetClimbPause(), ClimbPause();
    return;
  }
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  if (monitor) {
    monitor->PauseAnimation(_climbUpAnimation.LayerIndex, false);
    if (!monitor->IsAnimationPlaying(_climbUpAnimation)) monitor->PlayAnimation(_climbUpAnimation);
  }
  // The step is distance per physics tick: with the default speed 2, a tick of 0.02 s and a unit
  // climb direction, the container moves 0.04 m.
  const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
  engine::Transform& container = Container();
  container.SetPosition(container.GetPosition() +
                        _ladder->GetClimbDirection() * _climbSpeed.GetValue() * step);
}

// Mirrors ClimbUp with the lower end as the limit and the climb direction subtracted. A stop here
// passes false, so the top exit is not played.
void LadderClimbAbility::ClimbDown() {
  AbilityController* host = GetAbilityController();
  if (!_ladder->IsHigherThanStartPoint(host->GetPosition())) {
    if (!_stopClimbOnLadderEnd) {
      SetClimbPause(), ClimbPause();
      return;
    }
    _needToJump = false;  // leaving at the bottom never jumps
    StopClimb(false);
    return;
  }
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  if (monitor) {
    // The layer of the upward clip is released even for climbing down, because that is the layer
    // ClimbPause freezes.
    monitor->PauseAnimation(_climbUpAnimation.LayerIndex, false);
    if (!monitor->IsAnimationPlaying(_climbDownAnimation)) monitor->PlayAnimation(_climbDownAnimation);
  }
  const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
  engine::Transform& container = Container();
  container.SetPosition(container.GetPosition() -
                        _ladder->GetClimbDirection() * _climbSpeed.GetValue() * step);
}

// Freezes the layer instead of stopping its clip, so the character holds its pose between rungs
// until ClimbUp or ClimbDown releases it.
void LadderClimbAbility::ClimbPause() {
  if (AnimationMonitor* monitor = GetAbilityController()->GetAnimationMonitor())
    monitor->PauseAnimation(_climbUpAnimation.LayerIndex, true);
}

// Deactivating during a climb leaves the ladder without the top exit. With no climb running,
// StopClimb returns at its own checks.
void LadderClimbAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (isActive) return;
  // Only the top exit is still stopping when something takes over; it ends where the character is.
  if (_isStopClimbing)
    EndTopExitNow();
  else
    StopClimb(false);
}

void LadderClimbAbility::StopClimb(bool onLadderTopClimb) {
  // A stop during the snap completes it first, so the character is attached when it leaves.
  if (engine::Tweens::IsTweening(_ladderSnapTweenID)) engine::Tweens::KillById(_ladderSnapTweenID, true);
  AbilityController* host = GetAbilityController();
  Ladder* ladder = _ladder.Get();
  // The ladder's own StopClimb comes last because it takes the host off the ladder's list; it must
  // not run unless the other conditions hold. A second stop fails at _isClimbing and changes
  // nothing.
  if (!host || !_isClimbing || _isStartClimbing || _isStopClimbing || !ladder || !ladder->StopClimb(host))
    return;
  _isStopClimbing = true;
  _isClimbing = _isClimbingUp = _isClimbingDown = false;
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  if (monitor) monitor->PauseAnimation(_climbUpAnimation.LayerIndex, false);

  // The top exit spans several steps, so _isStopClimbing stays true and the other abilities stay
  // blocked until FinishTopExit. The remaining code handles a stop that finishes within this call.
  if (onLadderTopClimb && _onLadderTopEndClimbAnimation.IsExist()) {
    TopExit().Forget();
    return;
  }
  if (monitor) monitor->ResetLocomotionAnimation();
  // The sideways input is read before the body is reset and the other abilities are let go, so
  // neither can influence the value used for leaving.
  const float side = host->GetMovementInput().x;
  ResetBody();
  UnblockOtherAbilities();
  LeaveWithJump(side);
  // Cleared after LeaveWithJump, which still reads _needToJump, and before the event, so that
  // listeners see a finished stop.
  _isStopClimbing = _needToJump = false;
  _justStopClimb = true;
  OnStopClimb.Invoke();
}

// Called after ResetBody, which clears accumulated forces and returns to walking; run earlier, its
// jump or side velocity would be exposed to that reset.
void LadderClimbAbility::LeaveWithJump(float sideInput) {
  AbilityController* host = GetAbilityController();
  JumpAbility* jump = host->GetAbility<JumpAbility>();
  if (_needToJump && jump) {
    // The jump ability's impulse is borrowed for one jump. The old value goes back at the next
    // fixed update, together with the end of the jump hold, so later ordinary jumps keep their own
    // strength.
    const float previous = jump->JumpImpulse.GetValue();
    jump->JumpImpulse.SetValue(_jumpImpulse.GetValue());
    jump->Jump(-1);
    engine::Ref<JumpAbility> kept(jump);
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->WaitForFixedUpdate(engine::Bind(jump, [kept, previous] {
        kept->JumpImpulse.SetValue(previous);
        kept->StopJumping();
      }));
  }
  // Input -1 with a side speed of 3 gives 3 m/s toward the container's left. AI characters are
  // left out because this push comes from player input.
  if (!host->IsAICharacter() && _useSideMovementToStopClimb && sideInput != 0)
    host->SetVelocity(Container().GetRight() * sideInput * _sideMovementSpeed);
}

engine::Task<> LadderClimbAbility::TopExit() {
  AbilityController* host = GetAbilityController();
  host->SetMovementMode(MovementMode::OnlyRootMotion, 0);
  co_await engine::FixedStep();
  // Both are tested again after the wait, since SetActive may have ended the exit during that
  // step.
  Ladder* ladder = _ladder.Get();
  if (!ladder || !_isStopClimbing) co_return;
  // The target is kept in the ladder parent's space, so it travels along if the ladder moves
  // during the animation. A ladder with no climb point uses its end point.
  _topExitPoint = ladder->GetLadderParent()->InverseTransformPoint(
      ladder->GetClimbPoint() ? ladder->GetClimbPoint()->GetPosition()
                              : ladder->GetEndPoint()->GetPosition());
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) {
    _waitingForTopExitAnimation = true;
    monitor->PlayAnimation(_onLadderTopEndClimbAnimation,
                           engine::Bind(this, &LadderClimbAbility::GlideToClimbPoint));
  } else {
    GlideToClimbPoint();
  }
  co_await engine::FixedStep();
  if (_ladder && _isStopClimbing) host->SetPosition(_ladder->GetEndPoint()->GetPosition(), false);
}

// Reached from the animation's callback, from OnAbilityUpdate, or directly when there is no
// animation monitor. Clearing the waiting flag first keeps OnAbilityUpdate from starting a second
// glide.
void LadderClimbAbility::GlideToClimbPoint() {
  _waitingForTopExitAnimation = false;
  if (!_isStopClimbing) return;  // the exit was ended meanwhile
  engine::Transform& container = Container();
  // Duration is distance over speed: 1.5 m at the default 10 takes 0.15 s. The 1e-3 floor keeps a
  // zero or negative speed from dividing by zero or giving a negative time.
  const float duration =
      glm::length(_topExitPoint - container.GetLocalPosition()) / std::max(1e-3f, _tweenToTopClimbPointSpeed);
  engine::Tweens::MoveLocal(container, _topExitPoint, duration)
      .SetEase(engine::Ease::Linear)
      .SetId(_toClimbPointTweenID)
      .OnComplete(engine::Bind(this, &LadderClimbAbility::FinishTopExit));
}

void LadderClimbAbility::OnAbilityUpdate() {
  // A top exit whose animation was cut short on its layer still glides to the climb point.
  AnimationMonitor* monitor =
      GetAbilityController() ? GetAbilityController()->GetAnimationMonitor() : nullptr;
  if (!_isStopClimbing || !_waitingForTopExitAnimation || !monitor ||
      monitor->IsAnimationPlaying(_onLadderTopEndClimbAnimation))
    return;
  monitor->RemoveCallback(_onLadderTopEndClimbAnimation.LayerIndex);
  GlideToClimbPoint();
}

// Closes the exit at once from either phase, waiting for the clip or gliding. The tween is killed
// first so that its completion cannot run FinishTopExit a second time.
void LadderClimbAbility::EndTopExitNow() {
  engine::Tweens::KillById(_toClimbPointTweenID);
  AnimationMonitor* monitor =
      GetAbilityController() ? GetAbilityController()->GetAnimationMonitor() : nullptr;
  if (_waitingForTopExitAnimation && monitor && monitor->IsAnimationPlaying(_onLadderTopEndClimbAnimation))
    monitor->RemoveCallback(_onLadderTopEndClimbAnimation.LayerIndex);
  _waitingForTopExitAnimation = false;
  FinishTopExit();
}

// The shared end of the top exit, reached by the finished glide or by EndTopExitNow. It resets the
// body before raising the event, so listeners find a walking character.
void LadderClimbAbility::FinishTopExit() {
  ResetBody();
  _isStopClimbing = _needToJump = false;
  _justStopClimb = true;
  OnStopClimb.Invoke();
  UnblockOtherAbilities();
}

void LadderClimbAbility::ResetBody() {
  AbilityController* host = GetAbilityController();
  SetGroundConstraint(*host, true);
  host->DetectCollisions(true);
  if (engine::CharacterMover* mover = host->GetCharacterMovement()) mover->ClearAccumulatedForces();
  host->SetMovementMode(MovementMode::Walking, 0);
  if (Ladder* ladder = _ladder.Get()) {
    // Only the ladder's yaw is kept, so the character stands upright: a ladder turned 90 degrees
    // and tilted 20 leaves it at yaw 90 with no tilt.
    const float yaw = engine::math::EulerAngles(ladder->GetLadderParent()->GetRotation()).y;
    host->SetRotation(engine::math::Euler({0, yaw, 0}));
  }
  // The character goes back where it hung before the climb, not to the scene root.
  Container().SetParent(_containerParent.Get(), true);
  // Layers are matched by index with those cached earlier; the double bound covers lists of
  // different length, and destroyed objects are passed over.
  for (size_t i = 0; i < _sceneObjectsToLayerChange.size() && i < _cachedSceneObjectsLayers.size(); ++i)
    if (engine::SceneObject* object = _sceneObjectsToLayerChange[i].Get())
      object->SetLayer(_cachedSceneObjectsLayers[i]);
  // The platform settings return one fixed update later than the rest, and the controller is
  // looked up again because it may be gone by then.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, [this] {
      if (AbilityController* body = GetAbilityController()) _cachedImpartPlatform.ApplyTo(*body);
    }));
}

}  // namespace characters
