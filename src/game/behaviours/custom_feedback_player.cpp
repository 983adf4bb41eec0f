/*
 * Registers the player with its base type alone, adding no fields or operations.
 */
#include "game/behaviours/custom_feedback_player.h"

#include "engine/base/type_registry.h"

namespace game {

void CustomFeedbackPlayer::Describe(engine::TypeBuilder<CustomFeedbackPlayer>& type) {
  type.Base<engine::FeedbackPlayer>();
}

}  // namespace game
