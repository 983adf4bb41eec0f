/*
 * Turns a successful use into a timed swing that damages what its zone touches. OnUsing starts the
 * delay timer, Attack switches the zone on and starts AttackingRoutine, and that routine calls
 * Pass until the zone is off. The rigidbody's collision detection is itself the "attack is
 * running" state, read through IsZoneOn, so without a rigidbody no pass is ever made. _canDamage
 * spaces the passes and is shared by successive attacks. OnStopUsing ends everything by switching
 * the zone off and removing both attack timers.
 */
#include "items/weapons/melee.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/errors.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"

namespace items {

void Melee::Describe(engine::TypeBuilder<Melee>& type) {
  type.Base<Weapon>()
      .Field("_triggerObjectsContainer", &Melee::_triggerObjectsContainer)
      .Note("The attack zone: the colliders inside it while it is on are damaged.")
      .Field("_attackZoneRigidbody", &Melee::_attackZoneRigidbody)
      .Note("The attack zone's body, switched to detect contacts only while an attack lasts.")
      .Field("_onDamageFX", &Melee::_onDamageFX)
      .Note("Effects played at the point of each hit.")
      .Field("_useCustomWeaponOrigin", &Melee::_useCustomWeaponOrigin)
      .Note("Uses `_weaponOrigin` as given, when set, as the point and space the hits are worked out from.")
      .Field("_weaponOrigin", &Melee::_weaponOrigin)
      .Note(
          "The transform hits are measured from; worked out at creation unless given with "
          "`_useCustomWeaponOrigin`.")
      .Field("_useTaggedParentObjectAsWeaponOrigin", &Melee::_useTaggedParentObjectAsWeaponOrigin)
      .Note("Takes the nearest parent with `_parentTag` as the weapon's origin; none found: this object.")
      .Field("_parentTag", &Melee::_parentTag)
      .Note("The tag of the parent used as the weapon's origin.");
}

void Melee::OnAwake() {
  Weapon::OnAwake();
  // Two tags for each instance, so that OnStopUsing can remove this weapon's delay and attack
  // timers without touching another weapon's.
  _attackDelayTimerID = engine::StableHash(fmt::format("{0}_{1}_AttackDelay", GetInstanceID(), "Melee"));
  _attackTimerID = engine::StableHash(fmt::format("{0}_{1}_Attack", GetInstanceID(), "Melee"));
  SwitchZone(false);
  // A custom origin that was switched on but left empty falls through to the search below, so
  // _weaponOrigin is set in either case.
  if (_useCustomWeaponOrigin && _weaponOrigin) return;
  engine::Transform* parent = nullptr;
  if (_useTaggedParentObjectAsWeaponOrigin &&
      core::TagExtensions::FindParentWithTag(&GetTransform(), _parentTag, parent)) {
    _weaponOrigin = parent;
  } else {
    _weaponOrigin = &GetTransform();
  }
}

void Melee::OnStart() {
  Weapon::OnStart();
  // A zone container that checks from its start switches the zone on there; it stays off until
  // an attack.
  if (!IsUsing()) SwitchZone(false);
}

void Melee::Initialize(ItemDataPtr itemData) {
  // This check is what makes the static_cast in GetMeleeInfo valid.
  if (!itemData || !dynamic_cast<MeleeInfo*>(itemData->GetInfo())) {
    throw engine::ArgumentError(
        fmt::format("Melee '{}': the item record holds no melee definition", GetSceneObject().GetPath()));
  }
  // Must come before the base call, which would give a record without attributes the plain
  // equippable kind.
  EnsureAttributes<MeleeAttributes>(itemData);
  Weapon::Initialize(itemData);
}

// Ignores whole scene objects, so one collider in the list also excludes the others on its object.
// The new list replaces the previous one.
void Melee::SetIgnoreColliders(const std::vector<engine::Ref<engine::Collider>>& colliders) {
  if (!_triggerObjectsContainer) return;
  core::ColliderChecker& checker = _triggerObjectsContainer->GetColliderChecker();
  core::ColliderChecker::SceneObjects objects;
  for (const auto& collider : colliders) {
    if (collider) objects.emplace_back(&collider->GetSceneObject());
  }
  checker.SetCheckSceneObjectsToIgnore(true);
  checker.SetSceneObjectsToIgnore(std::move(objects));
}

void Melee::SwitchZone(bool on) {
  if (_attackZoneRigidbody) _attackZoneRigidbody->SetDetectCollisions(on);
}

bool Melee::OnUsing() {
  if (!Weapon::OnUsing()) return false;
  // Success means the attack is armed, not that it hit. With a delay of 0.3 s and an attack time
  // of 0.2 s, the zone is on from 0.3 to 0.5 s after the attempt, while capacity is spent at the
  // attempt itself.
  core::TimersController::Instance()->StartTimer(GetMeleeInfo()->_attackDelay, _attackDelayTimerID,
                                                 engine::Bind(this, &Melee::Attack));
  return true;
}

void Melee::OnUsed(bool successfully) {
  Weapon::OnUsed(successfully);
  // A reload after every attempt would keep a failed attempt's reload running forever.
  if (successfully) StartReload();
}

void Melee::OnStopUsing() {
  Weapon::OnStopUsing();
  SwitchZone(false);
  if (auto* timers = core::TimersController::Instance()) {
    // Without this, an attack armed just before the stop would still switch the zone on
    // afterwards.
    timers->RemoveTimer(_attackDelayTimerID, false);
    timers->RemoveTimer(_attackTimerID, false);
  }
}

void Melee::Attack() {
  // A delay that ends during an attack neither extends it nor starts a second routine.
  if (IsZoneOn()) return;
  SwitchZone(true);
  core::TimerInfo& attackTime = GetMeleeInfo()->_attackTime;
  // With an attack time of 0 or less no timer ends the attack, and the zone stays on until
  // OnStopUsing.
  if (attackTime.Time.GetValue() > 0) {
    core::TimersController::Instance()->StartTimer(attackTime, _attackTimerID,
                                                   engine::Bind(this, [this] { SwitchZone(false); }));
  }
  StartRoutine(AttackingRoutine());
}

engine::Routine Melee::AttackingRoutine() {
  // Yields before the first pass, since the zone has only just been switched on and may not have
  // listed its contacts yet.
  co_yield nullptr;
  while (IsZoneOn()) {
    if (_canDamage) Pass();
    co_yield nullptr;
  }
}

// Hits each listed damagable once, even if it has several colliders. The record is cleared for
// each pass, not each attack, so a 1 s attack with a 0.4 s damage delay can hit the same target at
// about 0, 0.4 and 0.8 s.
void Melee::Pass() {
  _alreadyDamaged.clear();
  if (!_triggerObjectsContainer) return;
  MeleeInfo* info = GetMeleeInfo();
  engine::Transform& origin = _weaponOrigin ? *_weaponOrigin : GetTransform();
  // A copy: a hit may change what the zone lists.
  std::vector<engine::Ref<engine::Collider>> listed = _triggerObjectsContainer->GetObjects();
  for (const auto& ref : listed) {
    engine::Collider* collider = ref.Get();
    if (!collider) continue;
    IDamagable* damagable = FindDamagable(*collider);
    if (!damagable || std::ranges::find(_alreadyDamaged, damagable) != _alreadyDamaged.end()) continue;
    engine::Vector3 direction = info->_calculateDamageDirection
                                    ? collider->GetTransform().GetPosition() - origin.GetPosition()
                                    : origin.TransformDirection(info->_relativeDamageDirection.GetValue());
    float length = glm::length(direction);
    // Scales to length 1, so (0, 3, 4) becomes (0, 0.6, 0.8). A target right at the origin gets a
    // zero direction instead of a division by zero.
    direction = length > 1e-5f ? direction / length : engine::Vector3(0);
    engine::Vector3 position = collider->ClosestPoint(origin.GetPosition());
    MakeDamage(*damagable, 1, direction, position);
    _alreadyDamaged.push_back(damagable);
    if (_onDamageFX) _onDamageFX->PlayFeedbacks(position);
    // Closes the gate for later passes only; this loop goes on to the remaining targets. A pass
    // that hits nothing leaves it open, so the next one tries again at once.
    _canDamage = false;
    core::TimersController::Instance()->StartTimer(info->_damageDelay, 0,
                                                   engine::Bind(this, [this] { _canDamage = true; }));
  }
}

}  // namespace items
