#include "items/register.h"

#include "engine/base/type_registry.h"
#include "items/damage/damagable_by_collision.h"
#include "items/damage/damage_event_components.h"
#include "items/damage/damager.h"
#include "items/damage/explodable.h"
#include "items/damage/healer.h"
#include "items/damage/pending_core.h"
#include "items/definitions/currency_adder.h"
#include "items/definitions/item_info.h"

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
  engine::Register<ITextSource>();
  engine::RegisterEnum<FlyingCurrencyInfo::IncreaseValueTypes>(
      {{"None", 0}, {"IncreaseEachTimeOriginReached", 1}, {"IncreaseToCurrencyValueOnceOriginReached", 2}});
  engine::Register<FlyingCurrencyInfo>();
  engine::RegisterEnum<CurrencyAdderInfo::ValueTypesToAdd>({{"InitialTextValue", 0}, {"SetValue", 1}});
  engine::Register<CurrencyAdderInfo>();
  engine::Register<CurrencyAdder>();
}

// Framework pieces this module uses before the framework has them.
void RegisterPendingCoreTypes() {
  engine::RegisterEnum<core::ColliderChecker::CheckTypes>({{"AND", 0}, {"OR", 1}});
  engine::Register<core::ColliderChecker>();
  engine::RegisterEnum<core::Raycaster::CastTypes>({{"Raycast", 0}, {"SphereCast", 1}});
  engine::Register<core::Raycaster>();
  engine::Register<core::ColliderTriggerObjectsContainer>();
  engine::Register<core::ColliderRaycastObjectsContainer>();
  engine::Register<core::RigidbodyCachedVelocities>();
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
  engine::RegisterEnum<PositionTypes>({{"Vector3", 0}, {"Transform", 1}});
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

}  // namespace

void RegisterItemsTypes() {
  RegisterDefinitionTypes();
  RegisterPendingCoreTypes();
  RegisterDamageTypes();
}

}  // namespace items
