// MathHelpers: stateless numeric helpers, and CertainPercentEvent, a threshold event on a ratio.
#pragma once

#include <cstdint>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/type_registry.h"

namespace core {

class MathHelpers {
 public:
  /// Rounds `value / factor` to the nearest whole number (halves to even) and multiplies back.
  /// The integer form truncates the product; the vector form snaps each component alone.
  /// Throws engine::ArgumentError "factor argument must be above 0" for a factor <= 0.
  static int32_t Snap(int32_t value, float factor);
  static float Snap(float value, float factor);
  static engine::Vector3 Snap(engine::Vector3 value, float factor);

  enum class ConditionTypes : int32_t { Equals = 0, Bigger = 1, Smaller = 2 };

  /// Raises OnCertainPercent when a ratio (1 is the maximum) meets its condition. With
  /// `_invokeOnceOnConditionTrue` it fires once each time the condition becomes true, with
  /// `_invokeOnlyOnce` once in its lifetime, with neither at every passing check.
  class CertainPercentEvent {
   public:
    static void Describe(engine::TypeBuilder<CertainPercentEvent>& type);

    CertainPercentEvent() = default;
    CertainPercentEvent(float percentToInvoke, ConditionTypes conditionType, bool invokeOnceOnConditionTrue,
                        bool invokeOnlyOnce);

    float PercentToInvoke() const { return _percentToInvoke; }
    /// Invokes when the condition holds and returns true (also when the event was suppressed).
    bool CheckAndInvoke(float percentValue);
    /// The test alone; a failed test re-arms the event unless it fires only once.
    bool IsConditionsPassed(float percentValue);
    void InvokeEvent();

    float _percentToInvoke = 0;
    ConditionTypes _conditionType = ConditionTypes::Equals;
    float _tolerance = 0.05f;
    bool _invokeOnceOnConditionTrue = false;
    bool _invokeOnlyOnce = false;
    engine::Event<> OnCertainPercent;
    bool _alreadyInvoked = false;  // run time
  };
};

}  // namespace core
