#include "core/debug/debug_manager.h"

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"

namespace core {

void CurrencyValue::Describe(engine::TypeBuilder<CurrencyValue>& type) {
  type.Field("_currencyType", &CurrencyValue::_currencyType).Field("_value", &CurrencyValue::_value);
}

void DebugManager::Describe(engine::TypeBuilder<DebugManager>& type) {
  type.Base<Singleton<DebugManager>>()
      .Field("_debugMode", &DebugManager::_debugMode)
      .Field("_currencyValues", &DebugManager::_currencyValues)
      .Property("DebugMode", &DebugManager::GetDebugMode)
      .Operation("SetDebugValues", &DebugManager::SetDebugValues);
}

void DebugManager::OnAwake() {
  Singleton<DebugManager>::OnAwake();
  SetDebugValues();
}

void DebugManager::SetDebugValues() {
  if (!_debugMode) return;
  for (const CurrencyValue& row : _currencyValues) {
    CurrencyHelper::SaveCurrency(row._currencyType, row._value);
    EventController::Invoke(DefaultEventMessage::SetCurrencyUI, row._currencyType, row._value, false);
  }
}

}  // namespace core
