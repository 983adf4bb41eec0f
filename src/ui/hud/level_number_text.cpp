#include "ui/hud/level_number_text.h"

#include <string>

#include "engine/base/serde.h"
#include "engine/canvas/localized_text.h"
#include "ui/popups/level_flow.h"

namespace ui {

void LevelNumberText::Describe(engine::TypeBuilder<LevelNumberText>& type) {
  type.Base<engine::Component>()
      .Field("_text", &LevelNumberText::_text)
      .Operation("Refresh", &LevelNumberText::Refresh);
}

void LevelNumberText::Refresh() {
  engine::LocalizedText* text = _text.Get();
  if (!text) return;
  text->SetArguments({std::to_string(level_flow::GetCurrentLevelID() + 1)});
  text->Refresh();
}

}  // namespace ui
