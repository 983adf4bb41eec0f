#include "core/events/names.h"

#include "engine/base/type_registry.h"

namespace core {

void RegisterNameTypes() {
  using engine::RegisterEnum;
  RegisterEnum<DefaultEventMessage>({CORE_DEFAULT_EVENT_MESSAGES(CORE_ENUM_ENTRY)});
  RegisterEnum<CustomEventMessage>({});
  RegisterEnum<DefaultSaveNames>({CORE_DEFAULT_SAVE_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<CustomSaveNames>({CORE_CUSTOM_SAVE_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<DefaultAnalyticsEventName>({CORE_DEFAULT_ANALYTICS_EVENT_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<CustomAnalyticsEventName>({CORE_CUSTOM_ANALYTICS_EVENT_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<DefaultAnalyticsParameterName>({CORE_DEFAULT_ANALYTICS_PARAMETER_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<DefaultPopupNames>({CORE_DEFAULT_POPUP_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<CustomPopupNames>({CORE_CUSTOM_POPUP_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<CurrencyTypes>({CORE_CURRENCY_TYPES(CORE_ENUM_ENTRY)});
  RegisterEnum<ControlTypeNames>({CORE_CONTROL_TYPE_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<LevelItemStates>({CORE_LEVEL_ITEM_STATES(CORE_ENUM_ENTRY)});
  RegisterEnum<ShopItemStates>({CORE_SHOP_ITEM_STATES(CORE_ENUM_ENTRY)});
  RegisterEnum<UpdateTypes>({CORE_UPDATE_TYPES(CORE_ENUM_ENTRY)});
  RegisterEnum<AttributeNames>({CORE_ATTRIBUTE_NAMES(CORE_ENUM_ENTRY)});
  RegisterEnum<EventMessageType>({CORE_EVENT_MESSAGE_TYPES(CORE_ENUM_ENTRY)});
}

}  // namespace core
