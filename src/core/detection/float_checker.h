// FloatChecker: compares a configured number, or a given one, against its comparison row.
#pragma once

#include "core/components/check_events.h"
#include "core/values/base_value.h"
#include "engine/scene/component.h"

namespace core {

class FloatChecker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FloatChecker>& type);

  /// Compares the current value of `_valueToCompare` (a random value draws anew).
  void Check() { Check(_valueToCompare.GetValue()); }
  void Check(float value) { _floatCompareEvents.InvokeCompare(value); }

  bool _checkOnStart = false;
  FloatValue _valueToCompare;
  FloatCompareEvents _floatCompareEvents;

 private:
  void OnStart() override {
    if (_checkOnStart) Check();
  }
};

}  // namespace core
