// Melee: a melee weapon. A successful attempt arms an attack after the attack delay; the attack
// switches the zone on (its body's collision detection) for the attack time, and while it is on
// every damagable listed by the zone is hit once per pass, passes spaced by the damage delay.
// When the definition is reloadable, each successful attempt is followed by a reload.
#pragma once

#include <vector>

#include "core/detection/trigger_objects_container.h"
#include "engine/physics/rigidbody.h"
#include "items/weapons/weapon.h"

namespace items {

class Melee final : public Weapon {
 public:
  static void Describe(engine::TypeBuilder<Melee>& type);

  void Initialize(ItemDataPtr itemData) override;
  void SetIgnoreColliders(const std::vector<engine::Ref<engine::Collider>>& colliders) override;
  MeleeInfo* GetMeleeInfo() const { return static_cast<MeleeInfo*>(Info()); }
  bool IsZoneOn() const { return _attackZoneRigidbody && _attackZoneRigidbody->GetDetectCollisions(); }

  engine::Ref<core::ColliderTriggerObjectsContainer> _triggerObjectsContainer;
  engine::Ref<engine::Rigidbody> _attackZoneRigidbody;
  engine::Ref<engine::FeedbackPlayer> _onDamageFX;
  bool _useCustomWeaponOrigin = false;
  engine::Ref<engine::Transform> _weaponOrigin;
  bool _useTaggedParentObjectAsWeaponOrigin = false;
  engine::Ref<core::Tag> _parentTag;

 protected:
  void OnAwake() override;
  void OnStart() override;
  bool OnUsing() override;
  void OnUsed(bool successfully) override;
  void OnStopUsing() override;
  void Attack();
  engine::Routine AttackingRoutine();

 private:
  void SwitchZone(bool on);
  void Pass();

  int _attackDelayTimerID = 0;
  int _attackTimerID = 0;
  bool _canDamage = true;
  std::vector<IDamagable*> _alreadyDamaged;
};

}  // namespace items
