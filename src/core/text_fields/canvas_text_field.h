// CanvasTextField: the ITextField of the canvas Text widget on the same object, so timer
// bindings and number counters write to real widgets. Without a Text beside it, writes do nothing
// and reads give an empty text.
#pragma once

#include "core/text_fields/text_field.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class CanvasTextField final : public engine::Component, public ITextField {
 public:
  static void Describe(engine::TypeBuilder<CanvasTextField>& type);
  void SetText(std::string text) override;
  std::string GetText() const override;
};

}  // namespace core
