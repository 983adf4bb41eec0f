/*
 * Decides when a climb may begin and which one it is. Each physics step passes cheap state checks
 * first, then CheckClimbPoints casts for a ledge top, tests its slope and the free space around
 * it, and picks a row by height. The chosen row and the hit go to StartClimb, which sets
 * `_isClimbing` and so stops further searches until the climb ends. The row choice relies on the
 * sorting done when the ability wakes.
 */
#include "characters/abilities/climb_ability.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/abilities/ability_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace characters {

// Only the marker is required. A row may lack an animation, in which case it still claims its
// range of heights but starts no climb.
void ClimbPointAnimation::Describe(engine::TypeBuilder<ClimbPointAnimation>& type) {
  // The marker's height is what picks the row: a row without one is refused.
  type.Field("_climbPoint", &ClimbPointAnimation::_climbPoint, engine::Required)
      .Note(
          "A marker whose height picks the row: a ledge top at or below it (and above the rows below) climbs "
          "with this row; required.")
      .Field("_climbAnimation", &ClimbPointAnimation::_climbAnimation)
      .Note(
          "The animation played for the climb; the glide onto the top follows its end. A row without one "
          "climbs nothing.")
      .Field("_relativeCharacterPositionToClimbPoint",
             &ClimbPointAnimation::_relativeCharacterPositionToClimbPoint)
      .Note(
          "Where the character is placed for the climb, in metres in the character container's frame from "
          "the point where it meets the wall.");
}

// Registers the settings, the two events and the operations that need no arguments. StartClimb is
// left out, as it takes a row and a hit; of the running climb's state only IsClimbing is exposed.
void ClimbAbility::Describe(engine::TypeBuilder<ClimbAbility>& type) {
  using C = ClimbAbility;
  type.Base<AbilityBase>()
      .Field("_climbPointAnimations", &C::_climbPointAnimations)
      .Note(
          "The climbs by ledge height, lowest first (sorted when the ability wakes): the first whose marker "
          "is at or above the ledge top is used.")
      .Field("_climbPointRaycaster", &C::_climbPointRaycaster)
      .Note("The cast that finds a ledge top to climb onto; its layers also find the wall below it.")
      .Field("_climbPointColliderChecker", &C::_climbPointColliderChecker)
      .Note("Which colliders the ledge cast may hit.")
      .Field("_tweenToClimbPointSpeed", &C::_tweenToClimbPointSpeed)
      .Note("How fast the character glides onto the ledge top after the climb animation, in metres a second.")
      .Field("_climbPointNormalMaxDeviation", &C::_climbPointNormalMaxDeviation)
      .Note("The steepest ledge top that can be climbed, in degrees from level.")
      .Field("_climbOnlyWhileInAir", &C::_climbOnlyWhileInAir)
      .Note("Climbs only while the character is off the ground.")
      .Field("_climbOnlyWhileMoveForward", &C::_climbOnlyWhileMoveForward)
      .Note(
          "Climbs only while the character moves forward (its movement along its container's forward at "
          "least 0.5).")
      .Field("_obstacleRaycaster", &C::_obstacleRaycaster)
      .Note(
          "The casts that check for room: above the ledge top for the character's height, and from the "
          "character to the ledge cast's origin.")
      .Field("_obstacleColliderChecker", &C::_obstacleColliderChecker)
      .Note("Which colliders count as obstacles that prevent a climb.")
      .Field("OnStartClimb", &C::OnStartClimb)
      .Note("Raised once the character has been placed for a climb, after the next physics step.")
      .Field("OnStopClimb", &C::OnStopClimb)
      .Note("Raised when a climb ends, on the ledge top or when it is stopped.")
      .Property("IsClimbing", &C::IsClimbing)
      .Note("Whether the character is climbing.")
      .Operation("CheckClimbPoints", &C::CheckClimbPoints)
      .Note(
          "Casts for a ledge top and starts a climb if it is level enough, has room above and before it, and "
          "a row fits its height.")
      .Operation("StopClimb", &C::StopClimb)
      .Note(
          "Ends a climb: gives the character back its parent, collisions, ground and walking mode, and "
          "unblocks other abilities.");
}

namespace {
// World height of the marker, read afresh on each call; a row without a marker counts as height 0.
float HeightOf(const ClimbPointAnimation& row) {
  return row._climbPoint ? row._climbPoint->GetPosition().y : 0;
}
}  // namespace

// Sorts the rows by marker height, so 3, 1, 2 becomes 1, 2, 3. This happens once: the order stays
// right as long as the markers keep their heights relative to each other, and rows added later
// must be put in place by whoever adds them.
void ClimbAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  // The instance ID makes the tween id this ability's own, so stopping its glide by id leaves
  // another character's glide alone.
  _tweenToClimbPointID = engine::StableHash(fmt::format("{0}_TweenToClimbPoint", GetInstanceID()));
  // Insertion keeps rows of one height in their order.
  for (size_t i = 1; i < _climbPointAnimations.size(); ++i)
    for (size_t j = i; j > 0 && HeightOf(_climbPointAnimations[j]) < HeightOf(_climbPointAnimations[j - 1]);
         --j)
      std::swap(_climbPointAnimations[j], _climbPointAnimations[j - 1]);
  // These are the settings StopClimb restores; a change made to them after waking is replaced at
  // the end of the next climb.
  if (AbilityController* host = GetAbilityController())
    _cachedImpartPlatform = ImpartPlatformSettings::Of(*host);
}

// Falls back on the controller's own transform when there is no separate container. It
// dereferences the controller unchecked, so a controller must exist before the call.
engine::Transform& ClimbAbility::Container() const {
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host->GetCharacterContainer();
  return container ? container->GetTransform() : host->GetTransform();
}

// Holds the conditions for an automatic climb. They are not repeated in CheckClimbPoints, so a
// direct call to that method skips them.
void ClimbAbility::OnAbilityFixedUpdate() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _isClimbing) return;
  if (_climbOnlyWhileInAir && host->IsGrounded()) return;
  // In the container's frame z is the forward part of the movement. At full input, moving 45
  // degrees off forward gives about 0.71 and passes, while 70 degrees gives about 0.34 and does
  // not.
  if (_climbOnlyWhileMoveForward &&
      Container().InverseTransformDirection(host->GetMovementDirection()).z < 0.5f)
    return;
  CheckClimbPoints();
}

// Reports whether an accepted collider lies on the segment. Origin, direction and maximum distance
// of `_obstacleRaycaster` are overwritten on each call, so values configured for them do not
// matter here; its other settings still apply.
bool ClimbAbility::ObstacleBetween(engine::Vector3 from, engine::Vector3 to) {
  const float length = glm::length(to - from);
  // Points this close give no usable direction, and dividing by the length would fail; the way
  // counts as free.
  if (length <= 1e-5f) return false;
  _obstacleRaycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.SetDirectionType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.GetOriginVector().SetValue(from);
  // A unit direction with the length as maximum distance ends the cast at the second point: from y
  // 1 to y 3 it is (0, 1, 0) over 2.
  _obstacleRaycaster.GetDirectionVector().SetValue((to - from) / length);
  _obstacleRaycaster.GetMaxDistance().SetValue(length);
  const int count = _obstacleRaycaster.Cast();
  const auto hits = _obstacleRaycaster.GetRaycastHits();
  // Cast's count bounds the loop, so only that many entries of the hit list are read. One accepted
  // hit is enough, whatever its distance.
  for (int i = 0; i < count; ++i) {
    const engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (collider && _obstacleColliderChecker.IsColliderPassed(*collider, &GetTransform())) return true;
  }
  return false;
}

// Every failed test returns without changing the character, so the search can simply run again on
// the next step.
void ClimbAbility::CheckClimbPoints() {
  AbilityController* host = GetAbilityController();
  engine::RaycastHit top;
  if (!host || !_climbPointRaycaster.CastAndGetNearestHit(top, _climbPointColliderChecker)) return;
  // The clamp keeps rounding from handing acos a value outside its domain.
  const float cosine =
      std::clamp(glm::dot(engine::math::Normalized(top.normal), engine::math::kUp), -1.0f, 1.0f);
  // With a limit of 45, a normal whose y is 0.8 is about 37 degrees from level and passes; one
  // with 0.6 is about 53 and fails. The small slack lets a slope exactly at the limit through.
  if (std::acos(cosine) * engine::math::kRadToDeg > _climbPointNormalMaxDeviation + 1e-4f) return;
  engine::CharacterMover* mover = host->GetCharacterMovement();
  // Without a capsule to measure, the room needed is taken as 2 metres.
  const float height = mover && mover->GetCapsule() ? mover->GetCapsule()->GetHeight() : 2;
  const engine::Vector3 normal = engine::math::Normalized(top.normal);
  // Lifted off the top a little, so the cast does not start inside it.
  if (ObstacleBetween(top.point + normal * 0.01f, top.point + normal * height)) return;
  const engine::Vector3 origin = _climbPointRaycaster.GetOrigin();
  const engine::Vector3 body = host->GetPosition();
  // Runs level at the height of the cast's origin, from above or below the body's position to that
  // origin. It catches a wall that the ledge cast would otherwise start behind.
  if (ObstacleBetween({body.x, origin.y, body.z}, origin)) return;
  // Rows are in rising order, so the first one not below the top is the closest fit: with markers
  // at 1, 2 and 3, a top at 1.5 takes the row at 2. A top above the last marker starts nothing.
  for (const ClimbPointAnimation& row : _climbPointAnimations) {
    if (HeightOf(row) < top.point.y) continue;
    if (!row.IsEmpty()) StartClimb(row, top);
    // The search ends at the first fitting row even if that row is empty; a taller row's animation
    // is not used in its place.
    return;
  }
}

}  // namespace characters
