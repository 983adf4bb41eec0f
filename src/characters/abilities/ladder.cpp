/*
 * Keeps the list of characters on a ladder and answers where a position lies along it. A climber
 * takes a place with StartClimb and gives it back with StopClimb. The position queries read the
 * start and end transforms at each call and need them set; only Direction copes with a missing
 * point.
 */
#include "characters/abilities/ladder.h"

#include <algorithm>

#include "characters/abilities/ability_controller.h"
#include "core/values/math_helpers.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"

namespace characters {

void Ladder::Describe(engine::TypeBuilder<Ladder>& type) {
  type.Base<engine::Component>()
      .Field("_maxClimbers", &Ladder::_maxClimbers)
      .Note("How many characters may be on the ladder at once; 0 lets none climb.")
      .Field("_startPoint", &Ladder::_startPoint, engine::Required)
      .Note("The bottom of the ladder, whose frame also measures where a climber is on it; required.")
      .Field("_endPoint", &Ladder::_endPoint, engine::Required)
      .Note("The top of the ladder; required.")
      .Field("_climbPoint", &Ladder::_climbPoint)
      .Note("Where a character that climbs off the top ends up; empty uses the top.")
      .Field("_isLadderStatic", &Ladder::_isLadderStatic)
      .Note(
          "Takes the climb direction once when the ladder wakes; off measures it again each time, for a "
          "moving ladder.")
      .Property("Climbers", &Ladder::GetClimbers)
      .Note("The characters on the ladder.");
}

void Ladder::OnAwake() {
  _cachedLadderDirection = Direction();
}

// A missing point gives the zero vector, which stands for no climb direction.
engine::Vector3 Ladder::Direction() const {
  if (!_startPoint || !_endPoint) return engine::Vector3(0);
  return engine::math::Normalized(_endPoint->GetPosition() - _startPoint->GetPosition());
}

// Being const, it only counts the references that still hold; StartClimb removes the dead ones.
// With _maxClimbers 1, an empty ladder gives 0 < 1 and accepts, and one climber gives 1 < 1 and
// refuses.
bool Ladder::CanClimb() const {
  const auto present =
      std::count_if(_climbers.begin(), _climbers.end(), [](const auto& c) { return bool(c); });
  return present < _maxClimbers;
}

// The list is not searched for the owner, so pair each success with one StopClimb.
bool Ladder::StartClimb(AbilityController* owner) {
  std::erase_if(_climbers, [](const auto& climber) { return !climber; });
  if (!owner || !CanClimb()) return false;
  _climbers.emplace_back(owner);
  return true;
}

bool Ladder::StopClimb(AbilityController* owner) {
  auto found = std::find(_climbers.begin(), _climbers.end(), engine::Ref<AbilityController>(owner));
  if (found == _climbers.end()) return false;
  _climbers.erase(found);
  return true;
}

engine::Vector3 Ladder::GetClosestPointOnLadder(engine::Vector3 origin) const {
  return core::MathHelpers::FindNearestPointOnFiniteLine(_startPoint->GetPosition(), _endPoint->GetPosition(),
                                                         origin);
}

// The result is in the start point's frame, ready for a transform parented to GetLadderParent.
engine::Vector3 Ladder::GetLocalClosestPointOnLadder(engine::Vector3 origin) const {
  return _startPoint->InverseTransformPoint(GetClosestPointOnLadder(origin));
}

engine::Vector3 Ladder::GetClimbDirection() const {
  return _isLadderStatic ? _cachedLadderDirection : Direction();
}

// Measured on the start point's local y axis: 0.3 passes, 0.05 is within the tolerance and does
// not.
bool Ladder::IsHigherThanStartPoint(engine::Vector3 position) const {
  return _startPoint->InverseTransformPoint(position).y - kBorderTolerance >= 0;
}

// The mirror case at the top: a local y of -0.3 passes and -0.05 does not.
bool Ladder::IsLowerThanEndPoint(engine::Vector3 position) const {
  return _endPoint->InverseTransformPoint(position).y + kBorderTolerance <= 0;
}

}  // namespace characters
