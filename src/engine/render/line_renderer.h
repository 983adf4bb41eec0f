// LineRenderer and TrailRenderer: flat ribbons that turn to face the camera. The object owns
// them; the renderer lists them while enabled.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

/// A ribbon through a list of points.
class LineRenderer : public Component {
 public:
  static void Describe(TypeBuilder<LineRenderer>& type);

  /// The points: in world space, or in the object's space without `_useWorldSpace`.
  const std::vector<Vector3>& GetPositions() const { return _positions; }
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  void SetPosition(int index, Vector3 position);  // ignores an index out of range
  int GetPositionCount() const { return static_cast<int>(_positions.size()); }
  /// Grows with copies of the last point (or the origin), or drops points from the end.
  void SetPositionCount(int count);
  /// The points in world space.
  std::vector<Vector3> GetWorldPositions() const;
  bool GetUseWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool on) { _useWorldSpace = on; }

  float startWidth = 0.1f;  // metres
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool loop = false;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  std::vector<Vector3> _positions;
  bool _useWorldSpace = true;
};

/// A ribbon that follows its object and fades behind it over `time` seconds of game time.
class TrailRenderer : public Component {
 public:
  static void Describe(TypeBuilder<TrailRenderer>& type);

  struct Point {
    Vector3 position;
    double time;
  };
  /// Forgets the trail (after a teleport).
  void Clear() { _points.clear(); }
  /// Adds the object's position when it moved far enough and drops points older than `time`.
  void Record(double now);
  const std::vector<Point>& GetPoints() const { return _points; }

  float time = 0.5f;         // seconds a point lives
  float startWidth = 0.25f;  // metres, at the object
  float endWidth = 0;        // at the tail
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;  // metres between recorded points
  bool emitting = true;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  std::vector<Point> _points;
};

}  // namespace engine
