// InputPlayer: binds one player of the input mapping, switches it on and off and turns its
// actions into events wired in data.
//
// Unbound -> bound (once; a later Initialize does nothing) -> active or inactive. Without
// `_activateByDefault` a bound player waits inactive for the activation input, which is
// subscribed exactly while it is bound and inactive; destruction removes it too. Calls that need
// a player do nothing while unbound. A row of `_inputInfoEvents` raises once for each event of
// its own input (action, event type, loop and arguments), even when other rows share the action.
#pragma once

#include <memory>
#include <vector>

#include "core/input/input_info.h"
#include "engine/scene/component.h"

namespace core {

/// How a row passes an event on: with the axis value, or as a bare button event.
enum class InputActionType : uint8_t { Axis = 0, Button = 1 };

struct InputInfoEvent {
  static void Describe(engine::TypeBuilder<InputInfoEvent>& type);

  core::InputInfo InputInfo;
  core::InputActionType InputActionType = core::InputActionType::Axis;
  engine::Event<> InputButtonEvent;
  engine::Event<float> InputAxisEvent;
};

class InputPlayer final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<InputPlayer>& type);

  void Initialize(int playerId);
  void Activate();
  void Deactivate();
  void AddController(engine::InputController controller, bool removeFromOtherPlayers);
  void AddCustomController(int customControllerId, bool removeFromOtherPlayers);
  void SubscribeToInputEvents();
  void UnsubscribeFromInputEvents();

  /// The bound player, or null.
  const std::shared_ptr<engine::ActionPlayer>& GetPlayer() const { return _player; }
  bool GetInitialized() const { return _initialized; }
  bool GetActivated() const { return _activated; }
  int GetPlayerID() const { return _playerId; }

  engine::Event<> OnActivated;
  engine::Event<> OnDeactivated;
  engine::Event<engine::InputController> OnControllerAdded;
  engine::Event<engine::InputController> OnControllerRemoved;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnOnDestroy() override;
  void OnInputEvent(const engine::InputActionEventData& data);
  void OnPlayerControllerAdded(const engine::ControllerAssignment& assignment);
  void OnPlayerControllerRemoved(const engine::ControllerAssignment& assignment);
  InputInfo::Callback Handler() { return engine::Bind(this, &InputPlayer::OnInputEvent); }

  int _defaultPlayerId = -1;
  int _defaultCustomControllerId = -1;
  bool _activateByDefault = true;
  InputInfo _activateInputInfo;
  bool _deactivateOnDisable = true;
  std::vector<InputInfoEvent> _inputInfoEvents;
  std::shared_ptr<engine::ActionPlayer> _player;
  bool _initialized = false;
  bool _activated = false;
  int _playerId = -1;
};

}  // namespace core
