// ClimbAbility: setting a climb up, gliding onto the top and stopping.
#include "characters/abilities/ability_controller.h"
#include "characters/abilities/climb_ability.h"
#include "core/timers/timers_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace characters {

// Takes the character out of normal movement, sets it against the wall and hands over to the
// animation or straight to the glide. Until the wall is found nothing has been changed, so the
// early returns need no cleanup.
void ClimbAbility::StartClimb(const ClimbPointAnimation& row, const engine::RaycastHit& surfaceTop) {
  AbilityController* host = GetAbilityController();
  if (!host || !surfaceTop.collider) return;
  const engine::Vector3 body = host->GetPosition();
  // The wall ray runs level 1 cm below the top, so for a top at 2.00 it flies at 1.99 and meets
  // the face under the edge instead of passing over it.
  const engine::Vector3 from{body.x, surfaceTop.point.y - 0.01f, body.z};
  const engine::Vector3 toTop{surfaceTop.point.x - from.x, 0, surfaceTop.point.z - from.z};
  const float reach = glm::length(toTop);
  engine::RaycastHit wall;
  // An empty layer mask is taken as all layers.
  const uint32_t layers = _climbPointRaycaster.GetLayerMask();
  if (reach <= 1e-5f ||
      !engine::Physics::Raycast(from, toTop / reach, wall, reach, layers ? layers : engine::kAllLayers,
                                engine::QueryTriggerInteraction::Ignore))
    return;

  // From here on the character's state is altered, and StopClimb is what puts it back.
  BlockOtherAbilities();
  _isClimbing = true;
  // Callbacks and the delayed placement carry this number, and do nothing once it no longer
  // matches.
  const int climb = ++_climbNumber;
  ImpartPlatformSettings{}.ApplyTo(*host);
  host->DetectCollisions(false);
  SetGroundConstraint(*host, false);
  host->SetMovementMode(MovementMode::OnlyRootMotion, 0);
  host->SetVelocity(engine::Vector3(0));

  engine::Transform& container = Container();
  engine::Transform& top = surfaceTop.collider->GetTransform();
  // An attached rigid body is what marks the ledge as able to move.
  const bool moving = surfaceTop.collider->GetAttachedRigidbody() != nullptr;
  // Stored even when the container is not reparented, since StopClimb sets the parent back in both
  // cases.
  _containerParent = container.GetParent();
  if (moving) container.SetParent(&top, true);

  // The opposite of the wall's normal, flattened, faces the wall. Only the yaw is kept, so the
  // character stays upright; a vertical normal leaves no direction and the rotation is unchanged.
  const engine::Vector3 facing = engine::math::ProjectOnPlane(-wall.normal, engine::math::kUp);
  if (engine::math::SqrMagnitude(facing) > 1e-10f)
    host->SetRotation(
        engine::math::Euler({0, engine::math::EulerAngles(engine::math::LookRotation(facing)).y, 0}));
  // Rotation and wall position must be set before the next line: TransformPoint measures the row's
  // offset from the container as it now stands.
  host->SetPosition(wall.point, false);
  const engine::Vector3 placed = container.TransformPoint(row.GetRelativeCharacterPositionToClimbPoint());
  host->SetPosition(placed, false);

  GlideTarget target;
  // On a moving ledge the goal is kept in the ledge's frame, so it stays on the same spot while
  // the ledge travels.
  if (moving)
    target = {engine::Ref<engine::Transform>(&top), top.InverseTransformPoint(surfaceTop.point)};
  else
    target.point = surfaceTop.point;
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) {
    _playingClimbAnimation = row.GetClimbAnimation();
    _pendingGlide = target;
    _waitingForAnimation = true;
    monitor->PlayAnimation(row.GetClimbAnimation(), engine::Bind(this, [this, target, climb] {
                             _waitingForAnimation = false;
                             Glide(target, climb);
                           }));
  } else
    Glide(target, climb);
  PlaceAfterStep(placed, climb).Forget();
}

// Places the character again after a physics step, then announces the climb. A climb stopped
// within that step raises OnStopClimb without OnStartClimb.
engine::Task<> ClimbAbility::PlaceAfterStep(engine::Vector3 position, int climb) {
  co_await engine::FixedStep();
  if (!_isClimbing || climb != _climbNumber) co_return;
  if (AbilityController* host = GetAbilityController()) host->SetPosition(position, false);
  OnStartClimb.Invoke();
}

void ClimbAbility::OnAbilityUpdate() {
  // A climb whose animation was cut short on its layer still glides onto the top.
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  if (!_isClimbing || !_waitingForAnimation || !monitor ||
      monitor->IsAnimationPlaying(_playingClimbAnimation))
    return;
  // The flag and the callback are cleared before gliding, so the same climb does not start its
  // glide a second time.
  _waitingForAnimation = false;
  monitor->RemoveCallback(_playingClimbAnimation.LayerIndex);
  Glide(_pendingGlide, _climbNumber);
}

void ClimbAbility::Glide(GlideTarget target, int climb) {
  // The animation of a climb that was stopped meanwhile ends on nothing.
  if (!_isClimbing || climb != _climbNumber) return;
  engine::Transform& container = Container();
  const bool local = static_cast<bool>(target.frame);
  // Start and goal must be in one frame: StartClimb parented the container to the moving ledge, so
  // its local position and the stored point can be compared.
  const engine::Vector3 from = local ? container.GetLocalPosition() : container.GetPosition();
  // At 10 metres a second, 2 metres take 0.2 s. The lower bound keeps a speed of zero from
  // dividing by zero.
  const float duration = glm::length(target.point - from) / std::max(1e-3f, _tweenToClimbPointSpeed);
  engine::Tween glide = local ? engine::Tweens::MoveLocal(container, target.point, duration)
                              : engine::Tweens::Move(container, target.point, duration);
  glide.SetEase(engine::Ease::Linear)
      .SetId(_tweenToClimbPointID)
      .OnComplete(engine::Bind(this, &ClimbAbility::StopClimb));
}

// Undoes StartClimb; called again after the climb has ended, it returns at once. The glide calls
// it on completion.
void ClimbAbility::StopClimb() {
  AbilityController* host = GetAbilityController();
  if (!host || !_isClimbing) return;
  // The character goes back where it hung before the climb, not to the scene root.
  Container().SetParent(_containerParent.Get(), true);
  host->SetPosition(host->GetPosition(), true);
  host->DetectCollisions(true);
  SetGroundConstraint(*host, true);
  host->SetMovementMode(MovementMode::Walking, 0);
  // The platform settings return one fixed update later than the rest, in the form they had when
  // the ability woke.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, [this] {
      if (AbilityController* body = GetAbilityController()) _cachedImpartPlatform.ApplyTo(*body);
    }));
  // Cleared before the event, so listeners already see IsClimbing as false.
  _isClimbing = false;
  _waitingForAnimation = false;
  UnblockOtherAbilities();
  OnStopClimb.Invoke();
}

void ClimbAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (isActive || !_isClimbing) return;
  // The glide is killed first, or it would go on moving the container after the character has its
  // own movement back.
  if (engine::Tweens::IsTweening(_tweenToClimbPointID)) engine::Tweens::KillById(_tweenToClimbPointID);
  StopClimb();
}

}  // namespace characters
