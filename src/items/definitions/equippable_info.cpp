/*
 * Turns a set of equipment slots into readable text, registers the equippable definition's fields
 * with the type system, and gives back the assets a definition has loaded. Registration and
 * release both follow the inheritance chain: this level handles its own members and leaves the
 * rest to its base. An equippable refers to two templates, the inherited one for the item in the
 * world and its own for the item when equipped, and one release call covers both.
 */
#include "items/definitions/equippable_info.h"

#include <cctype>

#include "engine/base/type_registry.h"

namespace items {

// Tries the enum's own name first and lists single slots only when there is none. HandsEquipment
// (3072) is a member and comes back by name; Head with Body is 3, which no member has, so the loop
// finds bits 1 and 2 and gives "Head, Body".
std::string SlotsText(EquipmentSlots slots) {
  const std::string named = engine::EnumToString(slots);
  // A text that starts with a digit or a minus sign is taken as a bare number, not a member name.
  // The cast matters because isdigit is undefined for negative char values.
  if (!named.empty() && !std::isdigit(static_cast<unsigned char>(named[0])) && named[0] != '-') return named;
  std::string text;
  // Doubling visits 1, 2, 4 up to 2048, so slots are listed from the lowest bit up and a union
  // such as HandsEquipment is never used as a part.
  for (int32_t bit = 1; bit <= static_cast<int32_t>(EquipmentSlots::RightHandEquipment); bit <<= 1) {
    if ((static_cast<int32_t>(slots) & bit) == 0) continue;
    if (!text.empty()) text += ", ";
    text += engine::EnumToString(static_cast<EquipmentSlots>(bit));
  }
  // With no slot bit set, as for the empty set, the text from EnumToString is returned instead of
  // an empty one.
  return text.empty() ? named : text;
}

void EquippableInfo::Describe(engine::TypeBuilder<EquippableInfo>& type) {
  type.Base<InventoryItemInfo>()
      .Field("_equipmentTemplate", &EquippableInfo::_equipmentTemplate)
      .Note("The template made into the item when it is equipped.")
      .Field("_equipmentSlot", &EquippableInfo::_equipmentSlot)
      .Note("Where the item is held (a hand, or several slots at once).")
      .Field("_isReloadable", &EquippableInfo::_isReloadable)
      .Note("The item can be reloaded; off, reloading does nothing.")
      .Field("_reloadTime", &EquippableInfo::_reloadTime)
      .Note("How long a reload takes, in seconds (times the holder's reload multiplier).")
      .Field("_useReloadAnimationTime", &EquippableInfo::_useReloadAnimationTime)
      .Note("A reload lasts as long as `_reloadAnimation` plays, in place of `_reloadTime`.")
      .Field("_hasCapacity", &EquippableInfo::_hasCapacity)
      .Note("The item holds a limited number of uses (ammunition); empty, it cannot be used.")
      .Field("_capacity", &EquippableInfo::_capacity)
      .Note("How many uses the item holds when full.")
      .Field("_reduceCapacityOnEveryUse", &EquippableInfo::_reduceCapacityOnEveryUse)
      .Note("Each use takes `_reduceCapacityValue` from what is left.")
      .Field("_reduceCapacityValue", &EquippableInfo::_reduceCapacityValue)
      .Note("How much each use takes from what is left.")
      .Field("_stopMovementOnUse", &EquippableInfo::_stopMovementOnUse)
      .Note("Read by nothing; kept so that data that sets it still loads.")
      .Field("_minUseTime", &EquippableInfo::_minUseTime)
      .Note(
          "The least time, in seconds, a use lasts once started, even when the holder lets go sooner; 0: "
          "none.")
      .Field("_usePause", &EquippableInfo::_usePause)
      .Note("The pause, in seconds, after each use before the next one; 0 or less: none.")
      .Field("_firstUsePause", &EquippableInfo::_firstUsePause)
      .Note("A warm-up, in seconds, before the first use of each period of using; 0 or less: none.")
      .Field("_canBeThrowable", &EquippableInfo::_canBeThrowable)
      .Note("The item can be thrown.")
      .Field("_onlyThrowModeEnabled", &EquippableInfo::_onlyThrowModeEnabled)
      .Note(
          "The item is only thrown: equipping it enters throw mode at once, and leaving throw mode is "
          "refused.")
      .Field("_idleAnimation", &EquippableInfo::_idleAnimation)
      .Note("The holder's animation while the item is held.")
      .Field("_useAnimation", &EquippableInfo::_useAnimation)
      .Note("The holder's animation while the item is used.")
      .Field("_reloadAnimation", &EquippableInfo::_reloadAnimation)
      .Note("The holder's animation while the item reloads.")
      .Field("_throwModeIdleAnimation", &EquippableInfo::_throwModeIdleAnimation)
      .Note("The holder's animation while in throw mode.")
      .Field("_throwModeAimAnimation", &EquippableInfo::_throwModeAimAnimation)
      .Note("The holder's animation while aiming a throw.")
      .Field("_throwModeThrowAnimation", &EquippableInfo::_throwModeThrowAnimation)
      .Note("The holder's animation for the throw itself.");
}

void EquippableInfo::ReleaseAddressableAssets() {
  // The call names the base class because a plain call would be virtual and come straight back
  // here without end.
  TemplateItemInfo::ReleaseAddressableAssets();
  _equipmentTemplate.ReleaseAsset();
}

}  // namespace items
