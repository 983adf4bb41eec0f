/*
 * Toggles a set of UI canvases and requests scene reloads from player input, unless a debug
 * manager reports that debug mode is off. Enabling subscribes both inputs to one handler, which
 * only flips a flag or raises a message. A callback that starts in OnStart and runs each frame
 * writes the flag into the canvases. The debug mode is read only on enabling and on starting, so a
 * later change does not stop what is already subscribed.
 */
#include "game/behaviours/gameplay_showcaser.h"

#include "core/debug/debug_manager.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/base/type_registry.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using Message = core::DefaultEventMessage;

void GameplayShowcaser::Describe(engine::TypeBuilder<GameplayShowcaser>& type) {
  using T = GameplayShowcaser;
  type.Base<engine::Component>()
      .Field("_uiCanvases", &T::_uiCanvases)
      .Note("The canvases hidden and shown together, with every canvas below them.")
      .Field("_uiDeactivatedOnStart", &T::_uiDeactivatedOnStart)
      .Note("Whether the canvases start hidden (in debug mode only).")
      .Field("_uiSwitchInputInfo", &T::_uiSwitchInputInfo)
      .Note("The input that hides or shows the canvases, in debug mode only.")
      .Field("_sceneReloadInputInfo", &T::_sceneReloadInputInfo)
      .Note("The input that reloads the scene without an ad, in debug mode only.")
      .Property("IsCanvasEnabled", &T::GetIsCanvasEnabled)
      .Note("Whether the listed canvases are shown.");
}

bool GameplayShowcaser::IsShowcasing() const {
  // Looked up without Instance(), which would make a manager (in debug mode) when none exists.
  for (engine::SceneObject* root : GetWorld().AllRoots())
    if (auto* debug = root->GetComponentInChildren<core::DebugManager>(true)) return debug->GetDebugMode();
  // With no manager in the world the inputs stay available, so a scene without one can still be
  // showcased.
  return true;
}

void GameplayShowcaser::OnOnEnable() {
  if (!IsShowcasing()) return;
  // Only the flag changes here; the canvases follow at the next ApplyCanvases. This runs at each
  // enable, so enabling the component again hides canvases that were switched on in the meantime.
  if (_uiDeactivatedOnStart) _isCanvasEnabled = false;
  _player = GetWorld().Get<engine::InputMapping>().GetPlayer(0);
  if (!_player) return;
  _uiSwitchInputInfo.SubscribeToInputEvent(_player, engine::Bind(this, &GameplayShowcaser::OnInputAction));
  _sceneReloadInputInfo.SubscribeToInputEvent(_player, engine::Bind(this, &GameplayShowcaser::OnInputAction));
}

void GameplayShowcaser::OnOnDisable() {
  // The mode is not checked here, since it may have changed after enabling and the subscriptions
  // must go all the same.
  _uiSwitchInputInfo.UnsubscribeFromInputEvent(engine::Bind(this, &GameplayShowcaser::OnInputAction));
  _sceneReloadInputInfo.UnsubscribeFromInputEvent(engine::Bind(this, &GameplayShowcaser::OnInputAction));
}

void GameplayShowcaser::OnStart() {
  if (!IsShowcasing()) return;
  ApplyCanvases();
  _canvasUpdates = engine::Streams::Subscribe(GetWorld(), engine::StreamKind::Frame,
                                              engine::Bind(this, &GameplayShowcaser::ApplyCanvases));
}

void GameplayShowcaser::ApplyCanvases() {
  for (engine::Ref<engine::Canvas>& listed : _uiCanvases) {
    engine::Canvas* canvas = listed.Get();
    if (!canvas) continue;
    std::vector<engine::Canvas*> canvases;
    // The canvases are gathered afresh on each call, so ones added below a listed canvas later are
    // covered too.
    canvas->GetSceneObject().GetComponentsInChildren<engine::Canvas>(canvases, true);
    for (engine::Canvas* each : canvases) each->SetEnabled(_isCanvasEnabled);
  }
}

void GameplayShowcaser::OnInputAction(const engine::InputActionEventData& data) {
  // If both infos match the same input, the switch wins and no reload is sent.
  if (_uiSwitchInputInfo.SameInput(data, false))
    _isCanvasEnabled = !_isCanvasEnabled;
  else if (_sceneReloadInputInfo.SameInput(data, false))
    core::EventController::Invoke(Message::ReloadScene, false);  // the scene loader, without an ad
}

}  // namespace game
