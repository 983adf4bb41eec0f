/*
 * Registers ShowText as an operation that writes the text it is given to the info log.
 */
#include "game/flow/debugger.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace game {

void Debugger::Describe(engine::TypeBuilder<Debugger>& type) {
  type.Base<engine::Component>()
      .Operation("ShowText", &Debugger::ShowText)
      .Note("Writes the text to the log.");
}

void Debugger::ShowText(std::string text) {
  // The text is an argument, not the format, so braces in it print unchanged.
  engine::Log::Info("{}", text);
}

}  // namespace game
