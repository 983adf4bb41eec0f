#include "core/detection/float_checker.h"

#include "engine/base/serde.h"

namespace core {

void FloatChecker::Describe(engine::TypeBuilder<FloatChecker>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &FloatChecker::_checkOnStart)
      .Field("_valueToCompare", &FloatChecker::_valueToCompare)
      .Field("_floatCompareEvents", &FloatChecker::_floatCompareEvents)
      .Operation("Check", static_cast<void (FloatChecker::*)()>(&FloatChecker::Check))
      .Operation("Check", static_cast<void (FloatChecker::*)(float)>(&FloatChecker::Check));
}

}  // namespace core
