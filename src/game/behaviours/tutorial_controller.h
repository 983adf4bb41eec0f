// TutorialController: closes the tutorial popup whenever the player's ball starts aiming or is
// thrown. It follows the player variable (an asset the store owns) and refers to the ball's
// controller.
#pragma once

#include "core/popups/popup_info.h"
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

}  // namespace game
