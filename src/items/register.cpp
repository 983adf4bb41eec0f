/*
 * Hands the items module's types to the engine's type registry, one call for each type.
 * RegisterItemsTypes is the entry point the header declares; it runs four helpers, for
 * definitions, damage, inventory and weapons, which sit in an unnamed namespace and so can't be
 * called from other files. No state is kept here, and a new type gets its line in the helper of
 * its group.
 */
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

// Enums go through RegisterEnum and classes through Register. An enum nested in a class is named
// through its owner and has a line of its own above it, as ItemOtherData::DataTypes has above
// ItemOtherData.
void RegisterDefinitionTypes() {
  engine::Register<LocalizedString>();
  engine::Register<NotUnloadableAsset>();
  engine::RegisterEnum<ItemOtherData::DataTypes>();
  engine::Register<ItemOtherData>();
  engine::Register<ItemInfo>();
  engine::Register<ShopItemPrice>();
  engine::Register<ShopItemInfo>();
  engine::Register<CurrencyItemInfo>();
  engine::Register<TemplateItemInfo>();
  engine::Register<InventoryItemInfo>();
  // Each instantiation of a template is a separate C++ type, so the asset list and the singleton
  // around it each have a line with the full type.
  engine::Register<core::SingletonAsset<core::AssetList<ItemInfo>>>();
  engine::Register<core::AssetList<ItemInfo>>();
  engine::Register<ItemInfoList>();
  engine::RegisterEnum<EquipmentSlots>();
  engine::Register<EquippableInfo>();
  engine::Register<ITextSource>();
  engine::RegisterEnum<FlyingCurrencyInfo::IncreaseValueTypes>();
  engine::Register<FlyingCurrencyInfo>();
  engine::RegisterEnum<CurrencyAdderInfo::ValueTypesToAdd>();
  engine::Register<CurrencyAdderInfo>();
  engine::Register<CurrencyAdder>();
}

void RegisterDamageTypes() {
  engine::Register<DamageInfo>();
  engine::Register<IDamagable>();
  engine::RegisterEnum<DamagableEventType>();
  engine::Register<InvokeDamageConditions>();
  engine::Register<core::EventPair<InvokeDamageConditions>>();
  engine::Register<core::TagPair<core::FloatValue>>();
  engine::Register<DamagableInfo>();
  engine::Register<Damagable>();
  engine::Register<DamagableByCollision>();
  engine::Register<DamagerInfo>();
  engine::RegisterEnum<Damager::DamageTriggerTypes>();
  engine::RegisterEnum<Damager::DamageForceDirectionTypes>();
  engine::Register<Damager>();
  engine::Register<Explodable>();
  engine::Register<Healer>();
  engine::Register<OnDamageEvents>();
  engine::Register<InstantiateOnDamageEvent>();
}

void RegisterInventoryTypes() {
  engine::RegisterEnum<InventoryType>();
  engine::Register<ItemData>();
  engine::Register<CellData>();
  engine::Register<InventoryInfo>();
  engine::Register<InventoryCellData>();
  engine::Register<InventorySystem>();
  engine::Register<PickableItem>();
}

// Bases stand above the types that name them as Base in their Describe: ProjectileInfo above
// ExplodableProjectileInfo, Projectile above ExplodableProjectile, Weapon above Melee.
void RegisterWeaponTypes() {
  engine::Register<Equippable>();
  engine::RegisterEnum<CustomRigidbodyConstraints>();
  engine::Register<core::TagPair<engine::Ref<engine::FeedbackPlayer>>>();
  engine::Register<ProjectileInfo>();
  engine::Register<ExplodableProjectileInfo>();
  engine::RegisterEnum<TargetRegisterType>();
  engine::Register<Projectile>();
  engine::Register<ExplodableProjectile>();
  engine::Register<WeaponInfo>();
  engine::RegisterEnum<ShootingTypes>();
  engine::RegisterEnum<DamageRegisterTypes>();
  engine::Register<ShootableInfo>();
  engine::Register<FractionShootableInfo>();
  engine::Register<MeleeInfo>();
  // The one registration here that passes a name. The string is independent of the C++ type, so
  // renaming CellDataPtr leaves it unchanged.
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
