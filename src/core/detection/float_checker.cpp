/*
 * Registers FloatChecker's fields and its two checks with the type system; the comparing itself is
 * done inline in the class, where the check without a value passes the configured one on.
 */
#include "core/detection/float_checker.h"

namespace core {

// Both overloads share the name Check, so each needs a static_cast to its exact signature; without
// it the member pointer would be ambiguous.
void FloatChecker::Describe(engine::TypeBuilder<FloatChecker>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &FloatChecker::_checkOnStart)
      .Note("Compares `_valueToCompare` when the object starts.")
      .Field("_valueToCompare", &FloatChecker::_valueToCompare)
      .Note("The value compared by a check without a value (a random value draws anew each time).")
      .Field("_floatCompareEvents", &FloatChecker::_floatCompareEvents)
      .Note("The value compared with, and the events raised by the comparison.")
      .Operation("Check", static_cast<void (FloatChecker::*)()>(&FloatChecker::Check))
      .Note("Compares the current `_valueToCompare` and raises the matching event.")
      .Operation("Check", static_cast<void (FloatChecker::*)(float)>(&FloatChecker::Check))
      .Note("Compares the value given and raises the matching event.");
}

}  // namespace core
