// DamagableByCollision: a Damagable hurt by contacts. From each contact that passes its filter it
// rebuilds the velocity that the other body's contact point had just before the contact, turns
// its length into damage and the vector into a push (both gated by thresholds on the multiplied
// speed and on the mass) and hands the record to the damage pipeline. It can also brake the other
// body to a fraction of that velocity.
//
// Its own body's velocity is cached at the end of every physics step, after the step's contacts
// were reported, so a report sees the velocity from before the step that made the contact. The
// other body's spin comes from its velocity cache, read only on objects tagged
// "RigidbodyCachedVelocities". A static-side contact (no other body, or a kinematic one) on a
// damagable without a body counts with mass 1.
#pragma once

#include <vector>

#include "core/detection/collider_checker.h"
#include "core/physics/rigidbody_cached_velocities.h"
#include "core/tags/tag.h"
#include "core/values/base_value.h"
#include "engine/base/routine.h"
#include "engine/physics/physics_types.h"
#include "items/damage/damagable.h"

namespace items {

class DamagableByCollision : public Damagable, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<DamagableByCollision>& type);

  void OnCollisionEnter(const engine::Collision& contact) final { OnOnCollisionEnter(contact); }
  engine::Vector3 CachedVelocity() const { return _cachedVelocity; }

  core::ColliderChecker _colliderChecker;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  core::FloatValue _minVelocityMagnitudeToDamage;
  core::FloatValue _minVelocityMagnitudeToForce;
  core::FloatValue _minMassToDamage;
  core::FloatValue _minMassToForce;
  bool _multiplyByMass = false;
  core::FloatValue _collisionVelocityDamageValueMultiplier{1};
  core::FloatValue _collisionVelocityDamageForceMultiplier{1};
  std::vector<core::TagPair<core::FloatValue>> _collisionVelocityDamageValueMultiplierTags;
  std::vector<core::TagPair<core::FloatValue>> _collisionVelocityDamageForceMultiplierTags;
  float _onCollisionStopMultiplier = 1;
  engine::Event<engine::Collision> OnCollision;
  bool _showNotPassedCollisionInfo = false;
  bool _showPassedCollisionInfo = false;

 protected:
  void OnAwake() override;
  virtual engine::Routine CacheVelocityRoutine();
  virtual void OnOnCollisionEnter(const engine::Collision& contact);

 private:
  core::FloatValue& ChooseMultiplier(std::vector<core::TagPair<core::FloatValue>>& rows,
                                     core::FloatValue& plain, const engine::SceneObject& other);
  void Brake(engine::Rigidbody& other, engine::Vector3 pointVelocity);

  bool _hasRigidbody = false;
  engine::Vector3 _cachedVelocity{0};
};

}  // namespace items
