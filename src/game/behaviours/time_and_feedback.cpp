/*
 * Registers both types with their engine bases alone and narrows the engine's time manager to the
 * game's type.
 */
#include "game/behaviours/time_and_feedback.h"

#include "engine/base/serde.h"

namespace game {

void CustomTimeManager::Describe(engine::TypeBuilder<CustomTimeManager>& type) {
  type.Base<engine::TimeManager>();
}

CustomTimeManager* CustomTimeManager::CustomInstance() {
  // A manager of another class gives null.
  return dynamic_cast<CustomTimeManager*>(engine::TimeManager::GetInstance());
}

void CustomFeedbackPlayer::Describe(engine::TypeBuilder<CustomFeedbackPlayer>& type) {
  type.Base<engine::FeedbackPlayer>();
}

}  // namespace game
