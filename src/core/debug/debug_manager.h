// DebugManager: a persistent singleton holding the debug-mode flag that debug-only behaviour
// reads, and, in debug mode, writing preset currency amounts once, when it wakes. One made by
// the first Instance() read has debug mode on and no presets.
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/names.h"
#include "core/singletons/singleton.h"

namespace core {

/// One preset balance.
struct CurrencyValue {
  static void Describe(engine::TypeBuilder<CurrencyValue>& type);
  CurrencyTypes GetCurrencyType() const { return _currencyType; }
  int32_t GetValue() const { return _value; }

  CurrencyTypes _currencyType{};
  int32_t _value = 0;
};

class DebugManager final : public Singleton<DebugManager> {
 public:
  static void Describe(engine::TypeBuilder<DebugManager>& type);

  bool GetDebugMode() const { return _debugMode; }
  /// In debug mode, stores each preset and sends "SetCurrencyUI" (type, value, false) for it.
  void SetDebugValues();

 private:
  void OnAwake() override;

  bool _debugMode = true;
  std::vector<CurrencyValue> _currencyValues;
};

}  // namespace core
