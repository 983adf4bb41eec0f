// VisionCone: a cone of sight on a scene object. Every `ScanFrequencyInSeconds` of game time it
// finds the colliders within `VisionRadius` of its centre, keeps those inside `VisionAngle` that
// no obstacle hides and that pass `TargetColliderChecker`, lists them in `VisibleTargets` (in the
// order they became visible) and raises an event as each becomes visible or stops being visible.
// Each frame it can also build a flat fan that shows the cone cut short by obstacles.
//
// The cone owns its fan mesh (made at creation, destroyed with the cone) and hands it to
// `VisionMeshFilter`, which the scene owns. The visible targets are held through Ref: one that
// was destroyed leaves the list at the next scan, raising OnTargetInvisible with an empty Ref
// that listeners may only compare. The fan's rays turn about the world up axis, so the fan lies
// in the horizontal plane whatever the object's pitch. Derived cones may replace the steps.
#pragma once

#include <vector>

#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace core {

class VisionCone : public engine::Component {
 public:
  struct RaycastData {
    bool Hit = false;
    engine::Vector3 Point{0};
    float Distance = 0;
    float Angle = 0;  // degrees
  };
  struct MeshEdgePosition {
    MeshEdgePosition(engine::Vector3 pointA, engine::Vector3 pointB) : PointA(pointA), PointB(pointB) {}
    engine::Vector3 PointA, PointB;
  };

  static void Describe(engine::TypeBuilder<VisionCone>& type);

  /// The cone's centre: the object's position plus `Offset`.
  engine::Vector3 GetCenter() const;
  /// Turns `RelativeDirection` into the world axis and its Euler angles.
  virtual void UpdateDirectionAndAngles();
  engine::Mesh* GetVisionMesh() const;

  uint32_t ObstacleMask = 0;
  float VisionRadius = 5;                // metres
  float VisionAngle = 20;                // degrees, the whole opening
  engine::Vector3 RelativeDirection{0};  // the axis, in the object's space
  engine::Vector3 EulerAngles{0};        // degrees, from world forward to the axis
  engine::Vector3 Offset{0};             // world space, from the object's position
  bool ShouldScanForTargets = true;
  Raycaster TargetRaycaster;
  ColliderChecker TargetColliderChecker;
  float ScanFrequencyInSeconds = 1;
  std::vector<engine::Ref<engine::Collider>> VisibleTargets;
  bool ShouldDrawMesh = true;
  float MeshDensity = 0.2f;    // fan rays per degree of the opening
  int EdgePrecision = 3;       // bisection steps on an obstacle edge
  float EdgeThreshold = 0.5f;  // metres of jump between rays that mark an edge
  engine::Ref<engine::MeshRenderer> VisionMeshFilter;
  engine::Event<engine::Ref<engine::Collider>> OnTargetVisible;
  engine::Event<engine::Ref<engine::Collider>> OnTargetInvisible;

 protected:
  void OnAwake() override;
  void OnLateUpdate() override;
  void OnOnDestroy() override;
  virtual void ScanForTargets();
  virtual void DrawMesh();

 private:
  RaycastData RaycastAtAngle(float angle);
  MeshEdgePosition FindMeshEdgePosition(RaycastData minimum, RaycastData maximum);
  bool IsVisible(engine::Collider& collider, const std::vector<engine::Ref<engine::Collider>>& found);
  void UpdateMesh();

  engine::Ref<engine::Mesh> _visionMesh;
  engine::Vector3 _directionToTarget{0};
  float _distanceToTarget = 0;
  double _lastScanTimestamp = 0;
  engine::Vector3 _currentDirection{0};
  std::vector<engine::Vector3> _viewPoints;
  RaycastData _oldViewCast, _viewCast;
  std::vector<engine::Vector3> _vertices;
  std::vector<int> _triangles;
  std::vector<engine::Ref<engine::Collider>> _found;  // reused by every scan
  int _numberOfVerticesLastTime = 0;
};

}  // namespace core
