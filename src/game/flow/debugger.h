// Debugger: writes a text to the log, for wired events.
#pragma once

#include <string>

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

class Debugger final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Debugger>& type);
  void ShowText(std::string text);
};

}  // namespace game
