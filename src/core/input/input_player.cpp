/*
 * Runs a bound player through activation and routes its input events to the rows. The activation
 * input and the rows are all subscribed with the same handler, OnInputEvent, which uses
 * `_activated` to decide whether an event may switch the player on or goes to the matching rows.
 * Activate and Deactivate are mirror images: one swaps the activation input for the rows and the
 * controller listeners, the other swaps them back. Both depend on `_player`, which Initialize sets
 * once and nothing here clears.
 */
#include "core/input/input_player.h"

#include "engine/scene/world.h"

namespace core {

void InputInfoEvent::Describe(engine::TypeBuilder<InputInfoEvent>& type) {
  type.Field("InputInfo", &InputInfoEvent::InputInfo)
      .Note("The action and kind of event this row answers.")
      .Field("InputActionType", &InputInfoEvent::InputActionType)
      .Note(
          "Whether the action is a button (raising `InputButtonEvent`) or an axis (raising "
          "`InputAxisEvent`).")
      .Field("InputButtonEvent", &InputInfoEvent::InputButtonEvent)
      .Note("Raised when the button event happens, for the Button kind.")
      .Field("InputAxisEvent", &InputInfoEvent::InputAxisEvent)
      .Note("Raised with the axis value (a two-axis action's x) when the event happens, for the Axis kind.");
}

void InputPlayer::Describe(engine::TypeBuilder<InputPlayer>& type) {
  type.Base<engine::Component>()
      .Field("_defaultPlayerId", &InputPlayer::_defaultPlayerId)
      .Note(
          "The mapping's player taken when the component is enabled; -1: none until `Initialize` is called.")
      .Field("_defaultCustomControllerId", &InputPlayer::_defaultCustomControllerId)
      .Note(
          "The custom controller given to the player when the component is enabled, taken from other "
          "players; -1: none.")
      .Field("_activateByDefault", &InputPlayer::_activateByDefault)
      .Note("Answers input as soon as the player is taken; off, it waits for `_activateInputInfo`.")
      .Field("_activateInputInfo", &InputPlayer::_activateInputInfo)
      .Note("The input that activates the player, when it is not active by default.")
      .Field("_deactivateOnDisable", &InputPlayer::_deactivateOnDisable)
      .Note("Stops answering input when the component is disabled.")
      .Field("_inputInfoEvents", &InputPlayer::_inputInfoEvents)
      .Note("The rows whose events are raised by their input while the player is active.")
      .Field("OnActivated", &InputPlayer::OnActivated)
      .Note("Raised when the player starts answering input.")
      .Field("OnDeactivated", &InputPlayer::OnDeactivated)
      .Note("Raised when the player stops answering input.")
      .Field("OnControllerAdded", &InputPlayer::OnControllerAdded)
      .Note("Raised with each controller given to this player.")
      .Field("OnControllerRemoved", &InputPlayer::OnControllerRemoved)
      .Note("Raised with each controller taken from this player.")
      .Property("Initialized", &InputPlayer::GetInitialized)
      .Note("Whether a player of the mapping has been taken; read-only.")
      .Property("Activated", &InputPlayer::GetActivated)
      .Note("Whether the player answers input now; read-only.")
      .Property("PlayerID", &InputPlayer::GetPlayerID)
      .Note("The number of the mapping's player taken; read-only.")
      .Operation("Initialize", &InputPlayer::Initialize)
      .Note(
          "Takes the mapping's player with the number given, then activates it or waits for the activation "
          "input; does nothing once taken or for an unknown number.")
      .Operation("Activate", &InputPlayer::Activate)
      .Note(
          "Starts answering the rows' input and the player's controller changes; does nothing while active.")
      .Operation("Deactivate", &InputPlayer::Deactivate)
      .Note(
          "Stops answering the rows' input and waits for the activation input again (unless active by "
          "default).")
      .Operation("AddController", &InputPlayer::AddController)
      .Note(
          "Gives the player a controller, taking it from other players when asked; nothing if it has it "
          "already.")
      .Operation("AddCustomController", &InputPlayer::AddCustomController)
      .Note(
          "Gives the player the custom controller with the number given, taking it from other players when "
          "asked.")
      .Operation("SubscribeToInputEvents", &InputPlayer::SubscribeToInputEvents)
      .Note("Subscribes every row to its input on the player.")
      .Operation("UnsubscribeFromInputEvents", &InputPlayer::UnsubscribeFromInputEvents)
      .Note("Unsubscribes every row from its input.");
}

void InputPlayer::OnOnEnable() {
  if (_defaultPlayerId != -1) Initialize(_defaultPlayerId);
  // This must follow Initialize, because AddCustomController does nothing without a player. A
  // player activated by default is by then already listening for controller changes.
  if (_defaultCustomControllerId != -1) AddCustomController(_defaultCustomControllerId, true);
}

void InputPlayer::OnOnDisable() {
  if (_deactivateOnDisable) Deactivate();
}

void InputPlayer::OnOnDestroy() {
  // Deactivate returns at once for an inactive player, so the removal below also covers one that
  // was still waiting for its activation input.
  Deactivate();
  // Deactivating waits for the activation input again; a destroyed player waits for nothing.
  _activateInputInfo.UnsubscribeFromInputEvent(Handler());
}

void InputPlayer::Initialize(int playerId) {
  if (_initialized) return;
  std::shared_ptr<engine::ActionPlayer> player = GetWorld().Get<engine::InputMapping>().GetPlayer(playerId);
  // An unknown number leaves the component unbound, so Initialize can be called again with another
  // one.
  if (!player) return;
  // The player is stored before activation because Activate refuses to run, and subscribing
  // returns early, while `_player` is null.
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
  // The activation input goes before the rows are subscribed. Removal is by handler, loop, event
  // type and action, and the handler is shared, so in the other order a row with the same input as
  // the activation could lose its registration too.
  if (!_activateByDefault) _activateInputInfo.UnsubscribeFromInputEvent(Handler());
  SubscribeToInputEvents();
  _player->OnControllerAdded.AddListener(engine::Bind(this, &InputPlayer::OnPlayerControllerAdded));
  _player->OnControllerRemoved.AddListener(engine::Bind(this, &InputPlayer::OnPlayerControllerRemoved));
  // The flag is set before the event is raised, so a listener that calls Deactivate from
  // OnActivated takes full effect, and one that calls Activate again does nothing.
  _activated = true;
  OnActivated.Invoke();
}

void InputPlayer::Deactivate() {
  // `_activated` is set only in Activate, after its check for a player, so past this line
  // `_player` is not null.
  if (!_activated) return;
  // The rows are removed before the activation input is subscribed again, for the same reason as
  // in Activate: the removal must not catch the new registration.
  UnsubscribeFromInputEvents();
  if (!_activateByDefault) _activateInputInfo.SubscribeToInputEvent(_player, Handler());
  // Listeners are removed with a newly built Bind, which relies on two binds of the same object
  // and method comparing equal. Handler() relies on this as well.
  _player->OnControllerAdded.RemoveListener(engine::Bind(this, &InputPlayer::OnPlayerControllerAdded));
  _player->OnControllerRemoved.RemoveListener(engine::Bind(this, &InputPlayer::OnPlayerControllerRemoved));
  _activated = false;
  OnDeactivated.Invoke();
}

void InputPlayer::AddController(engine::InputController controller, bool removeFromOtherPlayers) {
  // A controller the player already holds is left alone even when `removeFromOtherPlayers` is set,
  // so in that case other players keep theirs too.
  if (_player && !_player->HasController(controller))
    _player->AddController(controller, removeFromOtherPlayers);
}

void InputPlayer::AddCustomController(int customControllerId, bool removeFromOtherPlayers) {
  if (_player && !_player->HasCustomController(customControllerId))
    _player->AddCustomController(customControllerId, removeFromOtherPlayers);
}

void InputPlayer::SubscribeToInputEvents() {
  // Each row remembers the player itself, which is how the removal below finds it without using
  // `_player`.
  for (InputInfoEvent& row : _inputInfoEvents) row.InputInfo.SubscribeToInputEvent(_player, Handler());
}

void InputPlayer::UnsubscribeFromInputEvents() {
  for (InputInfoEvent& row : _inputInfoEvents) row.InputInfo.UnsubscribeFromInputEvent(Handler());
}

void InputPlayer::OnInputEvent(const engine::InputActionEventData& data) {
  if (!_activated) {
    // The event that activates the player is used up here: this call returns without passing it to
    // the rows, even to a row with the same input.
    if (_activateInputInfo.SameInput(data, false)) Activate();
    return;
  }
  // Rows sharing one registration are all reached by its one call; rows with another loop or
  // other arguments have their own registration and answer only to it.
  for (InputInfoEvent& row : _inputInfoEvents) {
    const InputInfo& info = row.InputInfo;
    // Arguments must match in number and in exact value. With two rows on one action, loop and
    // event type, one with {1} and one with {2}, an event carrying {1} raises the first row only;
    // a row with no arguments answers only to an event that carries none.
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
  // The assignment names the player it concerns, and one for another player is not passed on.
  if (assignment.playerId == _playerId) OnControllerAdded.Invoke(assignment.controller);
}

void InputPlayer::OnPlayerControllerRemoved(const engine::ControllerAssignment& assignment) {
  if (assignment.playerId == _playerId) OnControllerRemoved.Invoke(assignment.controller);
}

}  // namespace core
