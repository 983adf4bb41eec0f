// InputInfo: a reference, held in settings, to one action of the input mapping and one kind of
// event on it. Its holder subscribes its own callback through it on a player and removes it the
// same way; the info remembers the player it subscribed on (weakly: the mapping owns players).
//
// An action number of -1 means none: subscribing and unsubscribing then do nothing. A number the
// mapping does not hold logs an error and subscribes nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/input_mapping.h"

namespace core {

struct InputInfo {
  using Callback = engine::ActionPlayer::Callback;

  static void Describe(engine::TypeBuilder<InputInfo>& type);

  int InputActionId = -1;
  engine::InputEventType EventType = engine::InputEventType::Update;
  engine::UpdateLoopType UpdateLoopType = engine::UpdateLoopType::Update;
  /// Passed with the registration when not empty (the seconds of ButtonPressedForTime).
  std::vector<float> Arguments;

  /// The action found by the last subscription; null before one and after unsubscribing.
  const engine::InputAction* GetInputAction() const;
  /// The player of the last subscription, or null.
  std::shared_ptr<engine::ActionPlayer> GetPlayer() const { return _player.lock(); }

  void SubscribeToInputEvent(const std::shared_ptr<engine::ActionPlayer>& inputPlayer, Callback callback);
  void UnsubscribeFromInputEvent(const Callback& callback);
  /// Whether an event is this input: the same action and, unless `checkOnlyActionId`, event type.
  bool SameInput(const engine::InputActionEventData& data, bool checkOnlyActionId) const;

 private:
  // Kept by number and looked up again, so a map that goes away leaves nothing dangling.
  bool _hasAction = false;
  std::weak_ptr<engine::ActionPlayer> _player;
};

}  // namespace core
