/*
 * Asks Target for the widget on each read and write, so a changed reference or a Text added to the
 * object takes effect at the next call; an assigned reference wins over the object's own Text.
 */
#include "core/timing/canvas_text_field.h"

#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"

namespace core {

void CanvasTextField::Describe(engine::TypeBuilder<CanvasTextField>& type) {
  type.Base<engine::Component>().Interface<ITextField>().Field("_text", &CanvasTextField::_text);
}

engine::Text* CanvasTextField::Target() const {
  if (engine::Text* text = _text.Get()) return text;
  return GetSceneObject().GetComponent<engine::Text>();
}

void CanvasTextField::SetText(std::string text) {
  if (engine::Text* target = Target()) target->SetText(std::move(text));
}

std::string CanvasTextField::GetText() const {
  engine::Text* target = Target();
  return target ? target->GetText() : std::string();
}

}  // namespace core
