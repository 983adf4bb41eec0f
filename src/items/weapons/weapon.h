// Weapon: an equippable that deals the damage of its definition (or of its own override) and can
// knock the target's held items off. Shootable: a gun firing one ray or projectile per successful
// attempt, with a clip kept in the inventory record and a reserve kept by the component.
// FractionShootable: a gun whose shot is several fractions spread across a range.
#pragma once

#include <vector>

#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_info.h"
#include "engine/physics/collider.h"
#include "items/damage/damagable.h"
#include "items/weapons/equippable.h"
#include "items/weapons/weapon_info.h"

namespace items {

class Weapon : public Equippable {
 public:
  static void Describe(engine::TypeBuilder<Weapon>& type);

  /// The record's definition must be a WeaponInfo (else engine::ArgumentError).
  void Initialize(ItemDataPtr itemData) override;
  /// Once initialized, asks the screens for the combat popup `combatPopupInfo` with the
  /// arguments [this weapon, the cell] (the cell boxed; none gives an empty entry).
  virtual void ShowCombatPopup(engine::Ref<core::PopupInfo> combatPopupInfo, CellDataPtr cellData);
  /// Empty here; guns make their projectiles ignore the colliders, melee weapons their zone.
  virtual void SetIgnoreColliders(const std::vector<engine::Ref<engine::Collider>>& colliders);
  WeaponInfo* GetWeaponInfo() const { return static_cast<WeaponInfo*>(Info()); }

  bool _overrideDamager = false;
  DamagerInfo _overridenDamagerInfo;
  bool _showCombatPopupOnInitialize = false;
  engine::Ref<core::PopupInfo> _combatPopupInfo;
  engine::Event<engine::Ref<Weapon>, DamageInfoPtr, engine::Ref<IDamagable>> OnDamage;
  engine::Event<engine::Ref<Weapon>, engine::Ref<IDamagable>> OnKill;

 protected:
  /// Makes the attributes of this weapon's kind for a record that has none.
  template <class A>
  void EnsureAttributes(const ItemDataPtr& itemData) {
    auto* info = itemData ? itemData->Equippable() : nullptr;
    if (!info || itemData->_attributes) return;
    auto attributes = std::make_shared<A>();
    attributes->CapacityLeft = info->Capacity();
    itemData->_attributes = attributes;
  }
  /// The hit: applies the damage, knocks equipment off when the definition says so, raises
  /// OnDamage and, when the target's health is now 0 or less, OnKill.
  virtual void MakeDamage(IDamagable& target, float damageMultiplier, engine::Vector3 damageDirection,
                          engine::Vector3 damagePosition);
  void OnOnDestroy() override;
  /// The weapon kind's own initialization, after the equippable's and before the popup.
  virtual void InitializeWeapon() {}

 private:
  void KnockOff(IDamagable& target, engine::Vector3 direction, float multiplier);

  engine::Ref<core::BoxedValue<CellDataPtr>> _cellBox;  // the popup's cell argument, owned here
};

class Shootable : public Weapon {
 public:
  static void Describe(engine::TypeBuilder<Shootable>& type);

  void Initialize(ItemDataPtr itemData) override;
  /// Sets the reserve and returns how many rounds of it fit in the clip.
  int AddAmmo(int totalAmmoAmount);
  ShootableInfo* GetShootableInfo() const { return static_cast<ShootableInfo*>(Info()); }
  ShootableAttributes* GetShootableAttributes() const {
    return static_cast<ShootableAttributes*>(Attributes());
  }
  /// Accepted only when the definition's type is Changeable.
  void SetShootingType(ShootingTypes type);
  const std::vector<engine::Ref<Projectile>>& Projectiles() const { return _projectiles; }
  bool AllProjectilesSpawned() const { return _allProjectilesSpawned; }
  Projectile* LastStartedProjectile() const { return _lastStartedProjectile.Get(); }
  virtual void OnProjectileCollision(IDamagable& target, float damageMultiplier,
                                     engine::Vector3 damageDirection, engine::Vector3 damagePosition);
  /// Once the pool is complete (at a frame update), every pool projectile ignores the objects of
  /// `colliders`; nothing happens when one of them is empty.
  void SetIgnoreColliders(const std::vector<engine::Ref<engine::Collider>>& colliders) override;

  engine::Ref<engine::Transform> _projectileStartPoint;
  bool _shotInControllerLookDirection = false;
  engine::Ref<engine::Transform> _shotDirectionTransform;
  engine::Ref<core::Tag> _controllerTag;
  bool _basedOnProjectileTemplate = false;
  engine::Ref<engine::SceneObject> _projectileTemplate;  // a placed projectile, copied, then destroyed
  engine::Event<engine::Ref<Shootable>> OnAmmoAdded;
  engine::Event<engine::Ref<Shootable>> OnAmmoClipEmpty;
  int AmmoTotal = 0;

 protected:
  bool OnUsing() override;
  void OnUsed(bool successfully) override;
  void OnStopUsing() override;
  void OnReloadCompleted() override;
  void OnOnDestroy() override;
  void InitializeWeapon() override;
  /// Makes the pool; entries from the definition's template arrive later, in any order.
  virtual void InitializeProjectiles(int projectilesCount);
  int PoolSize();
  void StartPoolProjectile(Projectile& projectile, engine::Vector3 position, engine::Vector3 direction,
                           bool detach);
  virtual void Shot();
  virtual void ConsumeAmmo();
  /// Damages the nearest hit of one cast of the definition's ray along `direction`.
  void CastRay(engine::Vector3 direction);
  engine::Vector3 ShotForward() const;
  void AddPoolEntry(size_t index, engine::SceneObject* object);
  engine::Routine IgnoreCollidersWhenSpawned(std::vector<engine::Ref<engine::Collider>> colliders);

  ShootingTypes _shootingType = ShootingTypes::Single;
  bool _wasShot = false;
  std::vector<engine::Ref<Projectile>> _projectiles;
  bool _allProjectilesSpawned = false;
  int _arrivedProjectiles = 0;
  engine::Ref<Projectile> _lastStartedProjectile;
};

class FractionShootable final : public Shootable {
 public:
  static void Describe(engine::TypeBuilder<FractionShootable>& type);
  void Initialize(ItemDataPtr itemData) override;
  FractionShootableInfo* GetFractionShootableInfo() const {
    return static_cast<FractionShootableInfo*>(Info());
  }
  /// The world direction of fraction `index` of `count` (unit, or zero).
  engine::Vector3 FractionDirection(int index, int count) const;

  bool _is2D = false;
  engine::Vector3 _projectileDirection{0};

 protected:
  void InitializeProjectiles(int projectilesCount) override;
  void Shot() override;
};

}  // namespace items
