/*
 * Turns the configured origin, direction, shape and filters into one physics query and keeps the
 * hits in a shared buffer. Cast reads the settings into a Query, sizes the buffer and passes both
 * to RunQuery, which picks the physics call by cast type; Trace then logs the same values if
 * asked. The getters resolve transforms at the moment of the call, so moving one changes the next
 * cast. CastAndGetNearestHit adds a filtering pass that leaves its choice in slot 0, where the
 * laser reads it. DrawCast draws from the settings without running a query.
 */
#include "core/detection/raycaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace core {

namespace {

using engine::Vector3;

// Point i of n spread evenly over the unit sphere, bottom to top, by the golden angle; made on
// the spot so that a bundle of rays needs no array.
Vector3 PointOnSphere(int i, int n) {
  // The height range from -1 to 1 is cut into n equal bands and each point sits mid-band: n = 4
  // gives an offset of 0.5 and heights -0.75, -0.25, 0.25 and 0.75. n must be above 0, which the
  // callers' loops ensure.
  float offset = 2.0f / static_cast<float>(n);
  float y = static_cast<float>(i) * offset - 1 + offset / 2;
  // The radius of the circle at that height; the max keeps a rounding error just below zero from
  // turning the square root into NaN.
  float r = std::sqrt(std::max(0.0f, 1 - y * y));
  float phi = static_cast<float>(i) * 2.3999631f;
  return {std::cos(phi) * r, y, std::sin(phi) * r};
}

// Any unit vector at right angles to `v`.
Vector3 Perpendicular(Vector3 v) {
  Vector3 side = glm::cross(v, engine::math::kUp);
  // A vector parallel to up has a zero cross product with it, so the X axis stands in. `v` itself
  // must not be zero, or both products vanish; Arrow and Capsule test for that before calling.
  if (glm::dot(side, side) < 1e-10f) side = glm::cross(v, Vector3(1, 0, 0));
  return engine::math::Normalized(side);
}

void Arrow(Vector3 from, Vector3 to, engine::Color color, float duration) {
  engine::DebugDraw::Line(from, to, color, duration);
  Vector3 along = to - from;
  // A shaft with almost no length has no direction to build a head from, so only the line is
  // drawn.
  if (glm::dot(along, along) < 1e-10f) return;
  // The head scales with the shaft: a 5 m arrow gets two strokes that reach 1 m back and 0.5 m to
  // either side.
  Vector3 side = Perpendicular(along) * glm::length(along) * 0.1f;
  engine::DebugDraw::Line(to, to - along * 0.2f + side, color, duration);
  engine::DebugDraw::Line(to, to - along * 0.2f - side, color, duration);
}

void Capsule(Vector3 a, Vector3 b, float radius, engine::Color color, float duration) {
  engine::DebugDraw::Sphere(a, radius, color, duration);
  engine::DebugDraw::Sphere(b, radius, color, duration);
  Vector3 axis = b - a;
  // When both ends coincide there is no axis to be perpendicular to, so the fixed X and Z axes are
  // used. Otherwise `side` and `other` are at right angles to the axis and to each other.
  Vector3 side = glm::dot(axis, axis) < 1e-10f ? Vector3(1, 0, 0) : Perpendicular(axis);
  Vector3 other =
      glm::dot(axis, axis) < 1e-10f ? Vector3(0, 0, 1) : engine::math::Normalized(glm::cross(axis, side));
  // Four lines along the hull, a quarter turn apart, join the two spheres.
  for (Vector3 offset : {side, -side, other, -other})
    engine::DebugDraw::Line(a + offset * radius, b + offset * radius, color, duration);
}

}  // namespace

void Raycaster::Describe(engine::TypeBuilder<Raycaster>& type) {
  type.Field("_castType", &Raycaster::_castType)
      .Note(
          "The query: a ray, a sphere, capsule or box sweep, or a bundle of rays out from the origin toward "
          "points on a sphere.")
      .Field("_raycastHitsCache", &Raycaster::_raycastHitsCache)
      .Note("How many hits a cast can report, and the number of rays in a bundle; 0 or less reports none.")
      .Field("_queryTriggerInteraction", &Raycaster::_queryTriggerInteraction)
      .Note(
          "Whether trigger colliders are hit, or the physics settings decide (capsule sweeps always use "
          "those).")
      .Field("_originType", &Raycaster::_originType)
      .Note("Whether the origin is `_originVector` or `_originTransform`'s position.")
      .Field("_originVector", &Raycaster::_originVector)
      .Note(
          "The origin, in metres: in world space, or in `_originTransformLocalSpace`'s space with "
          "`_originInLocalSpace`.")
      .Field("_originInLocalSpace", &Raycaster::_originInLocalSpace)
      .Note("Reads `_originVector` in the space of `_originTransformLocalSpace`.")
      .Field("_originTransformLocalSpace", &Raycaster::_originTransformLocalSpace)
      .Note(
          "The transform whose space `_originVector` is given in; also turns a fixed direction given in the "
          "origin's space.")
      .Field("_originTransform", &Raycaster::_originTransform)
      .Note("The transform whose position is the origin, for the Transform kind.")
      .Field("_directionType", &Raycaster::_directionType)
      .Note("Whether the direction is `_directionVector` or `_directionTransform`'s forward.")
      .Field("_directionVector", &Raycaster::_directionVector)
      .Note("The cast's direction, in world space unless `_directionInOriginTransformSpace`.")
      .Field("_directionInOriginTransformSpace", &Raycaster::_directionInOriginTransformSpace)
      .Note(
          "Reads `_directionVector` in the space of the origin's transform (or of "
          "`_originTransformLocalSpace`).")
      .Field("_directionTransform", &Raycaster::_directionTransform)
      .Note("The transform whose forward is the direction, for the Transform kind.")
      .Field("_maxDistance", &Raycaster::_maxDistance)
      .Note("How far the cast reaches, in metres.")
      .Field("_layerMask", &Raycaster::_layerMask)
      .Note("The layers the cast hits, one bit a layer; 0 hits nothing.")
      .Field("_radius", &Raycaster::_radius)
      .Note("The sphere's or capsule's radius, in metres; for a bundle, the rays' length is half of it.")
      .Field("_capsuleCastPoint2Type", &Raycaster::_capsuleCastPoint2Type)
      .Note(
          "Whether the capsule's second end is `_capsuleCastPoint2Vector` or `_capsuleCastPoint2Transform`'s "
          "position (the first end is the origin).")
      .Field("_capsuleCastPoint2Vector", &Raycaster::_capsuleCastPoint2Vector)
      .Note("The capsule's second end, in metres, in world space or from the origin.")
      .Field("_capsuleCastPoint2RelativeToOrigin", &Raycaster::_capsuleCastPoint2RelativeToOrigin)
      .Note("Reads `_capsuleCastPoint2Vector` as an offset from the origin.")
      .Field("_capsuleCastPoint2Transform", &Raycaster::_capsuleCastPoint2Transform)
      .Note("The transform whose position is the capsule's second end, for the Transform kind.")
      .Field("_boxCastHalfExtentsType", &Raycaster::_boxCastHalfExtentsType)
      .Note(
          "Whether the box's size comes from `_boxCastHalfExtentsVector` or from "
          "`_boxCastHalfExtentsBoxCollider`.")
      .Field("_boxCastOrientationTransform", &Raycaster::_boxCastOrientationTransform)
      .Note(
          "The transform whose rotation turns the box (with a fixed size), and whose space places the box "
          "inside its collider.")
      .Field("_boxCastHalfExtentsVector", &Raycaster::_boxCastHalfExtentsVector)
      .Note("The box's full size, in metres, for the Vector3 kind: half of it is swept.")
      .Field("_boxCastHalfExtentsBoxCollider", &Raycaster::_boxCastHalfExtentsBoxCollider)
      .Note("The box collider whose scaled size and rotation give the box, for the BoxCollider kind.")
      .Field("_castInsideBoxColliderBounds", &Raycaster::_castInsideBoxColliderBounds)
      .Note(
          "With a box collider, tests the box where the collider stands, along nothing, instead of sweeping "
          "it from the origin.")
      .Field("_showRaycastInfo", &Raycaster::_showRaycastInfo)
      .Note("Logs each cast and its hits.")
      .Field("_isDebugging", &Raycaster::_isDebugging)
      .Note("Read by nothing; kept so that data that sets it still loads.");
}

// The transform that the chosen kind reads must be set: `_originTransform` for the Transform kind,
// `_originTransformLocalSpace` for a vector given in local space.
Vector3 Raycaster::GetOrigin() {
  switch (_originType) {
    case PositionTypes::Transform:
      return _originTransform->GetPosition();
    case PositionTypes::Vector3: {
      Vector3 origin = GetOriginVector().GetValue();
      return _originInLocalSpace ? _originTransformLocalSpace->TransformPoint(origin) : origin;
    }
  }
  return Vector3(0);
}

Vector3 Raycaster::GetDirection() {
  switch (_directionType) {
    case PositionTypes::Transform:
      // This kind gives a unit vector, whereas a fixed vector below is not normalised: (0, 0, 2)
      // in world space comes back as it is. Laser::Refresh normalises the result before scaling it
      // by a distance.
      return engine::math::Normalized(_directionTransform->GetForward());
    case PositionTypes::Vector3: {
      Vector3 direction = GetDirectionVector().GetValue();
      if (!_directionInOriginTransformSpace) return direction;
      // The origin's own transform takes precedence. `_originTransformLocalSpace` is used for
      // other origin kinds whenever it is set, even with `_originInLocalSpace` off; with neither,
      // the vector counts as a world direction.
      if (_originType == PositionTypes::Transform) return _originTransform->TransformDirection(direction);
      if (_originTransformLocalSpace) return _originTransformLocalSpace->TransformDirection(direction);
      return direction;
    }
  }
  return Vector3(0);
}

Vector3 Raycaster::GetCapsuleCastPoint2() {
  switch (_capsuleCastPoint2Type) {
    case PositionTypes::Transform:
      return _capsuleCastPoint2Transform->GetPosition();
    case PositionTypes::Vector3: {
      Vector3 point = GetCapsuleCastPoint2Vector().GetValue();
      // As an offset, (0, 1, 0) from an origin at (3, 0, 0) gives a second end at (3, 1, 0). The
      // origin is resolved again here, not taken from the running query.
      return _capsuleCastPoint2RelativeToOrigin ? point + GetOrigin() : point;
    }
  }
  return Vector3(0);
}

// The rotation has to come from the same source as the size: the collider's transform for a
// collider box, `_boxCastOrientationTransform` for a fixed size. The one in use must be set.
engine::Quaternion Raycaster::GetBoxCastOrientation() const {
  switch (_boxCastHalfExtentsType) {
    case BoxCastHalfExtentsTypes::BoxCollider:
      return _boxCastHalfExtentsBoxCollider->GetTransform().GetRotation();
    case BoxCastHalfExtentsTypes::Vector3:
      return _boxCastOrientationTransform->GetRotation();
  }
  return engine::math::Identity();
}

Vector3 Raycaster::GetBoxCastHalfExtents() {
  switch (_boxCastHalfExtentsType) {
    case BoxCastHalfExtentsTypes::BoxCollider:
      // Size is halved and then scaled axis by axis: a size of (2, 1, 1) with a local scale of (3,
      // 1, 1) gives half extents of (3, 0.5, 0.5).
      return _boxCastHalfExtentsBoxCollider->GetSize() * 0.5f *
             _boxCastHalfExtentsBoxCollider->GetTransform().GetLocalScale();
    case BoxCastHalfExtentsTypes::Vector3:
      // The stored vector is a full size despite its name, so (2, 2, 2) becomes half extents of
      // (1, 1, 1).
      return GetBoxCastHalfExtentsVector().GetValue() * 0.5f;
  }
  return Vector3(0);
}

int Raycaster::Cast() {
  // The clamp comes before the conversion, because a negative count turned into size_t would ask
  // for an enormous buffer.
  size_t slots = static_cast<size_t>(std::max(_raycastHitsCache, 0));
  // A size change makes a new vector instead of resizing the old one, so another holder of the
  // shared pointer keeps its hits. Spans taken earlier still refer to the old vector and must not
  // outlive its last owner. With the size unchanged the buffer is reused and the next cast writes
  // over it.
  if (_raycastHits->size() != slots) _raycastHits = std::make_shared<std::vector<engine::RaycastHit>>(slots);
  // The settings are read once into this record, so Trace logs the numbers passed to the query
  // even if a value would differ on a second read.
  Query query{GetOrigin(), GetDirection(), GetRadius().GetValue(), GetMaxDistance().GetValue()};
  int count = RunQuery(query, *_raycastHits);
  if (_showRaycastInfo) Trace(query, count);
  return count;
}

int Raycaster::RunQuery(const Query& q, std::span<engine::RaycastHit> hits) {
  namespace Physics = engine::Physics;
  switch (_castType) {
    case CastTypes::Raycast:
      return Physics::RaycastNonAlloc(q.origin, q.direction, hits, q.maxDistance, _layerMask,
                                      _queryTriggerInteraction);
    case CastTypes::SphereCast:
      return Physics::SphereCastNonAlloc(q.origin, q.radius, q.direction, hits, q.maxDistance, _layerMask,
                                         _queryTriggerInteraction);
    case CastTypes::CapsuleCast:
      return Physics::CapsuleCastNonAlloc(q.origin, GetCapsuleCastPoint2(), q.radius, q.direction, hits,
                                          q.maxDistance, _layerMask);
    case CastTypes::BoxCast:
      // The in-place test needs both the flag and a collider box; with a fixed size the flag has
      // no effect. It ignores the query's origin, direction and distance: the collider's centre is
      // mapped to world space through `_boxCastOrientationTransform` and the sweep length is 0.
      if (_castInsideBoxColliderBounds && _boxCastHalfExtentsType == BoxCastHalfExtentsTypes::BoxCollider) {
        const engine::Transform& space = *_boxCastOrientationTransform;
        return Physics::BoxCastNonAlloc(space.TransformPoint(_boxCastHalfExtentsBoxCollider->GetCenter()),
                                        GetBoxCastHalfExtents(), engine::math::Normalized(space.GetForward()),
                                        hits, GetBoxCastOrientation(), 0, _layerMask,
                                        _queryTriggerInteraction);
      }
      return Physics::BoxCastNonAlloc(q.origin, GetBoxCastHalfExtents(), q.direction, hits,
                                      GetBoxCastOrientation(), q.maxDistance, _layerMask,
                                      _queryTriggerInteraction);
    case CastTypes::RaycastsOnSphere: {
      // One ray is cast per slot, and ray i writes to slot i. The radius sets the reach here, not
      // the maximum distance: a radius of 4 gives rays of 2 m.
      int n = static_cast<int>(hits.size());
      for (int i = 0; i < n; ++i)
        Physics::Raycast(q.origin, PointOnSphere(i, n) * q.radius, hits[static_cast<size_t>(i)],
                         q.radius * 0.5f, _layerMask, _queryTriggerInteraction);
      // The result is the number of rays, not of hits, so 32 slots give 32 even when some rays
      // miss. Readers have to test each entry's collider, as Trace and
      // RaycastObjectsContainer::RunCycle do.
      return n;
    }
  }
  return 0;
}

// Reads the shared buffer, so it must run after RunQuery has filled it and before another cast.
// `count` may not exceed the buffer's size.
void Raycaster::Trace(const Query& q, int count) const {
  engine::Log::Info(
      "[Raycaster]: Hits count = {} | Hits cache = {}| Cast type = {} | Origin = {} | Radius = {} "
      "| Direction = {} | Max distance = {}",
      count, _raycastHitsCache, engine::EnumToString(_castType), engine::math::VectorText(q.origin), q.radius,
      engine::math::VectorText(q.direction), q.maxDistance);
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = (*_raycastHits)[static_cast<size_t>(i)];
    // An entry can lack a collider, since a bundle also counts rays that miss; its name is then
    // logged as None.
    engine::Log::Info("[Raycaster]: Hit[{}] collider name = {} | Distance = {} | Point = {} | Normal = {}", i,
                      hit.collider ? hit.collider->GetSceneObject().GetName() : std::string("None"),
                      hit.distance, engine::math::VectorText(hit.point),
                      engine::math::VectorText(hit.normal));
  }
}

// The settings are resolved afresh, so the drawing shows where a cast would go now, not where the
// last one went.
void Raycaster::DrawCast(engine::Color color, float duration) {
  Vector3 origin = GetOrigin();
  Vector3 reach = GetDirection() * GetMaxDistance().GetValue();
  float radius = GetRadius().GetValue();
  switch (_castType) {
    case CastTypes::Raycast:
      Arrow(origin, origin + reach, color, duration);
      break;
    case CastTypes::SphereCast:
      // A swept sphere covers a capsule-shaped volume from the origin to the end of its reach, so
      // the capsule outline serves for it too.
      Capsule(origin, origin + reach, radius, color, duration);
      break;
    case CastTypes::CapsuleCast:
      // Shows the capsule at its starting place, between its two ends; the sweep along the
      // direction is not drawn.
      Capsule(origin, GetCapsuleCastPoint2(), radius, color, duration);
      break;
    case CastTypes::BoxCast: {
      // The drawing takes a full size while the getter gives half extents, hence the doubling.
      Vector3 size = GetBoxCastHalfExtents() * 2.0f;
      engine::Quaternion rotation = GetBoxCastOrientation();
      // This condition matches the one in RunQuery; change both together, or the drawing and the
      // query will disagree on where the box is.
      if (_castInsideBoxColliderBounds && _boxCastHalfExtentsType == BoxCastHalfExtentsTypes::BoxCollider) {
        Vector3 center =
            _boxCastOrientationTransform->TransformPoint(_boxCastHalfExtentsBoxCollider->GetCenter());
        engine::DebugDraw::Box(center, size, color, duration, rotation);
      } else {
        // A sweep is shown as the box at its start and at its end, joined by a line between their
        // centres.
        engine::DebugDraw::Box(origin, size, color, duration, rotation);
        engine::DebugDraw::Box(origin + reach, size, color, duration, rotation);
        engine::DebugDraw::Line(origin, origin + reach, color, duration);
      }
      break;
    }
    case CastTypes::RaycastsOnSphere: {
      // Clamped as in Cast, so the number of arrows and their directions match the rays of a
      // bundle.
      int n = std::max(_raycastHitsCache, 0);
      for (int i = 0; i < n; ++i)
        Arrow(origin, origin + PointOnSphere(i, n) * radius * 0.5f, color, duration);
      break;
    }
  }
}

bool Raycaster::CastAndGetNearestHit(const ColliderChecker& colliderChecker) {
  int count = Cast();
  // Leaving early also avoids forming `hits[0]` on an empty buffer, which is what a cache size of
  // 0 gives.
  if (count <= 0) return false;
  // The span is taken after Cast, because Cast may have replaced the vector.
  std::span<engine::RaycastHit> hits = *_raycastHits;
  Vector3 origin = GetOrigin();
  // `hits[0]` is passed as the output, so the chosen hit overwrites whatever the cast stored
  // there, and the buffer no longer holds the plain cast result. Rays use one helper and shapes
  // and bundles the other, the same split as in RaycastObjectsContainer::RunCycle.
  return _castType == CastTypes::Raycast
             ? HelpersAndExtensions::GetNearestHit(hits, origin, hits[0], colliderChecker, count)
             : HelpersAndExtensions::GetNearestHitToClosestPoint(hits, origin, hits[0], colliderChecker,
                                                                 count);
}

bool Raycaster::CastAndGetNearestHit(engine::RaycastHit& hit, const ColliderChecker& colliderChecker) {
  bool found = CastAndGetNearestHit(colliderChecker);
  // Slot 0 is copied even when nothing passed the checker, so `hit` means something only if the
  // result is true. With an empty buffer `hit` keeps the caller's value.
  if (!_raycastHits->empty()) hit = (*_raycastHits)[0];
  return found;
}

}  // namespace core
