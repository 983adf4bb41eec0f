#include "items/definitions/equippable_info.h"

#include <cctype>

#include "core/assets/fast_asset_reference_serde.h"
#include "engine/base/serde.h"

namespace items {

std::string SlotsText(EquipmentSlots slots) {
  const std::string named = engine::EnumToString(slots);
  if (!named.empty() && !std::isdigit(static_cast<unsigned char>(named[0])) && named[0] != '-') return named;
  std::string text;
  for (int32_t bit = 1; bit <= static_cast<int32_t>(EquipmentSlots::RightHandEquipment); bit <<= 1) {
    if ((static_cast<int32_t>(slots) & bit) == 0) continue;
    if (!text.empty()) text += ", ";
    text += engine::EnumToString(static_cast<EquipmentSlots>(bit));
  }
  return text.empty() ? named : text;
}

void EquippableInfo::Describe(engine::TypeBuilder<EquippableInfo>& type) {
  type.Base<InventoryItemInfo>()
      .Field("_equipmentTemplate", &EquippableInfo::_equipmentTemplate)
      .Field("_equipmentSlot", &EquippableInfo::_equipmentSlot)
      .Field("_isReloadable", &EquippableInfo::_isReloadable)
      .Field("_reloadTime", &EquippableInfo::_reloadTime)
      .Field("_useReloadAnimationTime", &EquippableInfo::_useReloadAnimationTime)
      .Field("_hasCapacity", &EquippableInfo::_hasCapacity)
      .Field("_capacity", &EquippableInfo::_capacity)
      .Field("_reduceCapacityOnEveryUse", &EquippableInfo::_reduceCapacityOnEveryUse)
      .Field("_reduceCapacityValue", &EquippableInfo::_reduceCapacityValue)
      .Field("_stopMovementOnUse", &EquippableInfo::_stopMovementOnUse)
      .Field("_minUseTime", &EquippableInfo::_minUseTime)
      .Field("_usePause", &EquippableInfo::_usePause)
      .Field("_firstUsePause", &EquippableInfo::_firstUsePause)
      .Field("_canBeThrowable", &EquippableInfo::_canBeThrowable)
      .Field("_onlyThrowModeEnabled", &EquippableInfo::_onlyThrowModeEnabled)
      .Field("_idleAnimation", &EquippableInfo::_idleAnimation)
      .Field("_useAnimation", &EquippableInfo::_useAnimation)
      .Field("_reloadAnimation", &EquippableInfo::_reloadAnimation)
      .Field("_throwModeIdleAnimation", &EquippableInfo::_throwModeIdleAnimation)
      .Field("_throwModeAimAnimation", &EquippableInfo::_throwModeAimAnimation)
      .Field("_throwModeThrowAnimation", &EquippableInfo::_throwModeThrowAnimation);
}

void EquippableInfo::ReleaseAddressableAssets() {
  TemplateItemInfo::ReleaseAddressableAssets();
  _equipmentTemplate.ReleaseAsset();
}

}  // namespace items
