/*
 * Registers the time manager and offers typed access to the current one.
 */
#include "game/behaviours/custom_time_manager.h"

#include "engine/base/serde.h"

namespace game {

void CustomTimeManager::Describe(engine::TypeBuilder<CustomTimeManager>& type) {
  type.Base<engine::TimeManager>();
}

// The checked cast also gives null when the instance is of another class.
CustomTimeManager* CustomTimeManager::CustomInstance() {
  return dynamic_cast<CustomTimeManager*>(engine::TimeManager::GetInstance());
}

}  // namespace game
