#include "items/weapons/weapon_info.h"

#include "core/assets/fast_asset_reference_serde.h"
#include "engine/base/serde.h"

namespace items {

WeaponInfo::WeaponInfo() {
  _minCrosshairSize.SetValue(150);
  _maxCrosshairSize.SetValue(300);
  _crosshairAdditiveValueOnUse.SetValue(25);
  _crosshairSizeBackSpeed.SetValue(100);
}

void WeaponInfo::Describe(engine::TypeBuilder<WeaponInfo>& type) {
  type.Base<EquippableInfo>()
      .Field("_damagerInfo", &WeaponInfo::_damagerInfo)
      .Field("_dropEquipmentOnDamage", &WeaponInfo::_dropEquipmentOnDamage)
      .Field("_equipmentSlotToDrop", &WeaponInfo::_equipmentSlotToDrop)
      .Field("_dropForce", &WeaponInfo::_dropForce)
      .Field("_dropForceMode", &WeaponInfo::_dropForceMode)
      .Field("_useCustomCrosshair", &WeaponInfo::_useCustomCrosshair)
      .Field("_crosshairTop", &WeaponInfo::_crosshairTop)
      .Field("_crosshairRight", &WeaponInfo::_crosshairRight)
      .Field("_crosshairBottom", &WeaponInfo::_crosshairBottom)
      .Field("_crosshairLeft", &WeaponInfo::_crosshairLeft)
      .Field("_crosshairCenter", &WeaponInfo::_crosshairCenter)
      .Field("_minCrosshairSize", &WeaponInfo::_minCrosshairSize)
      .Field("_maxCrosshairSize", &WeaponInfo::_maxCrosshairSize)
      .Field("_crosshairAdditiveValueOnUse", &WeaponInfo::_crosshairAdditiveValueOnUse)
      .Field("_crosshairSizeBackSpeed", &WeaponInfo::_crosshairSizeBackSpeed)
      .Field("_aimAnimation", &WeaponInfo::_aimAnimation);
}

void ShootableInfo::Describe(engine::TypeBuilder<ShootableInfo>& type) {
  type.Base<WeaponInfo>()
      .Field("_recoilForce", &ShootableInfo::_recoilForce)
      .Field("_shootingType", &ShootableInfo::_shootingType)
      .Field("_damageRegisterType", &ShootableInfo::_damageRegisterType)
      .Field("_raycaster", &ShootableInfo::_raycaster)
      .Field("_projectileInfo", &ShootableInfo::_projectileInfo)
      .Field("_projectileSpeed", &ShootableInfo::_projectileSpeed)
      .Field("_precacheProjectilesCount", &ShootableInfo::_precacheProjectilesCount)
      .Field("_ammoClipSize", &ShootableInfo::_ammoClipSize)
      .Field("_infinityAmmo", &ShootableInfo::_infinityAmmo)
      .Field("_ammoType", &ShootableInfo::_ammoType);
}

core::IntValue& ShootableInfo::AmmoClipSize() {
  if (_ammoClipSize.GetValue() == 0) _ammoClipSize.SetValue(1);
  return _ammoClipSize;
}

void FractionShootableInfo::Describe(engine::TypeBuilder<FractionShootableInfo>& type) {
  type.Base<ShootableInfo>()
      .Field("_fractionsCount", &FractionShootableInfo::_fractionsCount)
      .Field("_fractionsRange", &FractionShootableInfo::_fractionsRange);
}

void MeleeInfo::Describe(engine::TypeBuilder<MeleeInfo>& type) {
  type.Base<WeaponInfo>()
      .Field("_calculateDamageDirection", &MeleeInfo::_calculateDamageDirection)
      .Field("_relativeDamageDirection", &MeleeInfo::_relativeDamageDirection)
      .Field("_attackDelay", &MeleeInfo::_attackDelay)
      .Field("_attackTime", &MeleeInfo::_attackTime)
      .Field("_damageDelay", &MeleeInfo::_damageDelay);
}

}  // namespace items
