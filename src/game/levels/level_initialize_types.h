// LevelInitializeTypes: when a level-bound component (the rules manager, the gold-head selector,
// the earnings listener) sets itself up: on a level's bus message, at its own start, or only when
// called.
#pragma once

#include <cstdint>
#include <optional>

#include "core/events/names.h"

namespace game {

enum class LevelInitializeTypes : int32_t {
  OnLevelLoaded = 0,
  OnLevelStart = 1,
  OnComponentStart = 2,
  OnLevelGenerated = 3,
  Manual = 4
};

/// The bus message that sets up a component of this type; none for OnComponentStart and Manual.
std::optional<core::DefaultEventMessage> InitializeMessage(LevelInitializeTypes type);

}  // namespace game
