// The feedback library's time manager and feedback player as the game places them.
//
// CustomTimeManager: the scene's time manager, seen as the game's own type, whose base physics step
// can be replaced (UpdateInitialFixedDeltaTime). CustomFeedbackPlayer: a feedback player whose
// one-argument PlayFeedbacks(position) plays at intensity 1; both add nothing else.
#pragma once

#include "engine/feedback/feedback_player.h"
#include "engine/feedback/time_scale.h"

namespace game {

class CustomTimeManager final : public engine::TimeManager {
 public:
  static void Describe(engine::TypeBuilder<CustomTimeManager>& type);
  /// The first enabled time manager of the current world as this class, or null.
  static CustomTimeManager* CustomInstance();
};

class CustomFeedbackPlayer final : public engine::FeedbackPlayer {
 public:
  static void Describe(engine::TypeBuilder<CustomFeedbackPlayer>& type);
};

}  // namespace game
