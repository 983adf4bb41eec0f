/*
 * Registers the fields of the weapon definitions with the type registry, one Describe for each
 * class, and supplies the few values that need code. Each Describe names its direct base first, so
 * the descriptions chain in the same way as the classes: fraction gun to gun to weapon to
 * equippable, and melee to weapon. Beyond the descriptions, a constructor sets the starting
 * crosshair numbers and an accessor keeps the clip size from reading as 0. Guns, melee weapons and
 * the combat popup read the resulting data, which is shared by all weapons of one definition.
 */
#include "items/weapons/weapon_info.h"

#include "engine/base/type_registry.h"

namespace items {

// Gun and melee definitions start with these crosshair numbers too, because this constructor also
// runs for every derived class. The rest size has to stay below the largest size for the crosshair
// to have room to grow.
WeaponInfo::WeaponInfo() {
  _minCrosshairSize.SetValue(150);
  _maxCrosshairSize.SetValue(300);
  // From rest, six uses in quick succession fill the whole range: 150 + 6 * 25 = 300, leaving
  // aside any shrinking in between.
  _crosshairAdditiveValueOnUse.SetValue(25);
  // At this speed the way back from the largest size to rest, 300 - 150 = 150 units, takes 1.5
  // seconds.
  _crosshairSizeBackSpeed.SetValue(100);
}

// The name and the member pointer of an entry are separate arguments, so the compiler does not
// notice when they disagree; a copied entry needs both changed. Each note belongs to the field
// just before it, so entries must move as pairs.
void WeaponInfo::Describe(engine::TypeBuilder<WeaponInfo>& type) {
  type.Base<EquippableInfo>()
      .Field("_damagerInfo", &WeaponInfo::_damagerInfo)
      .Note("The damage each hit deals; the weapon's object is its damager.")
      .Field("_dropEquipmentOnDamage", &WeaponInfo::_dropEquipmentOnDamage)
      .Note("A hit knocks the target's held equipment in `_equipmentSlotToDrop` out of its hands.")
      .Field("_equipmentSlotToDrop", &WeaponInfo::_equipmentSlotToDrop)
      .Note("The slots whose equipment a hit knocks off.")
      .Field("_dropForce", &WeaponInfo::_dropForce)
      .Note("How hard knocked-off equipment is thrown along the hit's direction (times the hit's share).")
      .Field("_dropForceMode", &WeaponInfo::_dropForceMode)
      .Note("How the throw of knocked-off equipment is applied.")
      .Field("_useCustomCrosshair", &WeaponInfo::_useCustomCrosshair)
      .Note("The combat popup shows this weapon's own crosshair pictures.")
      .Field("_crosshairTop", &WeaponInfo::_crosshairTop)
      .Note("The crosshair's top picture, with `_useCustomCrosshair`.")
      .Field("_crosshairRight", &WeaponInfo::_crosshairRight)
      .Note("The crosshair's right picture, with `_useCustomCrosshair`.")
      .Field("_crosshairBottom", &WeaponInfo::_crosshairBottom)
      .Note("The crosshair's bottom picture, with `_useCustomCrosshair`.")
      .Field("_crosshairLeft", &WeaponInfo::_crosshairLeft)
      .Note("The crosshair's left picture, with `_useCustomCrosshair`.")
      .Field("_crosshairCenter", &WeaponInfo::_crosshairCenter)
      .Note("The crosshair's centre picture, with `_useCustomCrosshair`.")
      .Field("_minCrosshairSize", &WeaponInfo::_minCrosshairSize)
      .Note("The crosshair's size at rest, in interface units.")
      .Field("_maxCrosshairSize", &WeaponInfo::_maxCrosshairSize)
      .Note("The largest the crosshair grows, in interface units.")
      .Field("_crosshairAdditiveValueOnUse", &WeaponInfo::_crosshairAdditiveValueOnUse)
      .Note("How much the crosshair grows with each use, in interface units.")
      .Field("_crosshairSizeBackSpeed", &WeaponInfo::_crosshairSizeBackSpeed)
      .Note("How fast the crosshair shrinks back to its rest size, in interface units a second.")
      .Field("_aimAnimation", &WeaponInfo::_aimAnimation)
      .Note("The holder's animation while aiming the weapon.");
}

// Which entries matter depends on `_damageRegisterType`: a Raycast gun uses `_raycaster`, while a
// Projectile gun uses `_projectileInfo`, its speed and the pool count. The clip, ammunition and
// recoil entries apply to both kinds.
void ShootableInfo::Describe(engine::TypeBuilder<ShootableInfo>& type) {
  type.Base<WeaponInfo>()
      .Field("_recoilForce", &ShootableInfo::_recoilForce)
      .Note("How hard each shot kicks the holder's aim; 0 or less: no kick.")
      .Field("_shootingType", &ShootableInfo::_shootingType)
      .Note("Whether holding the trigger fires once, keeps firing, or may be switched between the two.")
      .Field("_damageRegisterType", &ShootableInfo::_damageRegisterType)
      .Note("Whether a shot hits at once along a cast or flies as a projectile.")
      .Field("_raycaster", &ShootableInfo::_raycaster)
      .Note(
          "The cast of a hit-at-once shot; the gun sets its direction (and its origin, when fixed) before "
          "each shot.")
      .Field("_projectileInfo", &ShootableInfo::_projectileInfo)
      .Note("The projectile fired, for the Projectile kind.")
      .Field("_projectileSpeed", &ShootableInfo::_projectileSpeed)
      .Note("The projectile's launch speed, in metres a second.")
      .Field("_precacheProjectilesCount", &ShootableInfo::_precacheProjectilesCount)
      .Note(
          "How many projectiles the pool holds when there is no pause between shots; otherwise it holds "
          "enough for the projectile's life.")
      .Field("_ammoClipSize", &ShootableInfo::_ammoClipSize)
      .Note("How many shots a clip holds; 0 counts as 1.")
      .Field("_infinityAmmo", &ShootableInfo::_infinityAmmo)
      .Note(
          "The gun never runs out: reloads fill the clip without drawing from the held ammunition (and a gun "
          "that cannot reload never empties).")
      .Field("_ammoType", &ShootableInfo::_ammoType)
      .Note("The inventory item that serves as this gun's ammunition.");
}

// Hands out a reference to the stored value itself, so whatever a caller writes through it changes
// the shared definition. A stored 0 becomes 1 on the first call and stays 1 afterwards, while 12
// comes back as 12. Reading `_ammoClipSize` directly skips this step and can still give 0.
core::IntValue& ShootableInfo::AmmoClipSize() {
  if (_ammoClipSize.GetValue() == 0) _ammoClipSize.SetValue(1);
  return _ammoClipSize;
}

// The range starts at 1 in the class, so a new definition has the full spread until it is edited;
// the count gets no starting value of its own here.
void FractionShootableInfo::Describe(engine::TypeBuilder<FractionShootableInfo>& type) {
  type.Base<ShootableInfo>()
      .Field("_fractionsCount", &FractionShootableInfo::_fractionsCount)
      .Note("How many projectiles each shot fires, spread evenly.")
      .Field("_fractionsRange", &FractionShootableInfo::_fractionsRange)
      .Note(
          "How wide the spread is: 1 spreads the outermost toward 45 degrees either side, 0 fires them all "
          "straight.");
}

void MeleeInfo::Describe(engine::TypeBuilder<MeleeInfo>& type) {
  type.Base<WeaponInfo>()
      .Field("_calculateDamageDirection", &MeleeInfo::_calculateDamageDirection)
      .Note(
          "Each hit pushes from the weapon's origin toward the target; off, along "
          "`_relativeDamageDirection`.")
      .Field("_relativeDamageDirection", &MeleeInfo::_relativeDamageDirection)
      .Note("The push's direction in the weapon origin's space, without `_calculateDamageDirection`.")
      .Field("_attackDelay", &MeleeInfo::_attackDelay)
      .Note("The wait, in seconds, between an attack starting and its zone switching on.")
      .Field("_attackTime", &MeleeInfo::_attackTime)
      .Note("How long, in seconds, the attack zone stays on; 0 or less: until the attack is stopped.")
      .Field("_damageDelay", &MeleeInfo::_damageDelay)
      .Note("The wait, in seconds, after a hit before the zone can hit again.");
}

}  // namespace items
