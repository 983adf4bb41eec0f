#include "items/register.h"

#include "engine/base/type_registry.h"
#include "items/damage/damagable_by_collision.h"
#include "items/damage/damage_event_components.h"
#include "items/damage/damager.h"
#include "items/damage/explodable.h"
#include "items/damage/healer.h"
#include "items/definitions/currency_adder.h"
#include "items/definitions/equippable_info.h"
#include "items/definitions/item_info.h"
#include "items/inventory/inventory_system.h"
#include "items/inventory/pickable_item.h"
#include "items/weapons/equippable.h"
#include "items/weapons/melee.h"
#include "items/weapons/weapon.h"

namespace items {

namespace {

void RegisterDefinitionTypes() {
  engine::Register<LocalizedString>();
  engine::Register<NotUnloadableAsset>();
  engine::RegisterEnum<ItemOtherData::DataTypes>(
      {{"String", 0}, {"Int", 1}, {"Float", 2}, {"LocalizedString", 3}});
  engine::Register<ItemOtherData>();
  engine::Register<ItemInfo>();
  engine::Register<ShopItemPrice>();
  engine::Register<ShopItemInfo>();
  engine::Register<CurrencyItemInfo>();
  engine::Register<TemplateItemInfo>();
  engine::Register<InventoryItemInfo>();
  engine::Register<core::SingletonAsset<core::AssetList<ItemInfo>>>();
  engine::Register<core::AssetList<ItemInfo>>();
  engine::Register<ItemInfoList>();
  engine::RegisterEnum<EquipmentSlots>({{"Head", 1},
                                        {"Body", 2},
                                        {"LeftLeg", 4},
                                        {"RightLeg", 8},
                                        {"LeftFoot", 16},
                                        {"RightFoot", 32},
                                        {"LeftArm", 64},
                                        {"RightArm", 128},
                                        {"LeftHand", 256},
                                        {"RightHand", 512},
                                        {"LeftHandEquipment", 1024},
                                        {"RightHandEquipment", 2048},
                                        {"HandsEquipment", 3072},
                                        {"All", 4095}});
  engine::Register<EquippableInfo>();
  engine::Register<ITextSource>();
  engine::RegisterEnum<FlyingCurrencyInfo::IncreaseValueTypes>(
      {{"None", 0}, {"IncreaseEachTimeOriginReached", 1}, {"IncreaseToCurrencyValueOnceOriginReached", 2}});
  engine::Register<FlyingCurrencyInfo>();
  engine::RegisterEnum<CurrencyAdderInfo::ValueTypesToAdd>({{"InitialTextValue", 0}, {"SetValue", 1}});
  engine::Register<CurrencyAdderInfo>();
  engine::Register<CurrencyAdder>();
}

void RegisterDamageTypes() {
  engine::Register<DamageInfo>();
  engine::Register<IDamagable>();
  engine::RegisterEnum<DamagableEventType>({{"PreDamage", 0}, {"PostDamage", 1}});
  engine::Register<InvokeDamageConditions>();
  engine::Register<core::EventPair<InvokeDamageConditions>>();
  engine::Register<core::TagPair<core::FloatValue>>();
  engine::Register<DamagableInfo>();
  engine::Register<Damagable>();
  engine::Register<DamagableByCollision>();
  engine::Register<DamagerInfo>();
  engine::RegisterEnum<Damager::DamageTriggerTypes>({{"Trigger", 0}, {"Raycast", 1}});
  engine::RegisterEnum<Damager::DamageForceDirectionTypes>(
      {{"ForceTowardVector", 0}, {"ForceTowardTransform", 1}, {"ForceFromTransform", 2}});
  engine::Register<Damager>();
  engine::Register<Explodable>();
  engine::Register<Healer>();
  engine::Register<OnDamageEvents>();
  engine::Register<InstantiateOnDamageEvent>();
}

void RegisterInventoryTypes() {
  engine::RegisterEnum<InventoryType>({{"Main", 0}, {"Equipment", 1}, {"DefaultEquipment", 2}});
  engine::Register<ItemData>();
  engine::Register<CellData>();
  engine::Register<InventoryInfo>();
  engine::Register<InventoryCellData>();
  engine::Register<InventorySystem>();
  engine::Register<PickableItem>();
}

void RegisterWeaponTypes() {
  engine::Register<Equippable>();
  engine::RegisterEnum<CustomRigidbodyConstraints>({{"None", 0},
                                                    {"FreezePositionX", 2},
                                                    {"FreezePositionY", 4},
                                                    {"FreezePositionZ", 8},
                                                    {"FreezePosition", 14},
                                                    {"FreezeRotationX", 16},
                                                    {"FreezeRotationY", 32},
                                                    {"FreezeRotationZ", 64},
                                                    {"FreezeRotation", 112},
                                                    {"FreezeAll", 126}});
  engine::Register<core::TagPair<engine::Ref<engine::FeedbackPlayer>>>();
  engine::Register<ProjectileInfo>();
  engine::Register<ExplodableProjectileInfo>();
  engine::RegisterEnum<TargetRegisterType>({{"None", 0}, {"Trigger", 1}, {"Collision", 2}});
  engine::Register<Projectile>();
  engine::Register<ExplodableProjectile>();
  engine::Register<WeaponInfo>();
  engine::RegisterEnum<ShootingTypes>({{"Single", 0}, {"Automatic", 1}, {"Changeable", 2}});
  engine::RegisterEnum<DamageRegisterTypes>({{"Raycast", 0}, {"Projectile", 1}});
  engine::Register<ShootableInfo>();
  engine::Register<FractionShootableInfo>();
  engine::Register<MeleeInfo>();
  engine::Register<core::BoxedValue<CellDataPtr>>("BoxedCellData");
  engine::Register<Weapon>();
  engine::Register<Shootable>();
  engine::Register<FractionShootable>();
  engine::Register<Melee>();
}

}  // namespace

void RegisterItemsTypes() {
  RegisterDefinitionTypes();
  RegisterDamageTypes();
  RegisterInventoryTypes();
  RegisterWeaponTypes();
}

}  // namespace items
