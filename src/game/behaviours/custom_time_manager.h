// CustomTimeManager: the scene's time manager, seen as the game's own type, whose base physics step
// can be replaced (UpdateInitialFixedDeltaTime). It adds nothing else.
#pragma once

#include "engine/feedback/time_scale.h"

namespace game {

class CustomTimeManager final : public engine::TimeManager {
 public:
  static void Describe(engine::TypeBuilder<CustomTimeManager>& type);
  /// The first enabled time manager of the current world as this class, or null.
  static CustomTimeManager* CustomInstance();
};

}  // namespace game
