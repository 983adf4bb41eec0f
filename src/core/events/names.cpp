/*
 * Registers each enumeration listed here with the engine's type registry, by type alone and with
 * no name text.
 */
#include "core/events/names.h"

#include "engine/base/type_registry.h"

namespace core {

// The list is kept by hand: an enumeration added to the names header is not picked up here without
// its own line.
void RegisterNameTypes() {
  using engine::RegisterEnum;
  RegisterEnum<DefaultEventMessage>();
  RegisterEnum<CustomEventMessage>();
  RegisterEnum<DefaultSaveNames>();
  RegisterEnum<CustomSaveNames>();
  RegisterEnum<DefaultAnalyticsEventName>();
  RegisterEnum<CustomAnalyticsEventName>();
  RegisterEnum<DefaultAnalyticsParameterName>();
  RegisterEnum<DefaultPopupNames>();
  RegisterEnum<CustomPopupNames>();
  RegisterEnum<CurrencyTypes>();
  RegisterEnum<ControlTypeNames>();
  RegisterEnum<LevelItemStates>();
  RegisterEnum<ShopItemStates>();
  RegisterEnum<UpdateTypes>();
  RegisterEnum<AttributeNames>();
  RegisterEnum<EventMessageType>();
}

}  // namespace core
