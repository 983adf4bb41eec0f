/*
 * Writes the preset balances through the save helper and announces them, as part of the
 * singleton's wake. OnAwake and the registered operation share SetDebugValues, which tests the
 * debug flag itself, so neither caller has to.
 */
#include "core/debug/debug_manager.h"

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/serde.h"

namespace core {

void CurrencyValue::Describe(engine::TypeBuilder<CurrencyValue>& type) {
  type.Field("_currencyType", &CurrencyValue::_currencyType)
      .Note("The currency whose balance is preset.")
      .Field("_value", &CurrencyValue::_value)
      .Note("The balance stored for that currency.");
}

void DebugManager::Describe(engine::TypeBuilder<DebugManager>& type) {
  type.Base<Singleton<DebugManager>>()
      .Field("_debugMode", &DebugManager::_debugMode)
      .Note("Turns on the debug-only behaviour (the test level, short ad delays) and the preset balances.")
      .Field("_currencyValues", &DebugManager::_currencyValues)
      .Note("The balances stored, in order, when the manager wakes in debug mode.")
      .Property("DebugMode", &DebugManager::GetDebugMode)
      .Note("Whether debug mode is on; read only.")
      .Operation("SetDebugValues", &DebugManager::SetDebugValues)
      .Note("In debug mode, stores each preset balance and shows it (\"SetCurrencyUI\"); nothing otherwise.");
}

void DebugManager::OnAwake() {
  // The base class also does work on waking; this override hides it, so it has to be called
  // explicitly.
  Singleton<DebugManager>::OnAwake();
  SetDebugValues();
}

void DebugManager::SetDebugValues() {
  if (!_debugMode) return;
  // Rows are applied in list order, so when a currency is listed twice the later row's balance is
  // the one left.
  for (const CurrencyValue& row : _currencyValues) {
    // Stored before the event goes out, so a listener that reads the saved balance is not handed
    // the old one.
    CurrencyHelper::SaveCurrency(row._currencyType, row._value);
    EventController::Invoke(DefaultEventMessage::SetCurrencyUI, row._currencyType, row._value, false);
  }
}

}  // namespace core
