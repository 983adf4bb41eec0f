/*
 * Passes the current level's number to a localized text, when the component is enabled or when the
 * registered operation is called. Nothing here watches the level, so a change while it stays
 * enabled needs another Refresh.
 */
#include "ui/hud/level_number_text.h"

#include <string>

#include "engine/base/type_registry.h"
#include "engine/canvas/localized_text.h"
#include "ui/popups/level_flow.h"

namespace ui {

void LevelNumberText::Describe(engine::TypeBuilder<LevelNumberText>& type) {
  type.Base<engine::Component>()
      .Field("_text", &LevelNumberText::_text)
      .Note(
          "The localized text that takes the level number (counted from 1) as its one argument; none does "
          "nothing.")
      .Operation("Refresh", &LevelNumberText::Refresh)
      .Note(
          "Writes the current level number into the text now; also done whenever the component is enabled.");
}

void LevelNumberText::Refresh() {
  engine::LocalizedText* text = _text.Get();
  if (!text) return;
  // Level IDs count from 0: ID 4 gives the argument "5".
  text->SetArguments({std::to_string(level_flow::GetCurrentLevelID() + 1)});
  text->Refresh();
}

}  // namespace ui
