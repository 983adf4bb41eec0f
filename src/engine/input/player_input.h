// PlayerInput: sets one numbered player of the input mapping up from data.
//
// When it awakes it gives the mapping its action maps, makes the player `_playerId` (or finds
// it) and hands it the keyboard and mouse (`_useKeyboardAndMouse`) and the gamepad at
// `_gamepadIndex` (-1: none), taking them from any other player. Components that subscribe to
// the player by number (see core's InputPlayer) must be enabled after it awakes. The player
// outlives the component: the mapping keeps it for the world's life.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_mapping.h"
#include "engine/scene/component.h"

namespace engine {

class PlayerInput final : public Component {
 public:
  static void Describe(TypeBuilder<PlayerInput>& type);

  /// The player, or null before the component awakes.
  const std::shared_ptr<ActionPlayer>& GetPlayer() const { return _player; }
  /// Enables or disables one of the component's maps by its name (unknown names do nothing).
  void EnableMap(std::string mapName);
  void DisableMap(std::string mapName);

 private:
  void OnAwake() override;
  void SetMapEnabled(const std::string& mapName, bool enabled);

  int _playerId = 0;
  std::string _playerName;
  std::vector<Ref<InputActionMap>> _actionMaps;
  bool _useKeyboardAndMouse = true;
  int _gamepadIndex = -1;
  std::shared_ptr<ActionPlayer> _player;
};

}  // namespace engine
