/*
 * Binds the component's stored settings to a shared player record. Waking fills that player in,
 * and the two map operations later search the component's own list by name and pass the switch on
 * to the player. Until waking has run there is no player, so the switches do nothing.
 */
#include "engine/input/player_input.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void PlayerInput::Describe(TypeBuilder<PlayerInput>& type) {
  type.Base<Component>()
      .Field("_playerId", &PlayerInput::_playerId)
      .Note("The number of the player set up, made when the mapping has none.")
      .Field("_playerName", &PlayerInput::_playerName)
      .Note("The player's name, when it is made here.")
      .Field("_actionMaps", &PlayerInput::_actionMaps)
      .Note("The action maps given to the mapping, enabled for the player as each map says.")
      .Field("_useKeyboardAndMouse", &PlayerInput::_useKeyboardAndMouse)
      .Note("Hands the player the keyboard and the mouse, taking them from any other player.")
      .Field("_gamepadIndex", &PlayerInput::_gamepadIndex)
      .Note("The gamepad handed to the player, taken from any other player; -1: none.")
      .Operation("EnableMap", &PlayerInput::EnableMap)
      .Note("Enables one of the component's maps for the player by its name; unknown names do nothing.")
      .Operation("DisableMap", &PlayerInput::DisableMap)
      .Note("Disables one of the component's maps for the player by its name; unknown names do nothing.");
}

void PlayerInput::OnAwake() {
  InputMapping& mapping = GetWorld().Get<InputMapping>();
  for (const Ref<InputActionMap>& map : _actionMaps) mapping.AddActionMap(map);
  _player = mapping.AddPlayer(_playerId, _playerName);
  // Two components that name different players and both keep this setting compete: each hand-over
  // strips the other player, so the one that wakes last holds the keyboard and the mouse.
  if (_useKeyboardAndMouse) {
    _player->AddController({ControllerType::Keyboard, 0}, true);
    _player->AddController({ControllerType::Mouse, 0}, true);
  }
  // 0 is a real gamepad index, so only negative values mean none.
  if (_gamepadIndex >= 0) _player->AddController({ControllerType::Joystick, _gamepadIndex}, true);
}

void PlayerInput::EnableMap(std::string mapName) {
  SetMapEnabled(mapName, true);
}

void PlayerInput::DisableMap(std::string mapName) {
  SetMapEnabled(mapName, false);
}

void PlayerInput::SetMapEnabled(const std::string& mapName, bool enabled) {
  if (!_player) return;
  // The loop doesn't stop at the first match: maps that share a name are switched together, and
  // empty entries are skipped.
  for (const Ref<InputActionMap>& map : _actionMaps)
    if (map && map->GetMapName() == mapName) _player->SetMapEnabled(*map, enabled);
}

}  // namespace engine
