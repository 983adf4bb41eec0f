// Explodable: damages the damagables around a centre. Targets come from a cast around the centre
// (filtered, and skipped when an obstacle lies between the centre and them) and from a fixed
// list of colliders; each target collider's share falls off linearly with its distance over
// `_explosionRadius` (negative beyond it, which the damage pipeline stops), and a damagable met
// through k colliders is split over them when `_affectEvenly` is set.
//
// No state is kept between explosions. Without `_explosionCenter` the object's own position is
// the centre.
#pragma once

#include <deque>
#include <vector>

#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "items/damage/damager_info.h"

namespace items {

class Explodable final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Explodable>& type);

  void Explode();
  /// Moves the centre to `position`, then explodes.
  void Explode(engine::Vector3 position);
  void ExplodeHere() { Explode(); }

  bool _explodeOnStart = false;
  bool _useRaycastToFindRigidbodies = false;
  core::Raycaster _targetRaycaster;
  core::ColliderChecker _colliderChecker;
  bool _checkObstacles = false;  // kept for data: the obstacle test always runs for cast targets
  core::Raycaster _obstacleRaycaster;
  core::ColliderChecker _obstacleColliderChecker;
  bool _usePrecachedColliders = false;
  std::vector<engine::Ref<engine::Collider>> _precachedColliders;
  bool _affectEvenly = true;
  DamagerInfo _damagerInfo;
  float _explosionRadius = 0;  // metres
  bool _considerRadius = true;
  engine::Ref<engine::Transform> _explosionCenter;
  engine::Event<engine::Ref<IDamagable>, DamageInfoPtr, float> OnDamage;

 protected:
  void OnStart() override;

 private:
  engine::Vector3 Center() const;
  bool IsBlocked(engine::Vector3 center, const engine::Collider& collider);
  void Enqueue(IDamagable& damagable, const engine::Collider& collider, engine::Vector3 center);

  std::vector<engine::Ref<IDamagable>> _affectedDamagables;
  std::deque<float> _affectedDamagablesExplosionMultipliers;
  std::deque<engine::Vector3> _affectedDamagablesForceDirections;
  std::deque<engine::Vector3> _affectedDamagablesForcePositions;
};

}  // namespace items
