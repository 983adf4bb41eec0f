/*
 * Filters contacts before the base class handles them, and turns strong damage or death into a cut
 * on the ragdoll rig. OnDamage and OnDamagableDeath both end in Break, which reaches the rig
 * through the relay that the FindRelay routine stores in _muscleBroadcaster. Until that routine
 * has found one, damage is still applied to _damagableInfo, but Break returns without cutting or
 * raising OnBreak.
 */
#include "characters/abilities/damagable_muscle.h"

#include "core/tags/tag_extensions.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/base/errors.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace characters {

void DamagableMuscle::Describe(engine::TypeBuilder<DamagableMuscle>& type) {
  using M = DamagableMuscle;
  type.Base<items::DamagableByCollision>()
      .Field("_breakOnDamageForce", &M::_breakOnDamageForce)
      .Note(
          "Breaks the muscle off the ragdoll when a hit's damage force (after the damagable's multiplier) "
          "reaches the break force.")
      .Field("_minDamageForceToBreak", &M::_minDamageForceToBreak)
      .Note("The least damage force that breaks the muscle off, in newtons; 0 breaks it on any hit.")
      .Field("_breakOnDeath", &M::_breakOnDeath)
      .Note("Breaks the muscle off the ragdoll when the damagable dies.")
      .Field("_muscleDisconnectMode", &M::_muscleDisconnectMode)
      .Note(
          "How it breaks off: Sever cuts only this muscle's joint (the muscles below stay joined to it and "
          "go limp), Explode cuts every joint below it too.")
      .Field("_deactivateOnBreak", &M::_deactivateOnBreak)
      .Note("Deactivates the broken-off muscles and their animation targets.")
      .Field("OnBreak", &M::OnBreak)
      .Note("Raised when the muscle breaks off the ragdoll.")
      .Field("_ignoreCollisionDamageOnPuppetNormal", &M::_ignoreCollisionDamageOnPuppetNormal)
      .Note("Takes no contact damage while the puppet is in its normal state.")
      .Field("_ignoreCollisionDamageOnPuppetGetUp", &M::_ignoreCollisionDamageOnPuppetGetUp)
      .Note("Takes no contact damage while the puppet is getting up.")
      .Field("_puppetAbility", &M::_puppetAbility)
      .Note("The puppet whose state the two ignore flags read; required when either is on.")
      .Field("_ignoreCollisionExceptionsTags", &M::_ignoreCollisionExceptionsTags)
      .Note("Contacts with objects carrying any of these tags do no damage.");
}

// A missing puppet has to fail here: at contact time it would read as Unpinned, and both ignore
// flags would silently have no effect.
void DamagableMuscle::OnAwake() {
  items::DamagableByCollision::OnAwake();
  if ((_ignoreCollisionDamageOnPuppetNormal || _ignoreCollisionDamageOnPuppetGetUp) && !_puppetAbility)
    throw engine::DataError(GetSceneObject().GetPath() +
                            ": DamagableMuscle ignores contact damage by the puppet's state but has no "
                            "_puppetAbility");
}

void DamagableMuscle::OnStart() {
  StartRoutine(FindRelay());
}

// Polls once per resume because the relay may be added to this object after OnStart; the routine
// ends at the first one found.
engine::Routine DamagableMuscle::FindRelay() {
  for (;;) {
    if (auto* relay = GetSceneObject().GetComponent<engine::RagdollMuscle>()) {
      _muscleBroadcaster = relay;
      co_return;
    }
    co_yield nullptr;
  }
}

// Damage is applied before the force is tested, so a break never replaces the damage. The test
// uses the multiplied force: (0, 180, 240) has length 300 and breaks at a limit of 300, but not at
// 301.
void DamagableMuscle::OnDamage(const items::DamageInfoPtr& damageInfo) {
  _damagableInfo.Damage(damageInfo);
  if (_breakOnDamageForce && damageInfo &&
      glm::length(_damagableInfo.GetDamageForceMultiplied(*damageInfo)) >= _minDamageForceToBreak)
    Break();
}

void DamagableMuscle::OnDamagableDeath() {
  items::DamagableByCollision::OnDamagableDeath();
  if (_breakOnDeath) Break();
}

// The relay supplies both the rig and the muscle's index in it, so without a relay or rig there is
// nothing to cut and OnBreak stays silent.
void DamagableMuscle::Break() {
  engine::RagdollMuscle* relay = _muscleBroadcaster.Get();
  engine::RagdollRig* rig = relay ? relay->GetRig() : nullptr;
  if (!rig) return;
  rig->DisconnectMuscle(relay->GetIndex(), _muscleDisconnectMode, _deactivateOnBreak);
  OnBreak.Invoke();
}

void DamagableMuscle::OnOnCollisionEnter(const engine::Collision& contact) {
  PuppetAbility* puppet = _puppetAbility.Get();
  // Unpinned matches neither flag below, so a muscle without a puppet takes contact damage as
  // usual.
  const PuppetStates state = puppet ? puppet->GetPuppetState() : PuppetStates::Unpinned;
  if (_ignoreCollisionDamageOnPuppetNormal && state == PuppetStates::Normal) return;
  if (_ignoreCollisionDamageOnPuppetGetUp && state == PuppetStates::GetUp) return;
  // A contact without a collider has no tags to test and goes on to the base class.
  if (!_ignoreCollisionExceptionsTags.empty() && contact.collider &&
      core::TagExtensions::HasAnyTag(&contact.collider->GetSceneObject(), _ignoreCollisionExceptionsTags))
    return;
  items::DamagableByCollision::OnOnCollisionEnter(contact);
}

}  // namespace characters
