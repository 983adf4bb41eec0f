/*
 * Translates a setup moment into the bus message to listen for, so that subscribers such as
 * LevelRulesManager can skip subscribing when there is none.
 */
#include "game/levels/level_initialize_types.h"

namespace game {

std::optional<core::DefaultEventMessage> InitializeMessage(LevelInitializeTypes type) {
  switch (type) {
    case LevelInitializeTypes::OnLevelLoaded:
      return core::DefaultEventMessage::OnLevelLoaded;
    case LevelInitializeTypes::OnLevelStart:
      return core::DefaultEventMessage::OnLevelStart;
    case LevelInitializeTypes::OnLevelGenerated:
      return core::DefaultEventMessage::OnLevelGenerated;
    // Covers OnComponentStart, Manual and any number outside the enum.
    default:
      return std::nullopt;
  }
}

}  // namespace game
