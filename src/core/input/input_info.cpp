/*
 * Ties an action number and an event kind to a callback on a player. Subscribing checks the number
 * against the mapping and then remembers the player; unsubscribing goes back to that player with
 * the same loop, event type and action, so those fields must not change in between.
 */
#include "core/input/input_info.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace core {

void InputInfo::Describe(engine::TypeBuilder<InputInfo>& type) {
  type.Field("InputActionId", &InputInfo::InputActionId)
      .Note("The number of the input mapping's action listened to; -1: none, nothing is subscribed.")
      .Field("EventType", &InputInfo::EventType)
      .Note(
          "The kind of event on the action that is listened to (pressed, released, held for a time, each "
          "update...).")
      .Field("UpdateLoopType", &InputInfo::UpdateLoopType)
      .Note(
          "In which loop the event is looked for: each frame, each physics step or at the end of the frame.")
      .Field("Arguments", &InputInfo::Arguments)
      .Note("The event's settings when it needs them (the seconds a button must be held); empty: none.");
}

const engine::InputAction* InputInfo::GetInputAction() const {
  // The action is looked up afresh on each call, so the result is null once the mapping no longer
  // finds the number, even while `_hasAction` is set.
  return _hasAction ? engine::World::Current().Get<engine::InputMapping>().FindAction(InputActionId)
                    : nullptr;
}

void InputInfo::SubscribeToInputEvent(const std::shared_ptr<engine::ActionPlayer>& inputPlayer,
                                      Callback callback) {
  engine::InputMapping& mapping = engine::World::Current().Get<engine::InputMapping>();
  // These cases return quietly, before `_hasAction` and `_player` are touched; an unknown number
  // is the one that gets logged.
  if (!inputPlayer || InputActionId == -1 || !mapping.IsRunning()) return;
  _hasAction = mapping.FindAction(InputActionId) != nullptr;
  if (!_hasAction) {
    engine::Log::Error("[InputInfo]: There is no such action | action name = {}", InputActionId);
    return;
  }
  _player = inputPlayer;
  inputPlayer->AddInputEventDelegate(std::move(callback), UpdateLoopType, EventType, InputActionId,
                                     Arguments);
}

void InputInfo::UnsubscribeFromInputEvent(const Callback& callback) {
  if (InputActionId == -1) return;
  // Nothing is removed when the player is gone or none was ever subscribed on.
  if (auto player = _player.lock())
    player->RemoveInputEventDelegate(callback, UpdateLoopType, EventType, InputActionId);
  _hasAction = false;
}

bool InputInfo::SameInput(const engine::InputActionEventData& data, bool checkOnlyActionId) const {
  return data.actionId == InputActionId && (checkOnlyActionId || data.eventType == EventType);
}

}  // namespace core
