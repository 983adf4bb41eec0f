/*
 * Gathers the damagables around a centre, then damages them in a second pass. The gathering pass
 * casts, filters and tests for obstacles, adds the fixed colliders, and has Enqueue append one
 * entry per accepted collider to a list and three queues that run in parallel. The damage pass
 * walks the list, takes the matching falloff, direction and position off the front of the queues
 * and applies them through DamagerInfo. Gathering must finish first, because the even split needs
 * to know how many entries a damagable has.
 */
#include "items/damage/explodable.h"

#include <algorithm>

#include "engine/base/math.h"
#include "engine/base/type_registry.h"
#include "engine/physics/rigidbody.h"

namespace items {

// The operation is bound to ExplodeHere because Explode is overloaded, and its bare address would
// not say which form is meant.
void Explodable::Describe(engine::TypeBuilder<Explodable>& type) {
  type.Field("_explodeOnStart", &Explodable::_explodeOnStart)
      .Note("Explodes when the object starts.")
      .Field("_useRaycastToFindRigidbodies", &Explodable::_useRaycastToFindRigidbodies)
      .Note("Finds the damagables with `_targetRaycaster`, cast from the explosion's centre.")
      .Field("_targetRaycaster", &Explodable::_targetRaycaster)
      .Note(
          "The cast, usually a sphere, that finds what the explosion reaches; its origin is set to the "
          "centre.")
      .Field("_colliderChecker", &Explodable::_colliderChecker)
      .Note("The filter a collider found by the cast must pass to be damaged.")
      .Field("_checkObstacles", &Explodable::_checkObstacles)
      .Note("Read by nothing: obstacles are always checked with `_obstacleRaycaster`.")
      .Field("_obstacleRaycaster", &Explodable::_obstacleRaycaster)
      .Note(
          "The ray from the centre toward each target, reaching half the target cast's radius; a hit nearer "
          "than the target shields it.")
      .Field("_obstacleColliderChecker", &Explodable::_obstacleColliderChecker)
      .Note("The filter a collider must pass to shield a target.")
      .Field("_usePrecachedColliders", &Explodable::_usePrecachedColliders)
      .Note("Also damages the damagables of `_precachedColliders`, without the filter or the obstacle check.")
      .Field("_precachedColliders", &Explodable::_precachedColliders)
      .Note("Colliders always reached by the explosion, with `_usePrecachedColliders`.")
      .Field("_affectEvenly", &Explodable::_affectEvenly)
      .Note(
          "A damagable reached through several colliders shares one damage among them, rather than taking "
          "one for each.")
      .Field("_damagerInfo", &Explodable::_damagerInfo)
      .Note("The damage each target takes, pushed away from the centre.")
      .Field("_explosionRadius", &Explodable::_explosionRadius)
      .Note("The explosion's radius, in metres, for `_considerRadius`.")
      .Field("_considerRadius", &Explodable::_considerRadius)
      .Note("Weakens the damage and push with distance: full at the centre, none at `_explosionRadius`.")
      .Field("_explosionCenter", &Explodable::_explosionCenter)
      .Note("The transform at the explosion's centre; none: this object's.")
      .Field("OnDamage", &Explodable::OnDamage)
      .Note(
          "Raised with each damagable hit, its damage as applied, and the share of the full damage it took.")
      .Operation("Explode", &Explodable::ExplodeHere)
      .Note("Explodes at the centre now.");
}

void Explodable::OnStart() {
  if (_explodeOnStart) Explode();
}

engine::Vector3 Explodable::Center() const {
  return _explosionCenter ? _explosionCenter->GetPosition() : GetTransform().GetPosition();
}

// The move is lasting: the centre transform, or this object when there is none, stays at
// `position` after the explosion.
void Explodable::Explode(engine::Vector3 position) {
  if (_explosionCenter) {
    _explosionCenter->SetPosition(position);
  } else {
    GetTransform().SetPosition(position);
  }
  Explode();
}

// The ray is set up afresh for each target, overwriting the caster's own origin, direction and
// length. With a target radius of 10 the ray is 5 long; an obstacle hit at 3 shields a target
// whose position is 4 away, but not one 2 away. The obstacle filter should reject the targets' own
// colliders, since a hit on a target's near surface can also be closer than its position.
bool Explodable::IsBlocked(engine::Vector3 center, const engine::Collider& collider) {
  _obstacleRaycaster.SetCastType(core::Raycaster::CastTypes::Raycast);
  _obstacleRaycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.SetOriginVector(core::Vector3Value(center));
  _obstacleRaycaster.GetMaxDistance() = core::FloatValue(_targetRaycaster.GetRadius().GetValue() * 0.5f);
  _obstacleRaycaster.SetDirectionType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.GetDirectionVector() =
      core::Vector3Value(engine::math::Normalized(collider.GetBounds().center - center));
  if (!_obstacleRaycaster.CastAndGetNearestHit(_obstacleColliderChecker)) return false;
  const float obstacle = glm::length(_obstacleRaycaster.GetRaycastHits()[0].point - center);
  return obstacle < glm::length(collider.GetTransform().GetPosition() - center);
}

// Each call must add exactly one element to all four containers, because the damage pass pairs
// them by order alone.
void Explodable::Enqueue(IDamagable& damagable, const engine::Collider& collider, engine::Vector3 center) {
  const engine::Vector3 closest = collider.ClosestPoint(center);
  _affectedDamagables.emplace_back(&damagable);
  // Distance is measured to the collider's nearest point, not its middle. With a radius of 10, a
  // point 4 away gives 1 - 0.4 = 0.6, and one 12 away gives -0.2. The radius is a divisor here, so
  // it must be above 0 when `_considerRadius` is set.
  _affectedDamagablesExplosionMultipliers.push_back(
      _considerRadius ? 1 - glm::length(closest - center) / _explosionRadius : 1.0f);
  _affectedDamagablesForceDirections.push_back(
      engine::math::Normalized(collider.GetTransform().GetPosition() - center));
  _affectedDamagablesForcePositions.push_back(closest);
}

void Explodable::Explode() {
  const engine::Vector3 center = Center();
  if (_useRaycastToFindRigidbodies) {
    _targetRaycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
    _targetRaycaster.SetOriginVector(core::Vector3Value(center));
    // Only the first `count` entries are copied below, so the cast's result, not the span's size,
    // decides how many hits are used.
    const int count = _targetRaycaster.Cast();
    // The obstacle casts reuse buffers; keep this cast's hits apart.
    const std::span<engine::RaycastHit> found = _targetRaycaster.GetRaycastHits();
    const std::vector<engine::RaycastHit> hits(found.begin(), found.begin() + count);
    for (const engine::RaycastHit& hit : hits) {
      if (!hit.collider || !_colliderChecker.IsColliderPassed(*hit.collider, &GetTransform())) continue;
      IDamagable* damagable = FindDamagable(*hit.collider);
      if (!damagable && hit.rigidbody) damagable = hit.rigidbody->GetSceneObject().GetComponent<IDamagable>();
      // The obstacle test comes last because it costs another cast, which hits without a damagable
      // don't need.
      if (!damagable || IsBlocked(center, *hit.collider)) continue;
      Enqueue(*damagable, *hit.collider, center);
    }
  }
  // A collider that the cast also found is queued a second time here. With `_affectEvenly` the two
  // entries split the damage; without it the target is damaged twice.
  if (_usePrecachedColliders) {
    for (const engine::Ref<engine::Collider>& collider : _precachedColliders) {
      if (!collider) continue;
      if (IDamagable* damagable = FindDamagable(*collider)) Enqueue(*damagable, *collider, center);
    }
  }
  // The list moves to a local that stays fixed while damage is dealt, so the counts below don't
  // change, and the member is left empty for the next explosion.
  const std::vector<engine::Ref<IDamagable>> affected = std::move(_affectedDamagables);
  _affectedDamagables.clear();
  for (const engine::Ref<IDamagable>& entry : affected) {
    // The even split yields the average of the entries' falloffs. Three colliders at 0.9, 0.6 and
    // 0.3 take shares of 0.3, 0.2 and 0.1, so a damage of 100 comes to 60 in all.
    const float count =
        _affectEvenly ? static_cast<float>(std::count(affected.begin(), affected.end(), entry)) : 1;
    // The queues are popped before the null check below: a destroyed target must still use up its
    // values, or later targets would get those of an earlier one.
    const float multiplier = _affectedDamagablesExplosionMultipliers.front();
    const engine::Vector3 direction = _affectedDamagablesForceDirections.front();
    const engine::Vector3 position = _affectedDamagablesForcePositions.front();
    _affectedDamagablesExplosionMultipliers.pop_front();
    _affectedDamagablesForceDirections.pop_front();
    _affectedDamagablesForcePositions.pop_front();
    IDamagable* damagable = entry.Get();
    if (!damagable) continue;  // destroyed by an earlier damage of this explosion
    const float share = multiplier / count;
    DamageInfoPtr record = _damagerInfo.MakeDamage(*damagable, share, direction, position);
    OnDamage.Invoke(entry, record, share);
  }
}

}  // namespace items
