// Raycaster: a designer's description of one physics query (a ray, a sphere, capsule or box
// sweep, or a bundle of rays toward points on a sphere) with its origin, direction, length,
// layer mask, trigger mode and shape sizes, each fixed or taken from a transform.
//
// The description owns its hit buffer: Cast fills it from slot 0 and returns how many slots it
// filled; holders read the results there (GetRaycastHits) instead of getting copies, and casting
// allocates nothing once the buffer has `_raycastHitsCache` slots. The transforms and the box
// collider are owned by the scene; the values are records held here, each through a shared
// pointer. A copy (Clone) shares the value records, the transforms and the hit buffer with its
// source: a value changed through one changes both, while a setter gives its side a record of
// its own. A value that data sets to null reads as a default one. The hits point at colliders
// owned by the scene: read them right after the cast.
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/values/base_value.h"
#include "engine/base/ref.h"
#include "engine/physics/physics_types.h"

namespace engine {
class BoxCollider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace core {

class ColliderChecker;

class Raycaster {
 public:
  enum class CastTypes { Raycast = 0, SphereCast = 1, CapsuleCast = 2, BoxCast = 3, RaycastsOnSphere = 4 };
  enum class PositionTypes { Vector3 = 0, Transform = 1 };
  enum class BoxCastHalfExtentsTypes { Vector3 = 0, BoxCollider = 1 };

  static void Describe(engine::TypeBuilder<Raycaster>& type);

  /// Runs the query into the hit buffer; the number of filled slots.
  int Cast();
  /// Casts, then brings the nearest hit whose collider passes the checker into slot 0 (the
  /// buffer stays as cast when none does). False when nothing was hit or nothing passed.
  bool CastAndGetNearestHit(const ColliderChecker& colliderChecker);
  /// The same; `hit` receives slot 0 after the selection.
  bool CastAndGetNearestHit(engine::RaycastHit& hit, const ColliderChecker& colliderChecker);
  /// Draws the query's shape in the debug view for `duration` seconds (unscaled): the ray as an
  /// arrow of the direction's own length times the distance, sweeps as their swept shapes, the
  /// rays on a sphere as one arrow each.
  void DrawCast(engine::Color color, float duration = 0);
  /// A shallow copy: it shares the value records, the transforms and the hit buffer.
  Raycaster Clone() const { return *this; }

  std::span<engine::RaycastHit> GetRaycastHits() const { return *_raycastHits; }

  engine::Vector3 GetOrigin();
  /// Not normalized for a vector direction: its length does not change the query.
  engine::Vector3 GetDirection();
  engine::Vector3 GetCapsuleCastPoint2();
  engine::Quaternion GetBoxCastOrientation() const;
  engine::Vector3 GetBoxCastHalfExtents();

  CastTypes GetCastType() const { return _castType; }
  void SetCastType(CastTypes type) { _castType = type; }
  PositionTypes GetOriginType() const { return _originType; }
  void SetOriginType(PositionTypes type) { _originType = type; }
  Vector3Value& GetOriginVector() { return Held(_originVector); }
  void SetOriginVector(Vector3Value value) {
    _originVector = std::make_shared<Vector3Value>(std::move(value));
  }
  PositionTypes GetDirectionType() const { return _directionType; }
  void SetDirectionType(PositionTypes type) { _directionType = type; }
  FloatValue& GetRadius() { return Held(_radius); }
  void SetRadius(FloatValue value) { _radius = std::make_shared<FloatValue>(std::move(value)); }
  /// Writable: holders aim the query at run time (a line-of-sight test, a finger ray).
  Vector3Value& GetDirectionVector() { return Held(_directionVector); }
  engine::Transform* GetDirectionTransform() const { return _directionTransform.Get(); }
  /// Writable like the direction vector.
  FloatValue& GetMaxDistance() { return Held(_maxDistance); }
  uint32_t GetLayerMask() const { return _layerMask; }
  void SetLayerMask(uint32_t mask) { _layerMask = mask; }
  Vector3Value& GetCapsuleCastPoint2Vector() { return Held(_capsuleCastPoint2Vector); }
  Vector3Value& GetBoxCastHalfExtentsVector() { return Held(_boxCastHalfExtentsVector); }

 private:
  // The values of one cast, read once (a random value draws on every read).
  struct Query {
    engine::Vector3 origin, direction;
    float radius, maxDistance;
  };
  int RunQuery(const Query& query, std::span<engine::RaycastHit> hits);
  template <class V>
  static V& Held(std::shared_ptr<V>& value) {
    if (!value) value = std::make_shared<V>();
    return *value;
  }
  void Trace(const Query& query, int count) const;

  CastTypes _castType = CastTypes::Raycast;
  int _raycastHitsCache = 10;
  engine::QueryTriggerInteraction _queryTriggerInteraction = engine::QueryTriggerInteraction::UseGlobal;
  PositionTypes _originType = PositionTypes::Vector3;
  std::shared_ptr<Vector3Value> _originVector = std::make_shared<Vector3Value>();
  bool _originInLocalSpace = false;
  engine::Ref<engine::Transform> _originTransformLocalSpace;
  engine::Ref<engine::Transform> _originTransform;
  PositionTypes _directionType = PositionTypes::Vector3;
  std::shared_ptr<Vector3Value> _directionVector = std::make_shared<Vector3Value>();
  bool _directionInOriginTransformSpace = false;
  engine::Ref<engine::Transform> _directionTransform;
  std::shared_ptr<FloatValue> _maxDistance = std::make_shared<FloatValue>();
  uint32_t _layerMask = 0;
  std::shared_ptr<FloatValue> _radius = std::make_shared<FloatValue>();
  PositionTypes _capsuleCastPoint2Type = PositionTypes::Vector3;
  std::shared_ptr<Vector3Value> _capsuleCastPoint2Vector = std::make_shared<Vector3Value>();
  bool _capsuleCastPoint2RelativeToOrigin = false;
  engine::Ref<engine::Transform> _capsuleCastPoint2Transform;
  BoxCastHalfExtentsTypes _boxCastHalfExtentsType = BoxCastHalfExtentsTypes::Vector3;
  engine::Ref<engine::Transform> _boxCastOrientationTransform;
  std::shared_ptr<Vector3Value> _boxCastHalfExtentsVector = std::make_shared<Vector3Value>();
  engine::Ref<engine::BoxCollider> _boxCastHalfExtentsBoxCollider;
  bool _castInsideBoxColliderBounds = false;
  bool _showRaycastInfo = false;
  std::shared_ptr<std::vector<engine::RaycastHit>> _raycastHits =
      std::make_shared<std::vector<engine::RaycastHit>>(1);
  bool _isDebugging = false;
};

}  // namespace core
