// Small game-scene components.
//
// TutorialController: closes the tutorial popup whenever the player's ball starts aiming or is
// thrown. It follows the player variable (an asset the store owns) and refers to the ball's
// controller. GameplayStartStopListener: a singleton flag that follows "OnGameplayStart" and
// "OnGameplayStop". GameplayShowcaser: in debug mode only, one input hides or shows every listed
// canvas (and the canvases below them) and another reloads the scene; it refers to the canvases.
#pragma once

#include <vector>

#include "core/input/input_info.h"
#include "core/popups/popup_info.h"
#include "core/singletons/singleton.h"
#include "core/variables/variable.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/component.h"
#include "game/ball/ball_controller.h"

namespace game {

class TutorialController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialController>& type);
  /// The bus message "ClosePopupByInfo" with the tutorial popup's descriptor.
  void ClosePopup();

  engine::Ref<core::PopupInfo> _tutorialPopupInfo;
  engine::Ref<core::VariableSceneObject> _playerSceneObject;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnOnDestroy() override;
  void OnPlayerChanged(engine::Ref<engine::SceneObject> player);
  void Unhook();

  engine::Ref<BallController> _ballController;
  engine::Ref<core::VariableSceneObject> _subscribed;
};

class GameplayStartStopListener final : public core::Singleton<GameplayStartStopListener> {
 public:
  static void Describe(engine::TypeBuilder<GameplayStartStopListener>& type);
  bool GetIsGameplayStarted() const { return _isGameplayStarted; }

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnGameplayStart() { _isGameplayStarted = true; }
  void OnGameplayStop() { _isGameplayStarted = false; }

  bool _isGameplayStarted = false;
};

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
