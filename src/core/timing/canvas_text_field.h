// CanvasTextField: lets timers and number counters write to an interface text. It writes to
// `_text`, or to the Text on its own object when that is empty; with neither, writes are dropped
// and reads give the empty string.
#pragma once

#include <string>

#include "core/timing/text_field.h"
#include "engine/base/ref.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace core {

class CanvasTextField final : public engine::Component, public ITextField {
 public:
  static void Describe(engine::TypeBuilder<CanvasTextField>& type);

  void SetText(std::string text) override;
  std::string GetText() const override;

 private:
  engine::Text* Target() const;

  engine::Ref<engine::Text> _text;
};

}  // namespace core
