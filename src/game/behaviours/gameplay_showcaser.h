// GameplayShowcaser: in debug mode only, one input hides or shows every listed canvas (and the
// canvases below them) and another reloads the scene; it refers to the canvases.
#pragma once

#include <vector>

#include "core/input/input_info.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/component.h"

namespace game {

class GameplayShowcaser final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GameplayShowcaser>& type);
  void OnInputAction(const engine::InputActionEventData& data);
  bool GetIsCanvasEnabled() const { return _isCanvasEnabled; }

  std::vector<engine::Ref<engine::Canvas>> _uiCanvases;
  bool _uiDeactivatedOnStart = false;
  core::InputInfo _uiSwitchInputInfo;
  core::InputInfo _sceneReloadInputInfo;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  /// False only when a debug manager exists with debug mode off.
  bool IsShowcasing() const;
  void ApplyCanvases();

  std::shared_ptr<engine::ActionPlayer> _player;
  bool _isCanvasEnabled = true;
  engine::Subscription _canvasUpdates;
};

}  // namespace game
