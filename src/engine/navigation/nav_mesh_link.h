// NavMeshLink: an off-mesh connection between two points, for jumps, ladders and the like.
//
// The points are in the object's local space. Each end must lie within the surface's step height
// above or below the walkable mesh and within `width / 2` (at least a little more than the agent
// radius) of it horizontally, or the link joins nothing. A link is read when a surface bakes:
// changing it takes effect at the next bake. Agents report it while they cross it.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class NavMeshLink final : public Component {
 public:
  /// How an agent that crosses by itself moves along it: a jump arcs, a ladder climbs straight.
  enum class Kind { Jump = 0, Ladder = 1 };

  static void Describe(TypeBuilder<NavMeshLink>& type);

  void SetStartPoint(Vector3 point) { _startPoint = point; }
  Vector3 GetEndPoint() const { return _endPoint; }
  void SetEndPoint(Vector3 point) { _endPoint = point; }
  /// World-space ends.
  Vector3 GetWorldStart() const;
  Vector3 GetWorldEnd() const;
  bool IsBidirectional() const { return _bidirectional; }
  float GetWidth() const { return _width; }
  Kind GetKind() const { return _kind; }
  void SetKind(Kind kind) { _kind = kind; }
  /// Multiplies the link's length when paths are compared (1: as long as it is; at least 0.01).
  float GetCost() const { return _cost; }

 private:
  Vector3 _startPoint{0, 0, -2.5f};
  Vector3 _endPoint{0, 0, 2.5f};
  bool _bidirectional = true;
  float _width = 0;  // metres; 0 joins at a point
  Kind _kind = Kind::Jump;
  float _cost = 1;
};

}  // namespace engine
