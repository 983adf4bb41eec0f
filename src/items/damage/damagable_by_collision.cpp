#include "items/damage/damagable_by_collision.h"

#include <fmt/format.h>

#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace items {

namespace {

std::string BodyName(const engine::Rigidbody* body) {
  return body ? body->GetSceneObject().GetName() : std::string("No rigidbody");
}
}  // namespace

void DamagableByCollision::Describe(engine::TypeBuilder<DamagableByCollision>& type) {
  type.Base<Damagable>()
      .Field("_colliderChecker", &DamagableByCollision::_colliderChecker)
      .Field("_forceMode", &DamagableByCollision::_forceMode)
      .Field("_minVelocityMagnitudeToDamage", &DamagableByCollision::_minVelocityMagnitudeToDamage)
      .Field("_minVelocityMagnitudeToForce", &DamagableByCollision::_minVelocityMagnitudeToForce)
      .Field("_minMassToDamage", &DamagableByCollision::_minMassToDamage)
      .Field("_minMassToForce", &DamagableByCollision::_minMassToForce)
      .Field("_multiplyByMass", &DamagableByCollision::_multiplyByMass)
      .Field("_collisionVelocityDamageValueMultiplier",
             &DamagableByCollision::_collisionVelocityDamageValueMultiplier)
      .Field("_collisionVelocityDamageForceMultiplier",
             &DamagableByCollision::_collisionVelocityDamageForceMultiplier)
      .Field("_collisionVelocityDamageValueMultiplierTags",
             &DamagableByCollision::_collisionVelocityDamageValueMultiplierTags)
      .Field("_collisionVelocityDamageForceMultiplierTags",
             &DamagableByCollision::_collisionVelocityDamageForceMultiplierTags)
      .Field("_onCollisionStopMultiplier", &DamagableByCollision::_onCollisionStopMultiplier)
      .Field("OnCollision", &DamagableByCollision::OnCollision)
      .Field("_showNotPassedCollisionInfo", &DamagableByCollision::_showNotPassedCollisionInfo)
      .Field("_showPassedCollisionInfo", &DamagableByCollision::_showPassedCollisionInfo);
}

void DamagableByCollision::OnAwake() {
  Damagable::OnAwake();
  _hasRigidbody = _damagableInfo.GetRigidbody() != nullptr;
  if (_hasRigidbody) StartRoutine(CacheVelocityRoutine());
}

engine::Routine DamagableByCollision::CacheVelocityRoutine() {
  for (;;) {
    co_yield engine::Wait::FixedStep();
    if (engine::Rigidbody* body = _damagableInfo.GetRigidbody()) _cachedVelocity = body->GetVelocity();
  }
}

core::FloatValue& DamagableByCollision::ChooseMultiplier(std::vector<core::TagPair<core::FloatValue>>& rows,
                                                         core::FloatValue& plain,
                                                         const engine::SceneObject& other) {
  for (core::TagPair<core::FloatValue>& row : rows) {
    if (core::TagExtensions::HasTag(&other, row.GetTag())) return row.GetValue();
  }
  return plain;
}

void DamagableByCollision::OnOnCollisionEnter(const engine::Collision& contact) {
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

  engine::Vector3 angular{0};
  if (core::TagExtensions::HasTag(&otherObject, core::kVelocityCacheTag)) {
    if (auto* cache = otherObject.GetComponent<core::RigidbodyCachedVelocities>())
      angular = cache->GetCachedAngularVelocity();
  }
  const bool staticSide = !otherBody || otherBody->IsKinematic();
  const engine::Vector3 linear =
      staticSide ? contact.relativeVelocity : _cachedVelocity + contact.relativeVelocity;
  const engine::Vector3 contactPoint =
      contact.contacts.empty() ? otherCollider.GetBounds().center : contact.contacts.front().point;
  const engine::Vector3 lever = contactPoint - otherCollider.GetBounds().center;
  engine::Vector3 pointVelocity = linear + glm::cross(angular, lever);

  core::FloatValue& valueMultiplier = ChooseMultiplier(_collisionVelocityDamageValueMultiplierTags,
                                                       _collisionVelocityDamageValueMultiplier, otherObject);
  core::FloatValue& forceMultiplier = ChooseMultiplier(_collisionVelocityDamageForceMultiplierTags,
                                                       _collisionVelocityDamageForceMultiplier, otherObject);
  float mass = 1;
  if (!staticSide) {
    mass = otherBody->GetMass();
  } else if (engine::Rigidbody* own = _damagableInfo.GetRigidbody()) {
    mass = own->GetMass();
  }
  if (_multiplyByMass) pointVelocity *= mass;
  const float speed = glm::length(pointVelocity);

  float value = 0;
  if (speed * valueMultiplier.GetValue() >= _minVelocityMagnitudeToDamage.GetValue() &&
      mass >= _minMassToDamage.GetValue()) {
    value = speed * valueMultiplier.GetValue();
  }
  engine::Vector3 force{0};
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

  auto record = std::make_shared<DamageInfo>();
  const bool byBody =
      _colliderChecker.GetCheckTargetColliderRigidbody() && otherCollider.GetAttachedRigidbody();
  record->Damager = byBody ? &otherCollider.GetAttachedRigidbody()->GetSceneObject()
                           : &const_cast<engine::SceneObject&>(otherObject);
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
  const engine::Vector3 kept = pointVelocity * (1 - _onCollisionStopMultiplier);
  other.SetVelocity(kept);
  // The solver has already resolved this contact; the end of the frame comes after every step.
  if (core::TimersController* timers = core::TimersController::Instance()) {
    engine::Ref<engine::Rigidbody> body(&other);
    timers->WaitForEndOfFrame(engine::Bind(&other, [body, kept] {
      if (body) body->SetVelocity(kept);
    }));
  }
}

}  // namespace items
