// Ladder: a climbable line from a start point (bottom) to an end point (top), with the point
// where a climber stands after getting off at the top and a limit on simultaneous climbers.
//
// The three points are the scene's transforms; the start point is the frame climbers are
// attached to. The climber list refers to the climbers' hosts. With `_isLadderStatic` the
// direction is computed once at creation. Heights have a tolerance of 0.1 m at both ends.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace characters {

class AbilityController;

class Ladder final : public engine::Component {
 public:
  static constexpr float kBorderTolerance = 0.1f;
  static void Describe(engine::TypeBuilder<Ladder>& type);

  /// Climbers destroyed on the ladder no longer count.
  bool CanClimb() const;
  bool StartClimb(AbilityController* owner);
  bool StopClimb(AbilityController* owner);
  const std::vector<engine::Ref<AbilityController>>& GetClimbers() const { return _climbers; }

  engine::Transform* GetLadderParent() const { return _startPoint.Get(); }
  engine::Transform* GetClimbPoint() const { return _climbPoint.Get(); }
  engine::Transform* GetEndPoint() const { return _endPoint.Get(); }
  engine::Vector3 GetClosestPointOnLadder(engine::Vector3 origin) const;
  engine::Vector3 GetLocalClosestPointOnLadder(engine::Vector3 origin) const;
  engine::Vector3 GetClimbDirection() const;
  bool IsHigherThanStartPoint(engine::Vector3 position) const;
  bool IsLowerThanEndPoint(engine::Vector3 position) const;

  int _maxClimbers = 1;
  engine::Ref<engine::Transform> _startPoint;
  engine::Ref<engine::Transform> _endPoint;
  engine::Ref<engine::Transform> _climbPoint;
  bool _isLadderStatic = true;

 private:
  void OnAwake() override;
  engine::Vector3 Direction() const;

  std::vector<engine::Ref<AbilityController>> _climbers;
  engine::Vector3 _cachedLadderDirection{0};
};

}  // namespace characters
