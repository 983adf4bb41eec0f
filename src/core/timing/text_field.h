// ITextField: what a timer binding needs of a text widget. Implemented by a component (the
// binding addresses it by the component's instance number).
#pragma once

#include <string>

namespace core {

class ITextField {
 public:
  virtual ~ITextField() = default;
  virtual void SetText(std::string text) = 0;
};

}  // namespace core
