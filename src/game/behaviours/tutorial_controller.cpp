/*
 * Closes one popup through the event bus when the player's ball is aimed or thrown. While enabled,
 * the component listens to a scene-object variable; each new object has its BallController looked
 * up and ClosePopup bound to two of its events. _subscribed and _ballController record where
 * listeners were added, so that removal reaches those same objects. Disabling drops the variable's
 * listener alone; the ball's go when a new object arrives or on destroy.
 */
#include "game/behaviours/tutorial_controller.h"

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using Message = core::DefaultEventMessage;

void TutorialController::Describe(engine::TypeBuilder<TutorialController>& type) {
  using T = TutorialController;
  type.Base<engine::Component>()
      .Field("_tutorialPopupInfo", &T::_tutorialPopupInfo)
      .Note("The tutorial popup's descriptor, closed through \"ClosePopupByInfo\".")
      .Field("_playerSceneObject", &T::_playerSceneObject)
      .Note("The variable holding the player's ball; each new ball's aiming and throw close the tutorial.")
      .Operation("ClosePopup", &T::ClosePopup)
      .Note("Sends \"ClosePopupByInfo\" with the tutorial popup's descriptor.");
}

void TutorialController::OnOnEnable() {
  // The copy lets OnOnDisable remove the listener from this same variable even if
  // _playerSceneObject is reassigned in between.
  _subscribed = _playerSceneObject;
  if (core::VariableSceneObject* player = _subscribed.Get())
    player->OnChange().AddListener(engine::Bind(this, &TutorialController::OnPlayerChanged));
}

void TutorialController::OnOnDisable() {
  if (core::VariableSceneObject* player = _subscribed.Get())
    player->OnChange().RemoveListener(engine::Bind(this, &TutorialController::OnPlayerChanged));
  _subscribed = nullptr;
}

void TutorialController::OnOnDestroy() {
  Unhook();
}

void TutorialController::OnPlayerChanged(engine::Ref<engine::SceneObject> player) {
  if (!player) return;
  // Dropping the old hooks first keeps a single pair of listeners when the same object is reported
  // twice. An empty value has already returned above and leaves the old hooks in place.
  Unhook();
  _ballController = player->GetComponent<BallController>();
  if (BallController* ball = _ballController.Get()) {
    ball->OnBallTrajectory.AddListener(engine::Bind(this, &TutorialController::ClosePopup));
    ball->OnBallThrow.AddListener(engine::Bind(this, &TutorialController::ClosePopup));
  }
}

void TutorialController::Unhook() {
  if (BallController* ball = _ballController.Get()) {
    ball->OnBallTrajectory.RemoveListener(engine::Bind(this, &TutorialController::ClosePopup));
    ball->OnBallThrow.RemoveListener(engine::Bind(this, &TutorialController::ClosePopup));
  }
  _ballController = nullptr;
}

void TutorialController::ClosePopup() {
  core::EventController::Invoke(Message::ClosePopupByInfo, _tutorialPopupInfo);
}

}  // namespace game
