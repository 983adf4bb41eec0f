// The weapon definitions (shared data assets, never written at run time except where noted) and
// the per-item runtime attributes that guns keep in their inventory record.
#pragma once

#include <cstdint>

#include "core/animation/animation_info.h"
#include "core/assets/fast_asset_reference.h"
#include "core/detection/raycaster.h"
#include "core/values/base_value.h"
#include "engine/physics/physics_types.h"
#include "items/damage/damager_info.h"
#include "items/definitions/equippable_info.h"
#include "items/weapons/projectile.h"

namespace items {

class WeaponInfo : public EquippableInfo {
 public:
  static void Describe(engine::TypeBuilder<WeaponInfo>& type);
  WeaponInfo();
  DamagerInfo& GetDamagerInfo() { return _damagerInfo; }

  DamagerInfo _damagerInfo;
  bool _dropEquipmentOnDamage = false;
  EquipmentSlots _equipmentSlotToDrop{};
  core::FloatValue _dropForce;
  engine::ForceMode _dropForceMode = engine::ForceMode::Force;
  // The crosshair and the aim animation are read by the combat popup and the aim ability.
  bool _useCustomCrosshair = false;
  core::FastAssetReference<engine::DataAsset> _crosshairTop;
  core::FastAssetReference<engine::DataAsset> _crosshairRight;
  core::FastAssetReference<engine::DataAsset> _crosshairBottom;
  core::FastAssetReference<engine::DataAsset> _crosshairLeft;
  core::FastAssetReference<engine::DataAsset> _crosshairCenter;
  core::FloatValue _minCrosshairSize;
  core::FloatValue _maxCrosshairSize;
  core::FloatValue _crosshairAdditiveValueOnUse;
  core::FloatValue _crosshairSizeBackSpeed;
  core::AnimationInfo _aimAnimation;
};

enum class ShootingTypes { Single = 0, Automatic = 1, Changeable = 2 };
enum class DamageRegisterTypes { Raycast = 0, Projectile = 1 };

class ShootableInfo : public WeaponInfo {
 public:
  static void Describe(engine::TypeBuilder<ShootableInfo>& type);
  /// A current value of 0 is first replaced by 1 in this definition.
  core::IntValue& AmmoClipSize();
  /// The ray of Raycast mode; the gun aims it (origin and direction) before each cast.
  core::Raycaster& GetRaycaster() { return _raycaster; }
  /// The item the gun loads from its holder's bag; null for none.
  InventoryItemInfo* AmmoType() const { return _ammoType.Get(); }

  core::FloatValue _recoilForce;  // read by the characters' abilities: above 0 kicks the aim
  ShootingTypes _shootingType = ShootingTypes::Single;
  DamageRegisterTypes _damageRegisterType = DamageRegisterTypes::Raycast;
  core::Raycaster _raycaster;
  engine::Ref<ProjectileInfo> _projectileInfo;
  core::FloatValue _projectileSpeed;
  int32_t _precacheProjectilesCount = 0;
  core::IntValue _ammoClipSize;
  bool _infinityAmmo = false;
  engine::Ref<InventoryItemInfo> _ammoType;
};

class FractionShootableInfo : public ShootableInfo {
 public:
  static void Describe(engine::TypeBuilder<FractionShootableInfo>& type);
  core::IntValue _fractionsCount;
  float _fractionsRange = 1;
};

class MeleeInfo : public WeaponInfo {
 public:
  static void Describe(engine::TypeBuilder<MeleeInfo>& type);
  bool _calculateDamageDirection = true;
  core::Vector3Value _relativeDamageDirection;
  core::TimerInfo _attackDelay;
  core::TimerInfo _attackTime;
  core::TimerInfo _damageDelay;
};

struct ShootableAttributes : WeaponAttributes {
  int32_t AmmoInClip = 0;
};
struct MeleeAttributes : WeaponAttributes {};

}  // namespace items
