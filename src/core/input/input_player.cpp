#include "core/input/input_player.h"

#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace core {

void InputInfoEvent::Describe(engine::TypeBuilder<InputInfoEvent>& type) {
  type.Field("InputInfo", &InputInfoEvent::InputInfo)
      .Field("InputActionType", &InputInfoEvent::InputActionType)
      .Field("InputButtonEvent", &InputInfoEvent::InputButtonEvent)
      .Field("InputAxisEvent", &InputInfoEvent::InputAxisEvent);
}

void InputPlayer::Describe(engine::TypeBuilder<InputPlayer>& type) {
  type.Base<engine::Component>()
      .Field("_defaultPlayerId", &InputPlayer::_defaultPlayerId)
      .Field("_defaultCustomControllerId", &InputPlayer::_defaultCustomControllerId)
      .Field("_activateByDefault", &InputPlayer::_activateByDefault)
      .Field("_activateInputInfo", &InputPlayer::_activateInputInfo)
      .Field("_deactivateOnDisable", &InputPlayer::_deactivateOnDisable)
      .Field("_inputInfoEvents", &InputPlayer::_inputInfoEvents)
      .Field("OnActivated", &InputPlayer::OnActivated)
      .Field("OnDeactivated", &InputPlayer::OnDeactivated)
      .Field("OnControllerAdded", &InputPlayer::OnControllerAdded)
      .Field("OnControllerRemoved", &InputPlayer::OnControllerRemoved)
      .Property("Initialized", &InputPlayer::GetInitialized)
      .Property("Activated", &InputPlayer::GetActivated)
      .Property("PlayerID", &InputPlayer::GetPlayerID)
      .Operation("Initialize", &InputPlayer::Initialize)
      .Operation("Activate", &InputPlayer::Activate)
      .Operation("Deactivate", &InputPlayer::Deactivate)
      .Operation("AddController", &InputPlayer::AddController)
      .Operation("AddCustomController", &InputPlayer::AddCustomController)
      .Operation("SubscribeToInputEvents", &InputPlayer::SubscribeToInputEvents)
      .Operation("UnsubscribeFromInputEvents", &InputPlayer::UnsubscribeFromInputEvents);
}

void InputPlayer::OnOnEnable() {
  if (_defaultPlayerId != -1) Initialize(_defaultPlayerId);
  if (_defaultCustomControllerId != -1) AddCustomController(_defaultCustomControllerId, true);
}

void InputPlayer::OnOnDisable() {
  if (_deactivateOnDisable) Deactivate();
}

void InputPlayer::OnOnDestroy() {
  Deactivate();
  // Deactivating waits for the activation input again; a destroyed player waits for nothing.
  _activateInputInfo.UnsubscribeFromInputEvent(Handler());
}

void InputPlayer::Initialize(int playerId) {
  if (_initialized) return;
  std::shared_ptr<engine::ActionPlayer> player = GetWorld().Get<engine::InputMapping>().GetPlayer(playerId);
  if (!player) return;
  _player = std::move(player);
  _playerId = playerId;
  if (_activateByDefault)
    Activate();
  else
    _activateInputInfo.SubscribeToInputEvent(_player, Handler());
  _initialized = true;
}

void InputPlayer::Activate() {
  if (_activated || !_player) return;
  if (!_activateByDefault) _activateInputInfo.UnsubscribeFromInputEvent(Handler());
  SubscribeToInputEvents();
  _player->OnControllerAdded.AddListener(engine::Bind(this, &InputPlayer::OnPlayerControllerAdded));
  _player->OnControllerRemoved.AddListener(engine::Bind(this, &InputPlayer::OnPlayerControllerRemoved));
  _activated = true;
  OnActivated.Invoke();
}

void InputPlayer::Deactivate() {
  if (!_activated) return;
  UnsubscribeFromInputEvents();
  if (!_activateByDefault) _activateInputInfo.SubscribeToInputEvent(_player, Handler());
  _player->OnControllerAdded.RemoveListener(engine::Bind(this, &InputPlayer::OnPlayerControllerAdded));
  _player->OnControllerRemoved.RemoveListener(engine::Bind(this, &InputPlayer::OnPlayerControllerRemoved));
  _activated = false;
  OnDeactivated.Invoke();
}

void InputPlayer::AddController(engine::InputController controller, bool removeFromOtherPlayers) {
  if (_player && !_player->HasController(controller))
    _player->AddController(controller, removeFromOtherPlayers);
}

void InputPlayer::AddCustomController(int customControllerId, bool removeFromOtherPlayers) {
  if (_player && !_player->HasCustomController(customControllerId))
    _player->AddCustomController(customControllerId, removeFromOtherPlayers);
}

void InputPlayer::SubscribeToInputEvents() {
  for (InputInfoEvent& row : _inputInfoEvents) row.InputInfo.SubscribeToInputEvent(_player, Handler());
}

void InputPlayer::UnsubscribeFromInputEvents() {
  for (InputInfoEvent& row : _inputInfoEvents) row.InputInfo.UnsubscribeFromInputEvent(Handler());
}

void InputPlayer::OnInputEvent(const engine::InputActionEventData& data) {
  if (!_activated) {
    if (_activateInputInfo.SameInput(data, false)) Activate();
    return;
  }
  // Rows sharing one registration are all reached by its one call; rows with another loop or
  // other arguments have their own registration and answer only to it.
  for (InputInfoEvent& row : _inputInfoEvents) {
    const InputInfo& info = row.InputInfo;
    if (!info.SameInput(data, false) || info.UpdateLoopType != data.updateLoop ||
        !std::equal(info.Arguments.begin(), info.Arguments.end(), data.arguments.begin(),
                    data.arguments.end()))
      continue;
    if (row.InputActionType == InputActionType::Axis)
      row.InputAxisEvent.Invoke(data.axis);
    else
      row.InputButtonEvent.Invoke();
  }
}

void InputPlayer::OnPlayerControllerAdded(const engine::ControllerAssignment& assignment) {
  if (assignment.playerId == _playerId) OnControllerAdded.Invoke(assignment.controller);
}

void InputPlayer::OnPlayerControllerRemoved(const engine::ControllerAssignment& assignment) {
  if (assignment.playerId == _playerId) OnControllerRemoved.Invoke(assignment.controller);
}

}  // namespace core
