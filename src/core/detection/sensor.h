// Sensor: a forward probe that tells whether something lies in front of its object, and how far.
//
// The probe starts at `cachedTransform`'s position (the own transform unless set) and points
// along its forward axis; every shape ignores trigger colliders and hits only `hitMask`. Scan
// probes once and keeps the result in `Hit`, the hit in `info` and, for the full box, every hit in
// `hits`. The hits point at colliders owned by the scene: read them right after the scan.
// DistanceFromStart throws std::logic_error when the last scan hit nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace core {

class Sensor final : public engine::Component {
 public:
  enum class Type {
    LineCast = 0,
    BoxCast = 1,
    SphereCast = 2,
    CheckBox = 3,
    CurvedCast = 4,
    FullBoxCast = 5
  };

  static void Describe(engine::TypeBuilder<Sensor>& type);

  /// Probes once; sets and returns `Hit`.
  bool Scan();
  /// (maxDistance - distance to the hit) / maxDistance; 0 without a hit.
  float Percent() const;
  /// Metres from the object's position to the hit point.
  float DistanceFromStart() const;
  bool GetHit() const { return Hit; }

  uint32_t hitMask = 0;
  Type raycastType = Type::LineCast;
  float maxDistance = 1;    // metres
  float raycastRadius = 1;  // sphere radius; box width and height without the thin size
  engine::Ref<engine::Transform> cachedTransform;
  int resolution = 5;          // segments of the curved probe
  float arcAngle = 4.712389f;  // radians, the whole curved probe
  float radius = 0.5f;         // metres, of the curved probe
  bool customThinDimension = false;
  engine::Vector2 thinDimension{0, 0};  // box width (x) and height (y)
  int boxSlices = 12;                   // the box probes are maxDistance / boxSlices deep
  engine::RaycastHit info;
  std::vector<engine::RaycastHit> hits;  // the last full box probe, nearest first

 private:
  void OnAwake() override;
  engine::Transform& Origin() const;
  bool LineCast(engine::Vector3 from, engine::Vector3 to);
  bool BoxCast(engine::Vector2 size);
  bool CheckBox();
  bool CurvedCast();
  bool FullBoxCast();
  engine::Vector2 BoxSize() const;

  bool Hit = false;
};

}  // namespace core
