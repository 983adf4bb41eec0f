/*
 * Forwards text writes and reads to the Text component beside it, looked up again on each call, so
 * a widget added or removed later is respected without any cached pointer.
 */
#include "core/text_fields/canvas_text_field.h"

#include "engine/base/serde.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"

namespace core {

void CanvasTextField::Describe(engine::TypeBuilder<CanvasTextField>& type) {
  type.Base<engine::Component>().Interface<ITextField>();
}

void CanvasTextField::SetText(std::string text) {
  if (auto* widget = GetSceneObject().GetComponent<engine::Text>()) widget->SetText(std::move(text));
}

std::string CanvasTextField::GetText() const {
  auto* widget = GetSceneObject().GetComponent<engine::Text>();
  return widget ? widget->GetText() : std::string();
}

}  // namespace core
