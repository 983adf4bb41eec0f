// DamagableMuscle: the contact damage of one ragdoll muscle.
//
// Takes contact damage like any DamagableByCollision, except while the puppet stands or gets up
// (per flag) or from colliders with listed tags, and breaks the muscle (and those below it) off
// the rig on a strong damage force or on death. The muscle's relay (its RagdollMuscle) is looked
// for frame by frame from its start; until it is found nothing breaks. Refers to the puppet.
#pragma once

#include "characters/abilities/puppet_ability.h"
#include "engine/animation/ragdoll_muscle.h"
#include "items/damage/damagable_by_collision.h"

namespace characters {

class DamagableMuscle final : public items::DamagableByCollision {
 public:
  static void Describe(engine::TypeBuilder<DamagableMuscle>& type);
  bool HasRelay() const { return static_cast<bool>(_muscleBroadcaster); }

  bool _breakOnDamageForce = false;
  float _minDamageForceToBreak = 0;
  bool _breakOnDeath = false;
  engine::RagdollMuscle::DisconnectMode _muscleDisconnectMode = engine::RagdollMuscle::DisconnectMode::Sever;
  bool _deactivateOnBreak = false;
  engine::Event<> OnBreak;
  bool _ignoreCollisionDamageOnPuppetNormal = false;
  bool _ignoreCollisionDamageOnPuppetGetUp = false;
  engine::Ref<PuppetAbility> _puppetAbility;
  core::TagList _ignoreCollisionExceptionsTags;

 protected:
  void OnDamage(const items::DamageInfoPtr& damageInfo) override;
  void OnDamagableDeath() override;
  void OnOnCollisionEnter(const engine::Collision& contact) override;

 private:
  void OnAwake() override;
  void OnStart() override;
  engine::Routine FindRelay();
  void Break();

  engine::Ref<engine::RagdollMuscle> _muscleBroadcaster;
};

}  // namespace characters
