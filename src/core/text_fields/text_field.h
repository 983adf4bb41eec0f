// ITextField: what timer bindings and number counters need of a text widget. Implemented by a component (the
// binding addresses it by the component's instance number).
#pragma once

#include <string>

namespace core {

class ITextField {
 public:
  virtual ~ITextField() = default;
  virtual void SetText(std::string text) = 0;
  /// The text shown now; widgets that can be read back override it.
  virtual std::string GetText() const { return {}; }
};

}  // namespace core
