#include "engine/input/player_input.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void PlayerInput::Describe(TypeBuilder<PlayerInput>& type) {
  type.Base<Component>()
      .Field("_playerId", &PlayerInput::_playerId)
      .Field("_playerName", &PlayerInput::_playerName)
      .Field("_actionMaps", &PlayerInput::_actionMaps)
      .Field("_useKeyboardAndMouse", &PlayerInput::_useKeyboardAndMouse)
      .Field("_gamepadIndex", &PlayerInput::_gamepadIndex)
      .Operation("EnableMap", &PlayerInput::EnableMap)
      .Operation("DisableMap", &PlayerInput::DisableMap);
}

void PlayerInput::OnAwake() {
  InputMapping& mapping = GetWorld().Get<InputMapping>();
  for (const Ref<InputActionMap>& map : _actionMaps) mapping.AddActionMap(map);
  _player = mapping.AddPlayer(_playerId, _playerName);
  if (_useKeyboardAndMouse) {
    _player->AddController({ControllerType::Keyboard, 0}, true);
    _player->AddController({ControllerType::Mouse, 0}, true);
  }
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
  for (const Ref<InputActionMap>& map : _actionMaps)
    if (map && map->GetMapName() == mapName) _player->SetMapEnabled(*map, enabled);
}

}  // namespace engine
