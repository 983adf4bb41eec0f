/*
 * Each late update turns the look direction into world space, then may scan for targets, then may
 * rebuild the fan mesh, and the last two steps rely on the first. A scan gathers candidates with
 * one sphere cast, filters them by angle, obstacles and checker, and compares the result with the
 * previous list to raise events. The fan casts its own rays against the obstacle mask and ignores
 * the targets. Both take the cone's centre from the same method, and their scratch buffers are
 * members that are refilled on each use.
 */
#include "core/detection/vision_cone.h"

#include <algorithm>
#include <cmath>

#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace core {

namespace {
bool Contains(const std::vector<engine::Ref<engine::Collider>>& list,
              const engine::Ref<engine::Collider>& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}
// Degrees between two directions; 0 when either is zero.
float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
  if (engine::math::SqrMagnitude(a) == 0 || engine::math::SqrMagnitude(b) == 0) return 0;
  float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
  // Rounding can leave the dot product of two equal directions slightly above 1, where acos gives
  // NaN, hence the clamp. The zero check above keeps normalize from dividing by zero.
  return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * engine::math::kRadToDeg;
}
}  // namespace

void VisionCone::Describe(engine::TypeBuilder<VisionCone>& type) {
  type.Base<engine::Component>()
      .Field("ObstacleMask", &VisionCone::ObstacleMask)
      .Note("The layers that block sight, one bit a layer; 0: nothing blocks it.")
      .Field("VisionRadius", &VisionCone::VisionRadius)
      .Note("How far the cone sees, in metres.")
      .Field("VisionAngle", &VisionCone::VisionAngle)
      .Note(
          "The cone's full width, in degrees; a target is seen within half of it either side of the "
          "direction.")
      .Field("RelativeDirection", &VisionCone::RelativeDirection)
      .Note("The direction the cone looks, in the object's space.")
      .Field("EulerAngles", &VisionCone::EulerAngles)
      .Note(
          "The rotation, in degrees, from world forward to the look direction; worked out every frame, so "
          "what data sets is replaced.")
      .Field("Offset", &VisionCone::Offset)
      .Note("The cone's centre from the object's position, in metres, in world space.")
      .Field("ShouldScanForTargets", &VisionCone::ShouldScanForTargets)
      .Note("Looks for targets every `ScanFrequencyInSeconds`.")
      .Field("TargetRaycaster", &VisionCone::TargetRaycaster)
      .Note(
          "The sphere cast that gathers targets; its shape, origin, direction and reach are set by each "
          "scan.")
      .Field("TargetColliderChecker", &VisionCone::TargetColliderChecker)
      .Note("The filter a collider in sight must pass to be a target.")
      .Field("ScanFrequencyInSeconds", &VisionCone::ScanFrequencyInSeconds)
      .Note("The time between scans, in seconds; 0 scans every frame.")
      .Field("ShouldDrawMesh", &VisionCone::ShouldDrawMesh)
      .Note("Builds a flat mesh of what the cone sees each frame and gives it to `VisionMeshFilter`.")
      .Field("MeshDensity", &VisionCone::MeshDensity)
      .Note("Rays cast a degree of the cone to build the mesh; at least one step is cast.")
      .Field("EdgePrecision", &VisionCone::EdgePrecision)
      .Note("How many halvings find the edge of an obstacle between two rays; 0 finds none.")
      .Field("EdgeThreshold", &VisionCone::EdgeThreshold)
      .Note("How much, in metres, two rays' distances may differ before an edge is looked for between them.")
      .Field("VisionMeshFilter", &VisionCone::VisionMeshFilter)
      .Note("The mesh filter that shows the cone's mesh.")
      .Field("OnTargetVisible", &VisionCone::OnTargetVisible)
      .Note("Raised with each collider that comes into sight.")
      .Field("OnTargetInvisible", &VisionCone::OnTargetInvisible)
      .Note("Raised with each collider that goes out of sight.")
      .Property("Center", &VisionCone::GetCenter)
      .Note("The cone's centre in world space: the object's position plus `Offset`; read-only.");
}

engine::Vector3 VisionCone::GetCenter() const {
  return GetTransform().GetPosition() + Offset;
}

engine::Mesh* VisionCone::GetVisionMesh() const {
  return _visionMesh.Get();
}

// The mesh is made even when drawing is off, so drawing can be switched on later. The filter
// receives it only here, and only if both settings are present by then.
void VisionCone::OnAwake() {
  _visionMesh = GetWorld().Adopt(std::make_unique<engine::Mesh>(), &engine::TypeOf<engine::Mesh>());
  _visionMesh->SetName(GetSceneObject().GetName() + " vision");
  if (ShouldDrawMesh && VisionMeshFilter) {
    VisionMeshFilter->SetShape(engine::PrimitiveShape::Custom);
    VisionMeshFilter->SetMesh(_visionMesh.Get());
  }
}

void VisionCone::OnOnDestroy() {
  if (_visionMesh) GetWorld().Destroy(_visionMesh.Get());
}

void VisionCone::OnLateUpdate() {
  UpdateDirectionAndAngles();
  // The timestamp starts at 0, so with a period of 1 the first scan waits until game time passes 1
  // second. The comparison is strict: with a period of 0 a scan still needs the clock to have
  // moved since the last one.
  if (ShouldScanForTargets && GetWorld().Time().time - _lastScanTimestamp > ScanFrequencyInSeconds)
    ScanForTargets();
  DrawMesh();
}

void VisionCone::UpdateDirectionAndAngles() {
  _currentDirection = GetTransform().TransformDirection(RelativeDirection);
  // A zero axis has no rotation from forward, so the angles become zero and the fan centres on
  // world forward. AngleBetween also gives 0 for such an axis, so any positive VisionAngle then
  // accepts targets all around.
  EulerAngles = engine::math::SqrMagnitude(_currentDirection) == 0
                    ? engine::Vector3(0)
                    : engine::math::EulerAngles(
                          engine::math::FromToRotation(engine::math::kForward, _currentDirection));
}

void VisionCone::ScanForTargets() {
  _lastScanTimestamp = GetWorld().Time().time;
  engine::Vector3 center = GetCenter();
  TargetRaycaster.SetCastType(Raycaster::CastTypes::SphereCast);
  TargetRaycaster.GetRadius().SetValue(VisionRadius);
  TargetRaycaster.SetOriginType(Raycaster::PositionTypes::Vector3);
  TargetRaycaster.GetOriginVector().SetValue(center);
  TargetRaycaster.SetDirectionType(Raycaster::PositionTypes::Vector3);
  // The sphere already spans the full radius and the sweep is just 0.1 long, so the direction
  // hardly matters; it only has to be a unit vector.
  TargetRaycaster.GetDirectionVector().SetValue(engine::math::Normalized(engine::Vector3(1)));
  TargetRaycaster.GetMaxDistance().SetValue(0.1f);
  int count = TargetRaycaster.Cast();

  _found.clear();
  std::span<engine::RaycastHit> hits = TargetRaycaster.GetRaycastHits();
  for (int i = 0; i < count; ++i)
    if (engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
        collider && IsVisible(*collider, _found))
      _found.emplace_back(collider);

  // Losses are announced before gains. The index stays put after an erase because the next element
  // slides into its place.
  for (size_t i = 0; i < VisibleTargets.size();) {
    if (Contains(_found, VisibleTargets[i])) {
      ++i;
      continue;
    }
    // Copied before the erase, which destroys the element. The list is updated before the event,
    // so a listener that reads VisibleTargets no longer finds this one.
    engine::Ref<engine::Collider> gone = VisibleTargets[i];
    VisibleTargets.erase(VisibleTargets.begin() + static_cast<std::ptrdiff_t>(i));
    OnTargetInvisible.Invoke(gone);
  }
  for (const engine::Ref<engine::Collider>& seen : _found) {
    if (Contains(VisibleTargets, seen)) continue;
    VisibleTargets.push_back(seen);
    OnTargetVisible.Invoke(seen);
  }
}

// Tests the angle, then obstacles, then duplicates, then the filter. It checks no distance against
// VisionRadius: reach comes from the sphere cast alone, so a large collider may count although its
// position lies beyond the radius.
bool VisionCone::IsVisible(engine::Collider& collider,
                           const std::vector<engine::Ref<engine::Collider>>& found) {
  engine::Vector3 center = GetCenter();
  engine::Vector3 toTarget = collider.GetTransform().GetPosition() - center;
  _directionToTarget = engine::math::Normalized(toTarget);
  // The angle is measured in three dimensions, so height counts, unlike in the flat fan. With a
  // VisionAngle of 20, a target 9 degrees off the axis passes and one at exactly 10 does not; an
  // angle of 0 sees nothing.
  if (!(AngleBetween(_directionToTarget, _currentDirection) < VisionAngle / 2)) return false;
  _distanceToTarget = std::sqrt(engine::math::SqrMagnitude(toTarget));
  engine::RaycastHit blocker;
  // A target at the centre itself has no way to be hidden.
  if (_distanceToTarget > engine::math::kNormalizeEpsilon &&
      engine::Physics::Raycast(center, _directionToTarget, blocker, _distanceToTarget, ObstacleMask))
    return false;
  // Keeps a collider that the cast reports more than once from being listed twice; `found` is the
  // list the running scan is filling.
  if (Contains(found, engine::Ref<engine::Collider>(&collider))) return false;
  return TargetColliderChecker.IsColliderPassed(collider, &GetTransform());
}

// Angle 0 points along world +z and 90 along +x, matching the yaw in EulerAngles. A miss returns
// the point at full radius, so the rim is still closed there.
VisionCone::RaycastData VisionCone::RaycastAtAngle(float angle) {
  float radians = angle * engine::math::kDegToRad;
  engine::Vector3 direction(std::sin(radians), 0, std::cos(radians));
  engine::Vector3 center = GetCenter();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(center, direction, hit, VisionRadius, ObstacleMask))
    return {true, hit.point, hit.distance, angle};
  return {false, center + direction * VisionRadius, VisionRadius, angle};
}

// Bisects the gap between two rays that disagree, returning the points on either side of the edge.
// Rays at 0 and 5 degrees with three halvings end 0.625 degrees apart. With EdgePrecision 0 both
// points come back unchanged.
VisionCone::MeshEdgePosition VisionCone::FindMeshEdgePosition(RaycastData minimum, RaycastData maximum) {
  float minAngle = minimum.Angle, maxAngle = maximum.Angle;
  engine::Vector3 minPoint = minimum.Point, maxPoint = maximum.Point;
  for (int i = 0; i < EdgePrecision; ++i) {
    float angle = (minAngle + maxAngle) / 2;
    RaycastData middle = RaycastAtAngle(angle);
    // Compares with the original first ray, not the last midpoint, so small differences cannot add
    // up and drift past the threshold.
    if (middle.Hit == minimum.Hit && std::abs(minimum.Distance - middle.Distance) <= EdgeThreshold) {
      minAngle = angle;
      minPoint = middle.Point;
    } else {
      maxAngle = angle;
      maxPoint = middle.Point;
    }
  }
  return {minPoint, maxPoint};
}

void VisionCone::DrawMesh() {
  if (!ShouldDrawMesh) return;
  // A fan needs at least one step, however low the density.
  int steps =
      std::max(1, engine::math::SaturatingCast<int>(engine::math::RoundHalfEven(MeshDensity * VisionAngle)));
  // MeshDensity 0.2 and VisionAngle 20 give 4 steps of 5 degrees, hence 5 rays from 10 degrees
  // left of the yaw to 10 degrees right.
  float stepAngle = VisionAngle / static_cast<float>(steps);
  _viewPoints.clear();
  for (int i = 0; i <= steps; ++i) {
    _viewCast = RaycastAtAngle(stepAngle * static_cast<float>(i) + EulerAngles.y - VisionAngle / 2);
    bool edge = _oldViewCast.Hit != _viewCast.Hit ||
                (_oldViewCast.Hit && _viewCast.Hit &&
                 std::abs(_oldViewCast.Distance - _viewCast.Distance) > EdgeThreshold);
    // The first ray has no neighbour: at that point the old cast is left over from the previous
    // frame. Edge points go in before the current ray's point, which keeps the rim in angular
    // order for the triangles.
    if (i > 0 && edge) {
      MeshEdgePosition found = FindMeshEdgePosition(_oldViewCast, _viewCast);
      for (engine::Vector3 point : {found.PointA, found.PointB})
        if (engine::math::SqrMagnitude(point) >= 1e-10f) _viewPoints.push_back(point);
    }
    _viewPoints.push_back(_viewCast.Point);
    _oldViewCast = _viewCast;
  }
  UpdateMesh();
}

void VisionCone::UpdateMesh() {
  int count = static_cast<int>(_viewPoints.size());
  // The sizes depend only on the point count, and the contents are overwritten below, so an
  // unchanged count reuses the buffers. Five rim points need 6 vertices and 12 indices.
  if (count + 1 != _numberOfVerticesLastTime) {
    _vertices.resize(static_cast<size_t>(count + 1));
    _triangles.resize(static_cast<size_t>(3 * std::max(0, count - 1)));
  }
  engine::Transform& transform = GetTransform();
  // The apex is the cone's centre in the object's space, like the rim points.
  _vertices[0] = transform.InverseTransformPoint(GetCenter());
  for (int j = 0; j < count; ++j)
    _vertices[static_cast<size_t>(j + 1)] =
        transform.InverseTransformPoint(_viewPoints[static_cast<size_t>(j)]);
  // Each triangle joins the apex to two neighbouring rim points: with five points, from 0, 1, 2 up
  // to 0, 4, 5.
  for (int j = 0; j < count - 1; ++j) {
    _triangles[static_cast<size_t>(3 * j)] = 0;
    _triangles[static_cast<size_t>(3 * j + 1)] = j + 1;
    _triangles[static_cast<size_t>(3 * j + 2)] = j + 2;
  }
  if (_visionMesh) {
    // Emptying the mesh first keeps old indices from pointing past a shorter vertex list. Normals
    // come last because they derive from both arrays.
    _visionMesh->Clear();
    _visionMesh->SetVertices(_vertices);
    _visionMesh->SetTriangles(_triangles);
    _visionMesh->RecalculateNormals();
  }
  _numberOfVerticesLastTime = count + 1;
}

}  // namespace core
