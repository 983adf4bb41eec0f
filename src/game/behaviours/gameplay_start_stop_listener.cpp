/*
 * Keeps a flag for running gameplay in step with two event bus messages. The handlers are
 * registered while the component is enabled and removed when it is disabled, so messages sent in
 * between leave the flag at its last value.
 */
#include "game/behaviours/gameplay_start_stop_listener.h"

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace game {

using Message = core::DefaultEventMessage;

void GameplayStartStopListener::Describe(engine::TypeBuilder<GameplayStartStopListener>& type) {
  type.Base<core::Singleton<GameplayStartStopListener>>()
      .Property("IsGameplayStarted", &GameplayStartStopListener::GetIsGameplayStarted)
      .Note("Whether gameplay runs: set by \"OnGameplayStart\", cleared by \"OnGameplayStop\".");
}

void GameplayStartStopListener::OnOnEnable() {
  core::EventController::AddListener(Message::OnGameplayStart,
                                     engine::Bind(this, &GameplayStartStopListener::OnGameplayStart));
  core::EventController::AddListener(Message::OnGameplayStop,
                                     engine::Bind(this, &GameplayStartStopListener::OnGameplayStop));
}

// Each removal binds the same object and method as its registration. The flag is not cleared, so a
// component disabled during gameplay goes on reporting it as started.
void GameplayStartStopListener::OnOnDisable() {
  core::EventController::RemoveListener(Message::OnGameplayStart,
                                        engine::Bind(this, &GameplayStartStopListener::OnGameplayStart));
  core::EventController::RemoveListener(Message::OnGameplayStop,
                                        engine::Bind(this, &GameplayStartStopListener::OnGameplayStop));
}

}  // namespace game
