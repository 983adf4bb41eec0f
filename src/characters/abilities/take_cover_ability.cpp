/*
 * Moves a character between three states, out of cover, in cover and peeking, held in _inCover and
 * _isUncover. OnHandleInput() turns polled buttons into calls of the public Start and Stop
 * methods, which can also be called directly and check the state themselves. CanTakeCover() fills
 * _nearestCover, and the later steps read their points, animations and aim rules from it.
 * GlideTo() is the shared motion step for entering, peeking and returning, while StopCover() alone
 * gives movement, rotation and aim back.
 */
#include "characters/abilities/take_cover_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "characters/abilities/aim_ability.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/tweening/tweens.h"

namespace characters {

void TakeCoverAbility::Describe(engine::TypeBuilder<TakeCoverAbility>& type) {
  using T = TakeCoverAbility;
  type.Base<AbilityBase>()
      .Field("_coverType", &T::_coverType)
      .Note("How covers are found; only by the cover cast (CoverClass).")
      .Field("_coverClassRaycaster", &T::_coverClassRaycaster)
      .Note("The cast that finds a cover: the passing hit nearest its origin must carry a Cover.")
      .Field("_coverClassColliderChecker", &T::_coverClassColliderChecker)
      .Note("Which colliders the cover cast may take.")
      .Field("_coverMoveTweenSpeed", &T::_coverMoveTweenSpeed)
      .Note("How fast the character glides to a cover or peek point, in metres a second.")
      .Field("_coverRotateTweenSpeed", &T::_coverRotateTweenSpeed)
      .Note("How fast the character turns to a cover or peek point's rotation, in degrees a second.")
      .Field("_coverInputInfo", &T::_coverInputInfo)
      .Note("The button that takes cover, and leaves it when pressed again.")
      .Field("_stopCoverOnRelease", &T::_stopCoverOnRelease)
      .Note("Leaves cover when the cover button is released.")
      .Field("_stopCoverOnMovementDirectionBack", &T::_stopCoverOnMovementDirectionBack)
      .Note("Leaves cover when movement input points back, away from the character's facing.")
      .Field("_uncoverInputInfo", &T::_uncoverInputInfo)
      .Note("The button held to peek out of cover.")
      .Field("OnStartCover", &T::OnStartCover)
      .Note("Raised when the character takes cover.")
      .Field("OnStopCover", &T::OnStopCover)
      .Note("Raised when the character leaves cover.")
      .Field("OnStartUncover", &T::OnStartUncover)
      .Note("Raised when the character starts peeking out of cover.")
      .Field("OnStopUncover", &T::OnStopUncover)
      .Note("Raised when the character stops peeking and returns to cover.")
      .Property("InCover", &T::InCover)
      .Note("Whether the character is in cover.")
      .Property("IsUncover", &T::IsUncover)
      .Note("Whether the character is peeking out of cover.")
      .Operation("CanTakeCover", &T::CanTakeCover)
      .Note("Casts for a cover and keeps the nearest one found.")
      .Operation("StartCover", &T::StartCover)
      .Note(
          "Takes the nearest cover, if the ability is active and a cover is found: the character glides to "
          "it and its aim takes the cover's rules.")
      .Operation("StopCover", &T::StopCover)
      .Note("Leaves cover: the character moves and turns as before and its aim rules come back.")
      .Operation("StartUncover", &T::StartUncover)
      .Note("Starts peeking out of the cover, gliding to its peek point.")
      .Operation("StopUncover", &T::StopUncover)
      .Note("Stops peeking, gliding back to the cover point.");
}

void TakeCoverAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  // Built from the instance ID, so that killing tweens by this identifier stops this character's
  // glides and not those of another character in cover.
  _coverMoveTweenId = engine::StableHash(fmt::format("{0}_CoverMoveTween", GetInstanceID()));
  AbilityController* host = GetAbilityController();
  if (!host) return;
  _aimAbility = host->GetAbility<AimAbility>();
  // A missing AimAbility is only logged. Later uses test the reference, so cover still works and
  // just leaves aiming alone.
  if (!_aimAbility) engine::Log::Error("[TakeCoverAbility]: {} has no AimAbility", GetPath());
  // These modes are what StopCover() restores. They are taken once, here, so a mode set after this
  // point is not the one that comes back; the movement mode is the controller's default rather
  // than its current one.
  _cachedMovementMode = host->GetDefaultMovementMode();
  _cachedRotationMode = host->GetRotationMode();
}

void TakeCoverAbility::OnInitPlayerInput() {
  // Both buttons are polled each frame; nothing is subscribed.
  _coverInputInfo.EventType = engine::InputEventType::Update;
  _uncoverInputInfo.EventType = engine::InputEventType::Update;
}

// Falls back to the controller's own transform when the character has no separate container. The
// controller itself must exist; OnHandleInput() tests for it before asking IsMovingBack().
engine::Transform& TakeCoverAbility::Container() const {
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host->GetCharacterContainer();
  return container ? container->GetTransform() : host->GetTransform();
}

// The input is laid on the x/z plane and compared with the container's forward as it stands,
// without being rotated first. Facing +z, an input of (0, -1) gives -1 and counts as back, while
// (1, -0.1) gives -0.1 and does not; the margin lets slightly slanted sideways input pass. No
// input gives 0.
bool TakeCoverAbility::IsMovingBack() const {
  const engine::Vector2 input = GetAbilityController()->GetMovementInput();
  const engine::Vector3 forward = engine::math::Normalized(Container().GetForward());
  return glm::dot(engine::Vector3(input.x, 0, input.y), forward) < -0.2f;
}

void TakeCoverAbility::OnHandleInput() {
  AbilityController* host = GetAbilityController();
  // AI characters ignore the buttons, but the public methods remain open to whatever steers them.
  if (!host || host->IsAICharacter()) return;
  if (!_inCover) {
    if (IsButtonDown(*this, _coverInputInfo)) StartCover();
    // Returning here keeps the press that takes cover from also being read as the press that
    // leaves it.
    return;
  }
  if (IsButtonDown(*this, _coverInputInfo) ||
      (_stopCoverOnRelease && IsButtonReleased(*this, _coverInputInfo))) {
    StopCover();
    return;
  }
  // The held button is compared with the current state, so a glide starts only when the two
  // differ; restarting it on every call would keep killing the running tween and replaying the
  // animation.
  const bool peekHeld = IsButtonHeld(*this, _uncoverInputInfo);
  if (_isUncover && !peekHeld)
    StopUncover();
  else if (!_isUncover && peekHeld)
    StartUncover();
  if (_stopCoverOnMovementDirectionBack && IsMovingBack()) StopCover();
}

// More than a query: it replaces _nearestCover, which StartUncover() and StopUncover() rely on, so
// calling it while in cover can change or clear the cover they glide to.
bool TakeCoverAbility::CanTakeCover() {
  const int count = _coverClassRaycaster.Cast();
  std::span<engine::RaycastHit> hits = _coverClassRaycaster.GetRaycastHits();
  // Cleared before the first return, so a failed cast leaves no cover from an earlier search.
  _nearestCover = {};
  if (count <= 0) return false;
  // The first slot of the raycaster's own hit list takes the result, so the original first hit may
  // be overwritten. Testing that slot again below rejects it when no hit passed the checker.
  core::HelpersAndExtensions::GetNearestHitToClosestPoint(hits, _coverClassRaycaster.GetOrigin(), hits[0],
                                                          _coverClassColliderChecker, count);
  engine::Collider* collider = hits[0].collider;
  if (!collider || !_coverClassColliderChecker.IsColliderPassed(*collider, &GetTransform())) return false;
  // A passing collider that carries no cover is no cover.
  _nearestCover = collider->GetSceneObject().GetComponent<Cover>();
  return static_cast<bool>(_nearestCover);
}

// Starts a move and a turn under one identifier, so both are stopped together by the next glide or
// by StopCover(). A null point starts neither, but the character is still halted and the
// animation, if there is one, still plays.
void TakeCoverAbility::GlideTo(const engine::Transform* point, const core::AnimationInfo& animation) {
  AbilityController* host = GetAbilityController();
  // The old glide has to go before the new tweens are made: they carry the same identifier and
  // would be killed too if this came later.
  engine::Tweens::KillById(_coverMoveTweenId);
  host->SetMovementMode(MovementMode::None, 0);
  host->SetRotationMode(RotationMode::None);
  engine::Transform& container = Container();
  if (point) {
    // Speed-based tweens take their duration from the distance: 3 m at 1.5 m/s lasts 2 s, while a
    // 90 degree turn at 180 degrees a second lasts 0.5 s, so the two may end at different times.
    engine::Tweens::Move(container, point->GetPosition(), _coverMoveTweenSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(_coverMoveTweenId);
    // The getter and setter run after this function has returned, so they hold their own copy of
    // the reference instead of a local variable.
    engine::Ref<engine::Transform> moved(&container);
    engine::Tweens::To(
        &container, [moved] { return moved->GetRotation(); },
        [moved](engine::Quaternion q) { moved->SetRotation(q); }, point->GetRotation(),
        _coverRotateTweenSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(_coverMoveTweenId);
  }
  if (AnimationMonitor* monitor = host->GetAnimationMonitor(); monitor && animation.IsExist())
    monitor->PlayAnimation(animation);
}

void TakeCoverAbility::StartCover() {
  // The cast comes last in the condition, so a call made while in cover returns without disturbing
  // _nearestCover. Once it has succeeded, the cover pointer below is not null.
  if (!IsActive() || _inCover || !CanTakeCover()) return;
  Cover* cover = _nearestCover.Get();
  BlockOtherAbilities();
  _inCover = true;
  GlideTo(cover->GetCoverPoint(), cover->GetCoverAnimationInfo());
  if (AimAbility* aim = _aimAbility.Get()) {
    // The aim's own rule is read before the cover's replaces it; StopCover() has no other source
    // for it.
    _cachedCanTurnTowardsAim = aim->GetCanTurningTowardsAim();
    aim->SetCanTurningTowardsAim(cover->GetCanTurningTowardsAim());
    _cachedAimClampWeights.clear();
    for (const EquipmentSlotAim& row : aim->GetEquipmentAims()) {
      engine::AimIK* solver = row.AimIK.Get();
      // A row without a solver still stores a 0, which keeps each weight at the index of its row
      // for StopCover().
      _cachedAimClampWeights.push_back(solver ? solver->GetClampWeight() : 0);
      if (solver) solver->SetClampWeight(cover->GetAimClampWeight());
    }
  }
  OnStartCover.Invoke();
}

void TakeCoverAbility::StopCover() {
  if (!IsActive() || !_inCover) return;
  AbilityController* host = GetAbilityController();
  // The glide is stopped before movement is given back; otherwise a character leaving early would
  // still be pulled towards the cover point.
  engine::Tweens::KillById(_coverMoveTweenId);
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) monitor->ResetLocomotionAnimation();
  host->SetMovementMode(_cachedMovementMode, 0);
  host->SetRotationMode(_cachedRotationMode);
  if (AimAbility* aim = _aimAbility.Get()) {
    aim->SetCanTurningTowardsAim(_cachedCanTurnTowardsAim);
    const auto& rows = aim->GetEquipmentAims();
    // Bounded by both lists, since the number of aim rows may have changed since StartCover();
    // rows added later keep their own weight.
    for (size_t i = 0; i < rows.size() && i < _cachedAimClampWeights.size(); ++i)
      if (engine::AimIK* solver = rows[i].AimIK.Get()) solver->SetClampWeight(_cachedAimClampWeights[i]);
  }
  // Leaving while peeking clears both states at once and raises OnStopCover but not OnStopUncover.
  // The flags fall before the event, so listeners already see the character out of cover, though
  // other abilities are unblocked only after they have run.
  _inCover = _isUncover = false;
  OnStopCover.Invoke();
  UnblockOtherAbilities();
}

// Peeking needs the cover found by CanTakeCover(); without one the call does nothing and no event
// is raised.
void TakeCoverAbility::StartUncover() {
  Cover* cover = _nearestCover.Get();
  if (!IsActive() || !_inCover || _isUncover || !cover) return;
  _isUncover = true;
  GlideTo(cover->GetUncoverPoint(), cover->GetUncoverAnimationInfo());
  OnStartUncover.Invoke();
}

void TakeCoverAbility::StopUncover() {
  Cover* cover = _nearestCover.Get();
  if (!IsActive() || !_inCover || !_isUncover) return;
  // If the cover is gone there is nowhere to glide back to, but the peek still ends and its event
  // is still raised, so the state does not stick.
  if (cover) GlideTo(cover->GetCoverPoint(), cover->GetCoverAnimationInfo());
  _isUncover = false;
  OnStopUncover.Invoke();
}

}  // namespace characters
