/*
 * Turns a reported contact into a damage record and sends it through the damage pipeline. A
 * routine started at awake keeps the velocity of this body from step to step, and the contact
 * handler combines it with the relative velocity and the other body's spin. The resulting vector
 * feeds two separate gates, one for damage and one for push. A contact that passes the filter but
 * neither gate still sends a record, with zero value and force, so the damage events are raised.
 * Braking the other body and raising `OnCollision` come last.
 */
#include "items/damage/damagable_by_collision.h"

#include <fmt/format.h>

#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace items {

namespace {

// Static colliders have no body, so the log lines need a text for null.
std::string BodyName(const engine::Rigidbody* body) {
  return body ? body->GetSceneObject().GetName() : std::string("No rigidbody");
}
}  // namespace

void DamagableByCollision::Describe(engine::TypeBuilder<DamagableByCollision>& type) {
  type.Base<Damagable>()
      .Field("_colliderChecker", &DamagableByCollision::_colliderChecker)
      .Note("The filter a colliding collider must pass to deal damage.")
      .Field("_forceMode", &DamagableByCollision::_forceMode)
      .Note("How the push from a collision is applied to this body.")
      .Field("_minVelocityMagnitudeToDamage", &DamagableByCollision::_minVelocityMagnitudeToDamage)
      .Note("The least hit speed, in metres a second after the multiplier (and the mass), that deals damage.")
      .Field("_minVelocityMagnitudeToForce", &DamagableByCollision::_minVelocityMagnitudeToForce)
      .Note("The least hit speed, in metres a second after the multiplier (and the mass), that pushes.")
      .Field("_minMassToDamage", &DamagableByCollision::_minMassToDamage)
      .Note(
          "The least mass, in kilograms, of the other body (or this one, against something fixed) that deals "
          "damage.")
      .Field("_minMassToForce", &DamagableByCollision::_minMassToForce)
      .Note(
          "The least mass, in kilograms, of the other body (or this one, against something fixed) that "
          "pushes.")
      .Field("_multiplyByMass", &DamagableByCollision::_multiplyByMass)
      .Note("Multiplies the hit velocity by that mass before the thresholds and multipliers.")
      .Field("_collisionVelocityDamageValueMultiplier",
             &DamagableByCollision::_collisionVelocityDamageValueMultiplier)
      .Note("Damage dealt for each metre a second of hit speed.")
      .Field("_collisionVelocityDamageForceMultiplier",
             &DamagableByCollision::_collisionVelocityDamageForceMultiplier)
      .Note("Push, in newtons, for each metre a second of hit velocity.")
      .Field("_collisionVelocityDamageValueMultiplierTags",
             &DamagableByCollision::_collisionVelocityDamageValueMultiplierTags)
      .Note("The damage multiplier for colliding objects with these tags, first matching row first.")
      .Field("_collisionVelocityDamageForceMultiplierTags",
             &DamagableByCollision::_collisionVelocityDamageForceMultiplierTags)
      .Note("The push multiplier for colliding objects with these tags, first matching row first.")
      .Field("_onCollisionStopMultiplier", &DamagableByCollision::_onCollisionStopMultiplier)
      .Note(
          "How much of its speed a moving body that hits this one loses: its velocity becomes the hit "
          "velocity times (1 − this). 1 or more leaves it alone.")
      .Field("OnCollision", &DamagableByCollision::OnCollision)
      .Note("Raised with each collision that passed the filter, after its damage.")
      .Field("_showNotPassedCollisionInfo", &DamagableByCollision::_showNotPassedCollisionInfo)
      .Note("Logs every collision, before the filter.")
      .Field("_showPassedCollisionInfo", &DamagableByCollision::_showPassedCollisionInfo)
      .Note("Logs each collision that passed the filter, with the damage it deals.");
}

void DamagableByCollision::OnAwake() {
  Damagable::OnAwake();
  // Whether to cache is decided once, here: without a body at awake the routine is not started and
  // `_cachedVelocity` stays zero.
  _hasRigidbody = _damagableInfo.GetRigidbody() != nullptr;
  if (_hasRigidbody) StartRoutine(CacheVelocityRoutine());
}

engine::Routine DamagableByCollision::CacheVelocityRoutine() {
  for (;;) {
    co_yield engine::Wait::FixedStep();
    // The body is fetched again after each step because `SetRigidbody` may replace or clear it;
    // with none, the last cached velocity is kept.
    if (engine::Rigidbody* body = _damagableInfo.GetRigidbody()) _cachedVelocity = body->GetVelocity();
  }
}

// The first row whose tag the object has wins, even if its value is 0: rows of 3 and 5 for the
// same tag give 3. The plain multiplier counts only when no row matches. The result refers into
// the row or the plain field, so it must not outlive a change to the list.
core::FloatValue& DamagableByCollision::ChooseMultiplier(std::vector<core::TagPair<core::FloatValue>>& rows,
                                                         core::FloatValue& plain,
                                                         const engine::SceneObject& other) {
  for (core::TagPair<core::FloatValue>& row : rows) {
    if (core::TagExtensions::HasTag(&other, row.GetTag())) return row.GetValue();
  }
  return plain;
}

void DamagableByCollision::OnOnCollisionEnter(const engine::Collision& contact) {
  // Everything below reads the other collider, so a report without one is dropped before logging.
  if (!contact.collider) return;
  const engine::Collider& otherCollider = *contact.collider;
  engine::Rigidbody* otherBody = contact.rigidbody;
  const engine::SceneObject& otherObject = otherCollider.GetSceneObject();
  if (_showNotPassedCollisionInfo) {
    engine::Log::Info(
        "[DamagableOnCollision]: Owner name = {} | Collider name = {} | Rigidbody name = {} {}",
        GetSceneObject().GetName(), otherObject.GetName(), BodyName(otherBody),
        fmt::format("| Relative velocity = {0}", engine::math::VectorText(contact.relativeVelocity)));
  }
  if (!_colliderChecker.IsColliderPassed(otherCollider, &GetTransform())) return;

  // Spin stays zero unless the object has both the tag and the component; the point velocity is
  // then the linear one alone.
  engine::Vector3 angular{0};
  if (core::TagExtensions::HasTag(&otherObject, core::kVelocityCacheTag)) {
    if (auto* cache = otherObject.GetComponent<core::RigidbodyCachedVelocities>())
      angular = cache->GetCachedAngularVelocity();
  }
  // A kinematic body is treated like a fixed object: its mass is not used and it is not braked.
  const bool staticSide = !otherBody || otherBody->IsKinematic();
  // The relative velocity is the other body's minus this one's, so adding the cached velocity
  // gives back the other's own. With (2, 0, 0) cached and (-5, 0, 0) relative, the other body was
  // moving at (-3, 0, 0). Against the static side the relative velocity is used as it is, so
  // running into a wall counts as a hit.
  const engine::Vector3 linear =
      staticSide ? contact.relativeVelocity : _cachedVelocity + contact.relativeVelocity;
  // Without contact points the centre of the bounds stands in, which makes the lever zero and
  // drops the spin term.
  const engine::Vector3 contactPoint =
      contact.contacts.empty() ? otherCollider.GetBounds().center : contact.contacts.front().point;
  const engine::Vector3 lever = contactPoint - otherCollider.GetBounds().center;
  // A point on a turning body moves at the linear velocity plus spin cross lever: spin (0, 0, 2)
  // with lever (1, 0, 0) adds (0, 2, 0).
  engine::Vector3 pointVelocity = linear + glm::cross(angular, lever);

  core::FloatValue& valueMultiplier = ChooseMultiplier(_collisionVelocityDamageValueMultiplierTags,
                                                       _collisionVelocityDamageValueMultiplier, otherObject);
  core::FloatValue& forceMultiplier = ChooseMultiplier(_collisionVelocityDamageForceMultiplierTags,
                                                       _collisionVelocityDamageForceMultiplier, otherObject);
  // The mass is needed even when `_multiplyByMass` is off, since both gates below compare it with
  // their minimum.
  float mass = 1;
  if (!staticSide) {
    mass = otherBody->GetMass();
  } else if (engine::Rigidbody* own = _damagableInfo.GetRigidbody()) {
    mass = own->GetMass();
  }
  if (_multiplyByMass) pointVelocity *= mass;
  const float speed = glm::length(pointVelocity);

  float value = 0;
  // Both limits are inclusive. A speed of 4 with mass 3 multiplied in is 12; a multiplier of 0.5
  // makes it 6, which passes a limit of 5 and deals 6. Without the mass it would be 2, and the
  // value would stay 0.
  if (speed * valueMultiplier.GetValue() >= _minVelocityMagnitudeToDamage.GetValue() &&
      mass >= _minMassToDamage.GetValue()) {
    value = speed * valueMultiplier.GetValue();
  }
  engine::Vector3 force{0};
  // This gate has its own multiplier and limits, so a contact may push without hurting, or hurt
  // without pushing.
  if (speed * forceMultiplier.GetValue() >= _minVelocityMagnitudeToForce.GetValue() &&
      mass >= _minMassToForce.GetValue()) {
    force = pointVelocity * forceMultiplier.GetValue();
  }
  if (_showPassedCollisionInfo) {
    engine::Log::Info(
        "[DamagableOnCollision]: Owner name = {} | Collider name = {} | Rigidbody name = {} {}{}{}{}{}",
        GetSceneObject().GetName(), otherObject.GetName(), BodyName(otherBody),
        fmt::format("| Relative velocity = {0} ", engine::math::VectorText(contact.relativeVelocity)),
        fmt::format("| Pre-collision point velocity = {0} ", engine::math::VectorText(pointVelocity)),
        fmt::format("| Damage value = {0} ", value),
        fmt::format("| Damage force = {0} ", engine::math::VectorText(force)),
        fmt::format("| Force mass = {0}", mass));
  }

  // Each contact needs its own record, because the pipeline rewrites the one it is given.
  auto record = std::make_shared<DamageInfo>();
  // The choice matters further on: `DamagableInfo` looks up its tag rows on the damager, while the
  // multipliers above were chosen by the collider's object.
  const bool byBody =
      _colliderChecker.GetCheckTargetColliderRigidbody() && otherCollider.GetAttachedRigidbody();
  record->Damager = byBody ? &otherCollider.GetAttachedRigidbody()->GetSceneObject()
                           : &const_cast<engine::SceneObject&>(otherObject);
  // The pipeline applies its own multiplier on top: a value of 10 here with
  // `_damageValueMultiplier` 0.5 takes 5 health.
  record->DamageValue = value;
  record->DamageForce = force;
  record->DamageForceMode = _forceMode;
  record->DamagePosition = contactPoint;
  OnDamage(record);

  // Written as "not below 1" fails for a multiplier that is not a number: it does not brake.
  if (!staticSide && _onCollisionStopMultiplier < 1) Brake(*otherBody, pointVelocity);
  OnCollision.Invoke(contact);
}

void DamagableByCollision::Brake(engine::Rigidbody& other, engine::Vector3 pointVelocity) {
  // A stop multiplier of 0.75 turns (8, 0, 0) into (2, 0, 0); 0 gives back the whole vector passed
  // in.
  const engine::Vector3 kept = pointVelocity * (1 - _onCollisionStopMultiplier);
  other.SetVelocity(kept);
  // The solver has already resolved this contact; the end of the frame comes after every step.
  if (core::TimersController* timers = core::TimersController::Instance()) {
    // The body may be gone by the end of the frame, so the callback holds a reference and tests it
    // before use.
    engine::Ref<engine::Rigidbody> body(&other);
    timers->WaitForEndOfFrame(engine::Bind(&other, [body, kept] {
      if (body) body->SetVelocity(kept);
    }));
  }
}

}  // namespace items
