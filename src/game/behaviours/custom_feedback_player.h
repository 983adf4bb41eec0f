// CustomFeedbackPlayer: a feedback player as the game places it, whose one-argument
// PlayFeedbacks(position) plays at intensity 1. It adds nothing else.
#pragma once

#include "engine/feedback/feedback_player.h"

namespace game {

class CustomFeedbackPlayer final : public engine::FeedbackPlayer {
 public:
  static void Describe(engine::TypeBuilder<CustomFeedbackPlayer>& type);
};

}  // namespace game
