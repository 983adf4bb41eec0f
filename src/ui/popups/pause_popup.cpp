/*
 * Runs the pause screen as a matched pair: InitializePopup takes gameplay, the cursor and time
 * away, and ClosePopup gives them back. `_paused` records that the taking really happened, so an
 * opening that was turned down gives nothing back. The cursor is cached and restored only under
 * keyboard control. OpenSettings raises a second flag that blocks closing until the popup manager
 * reports the settings popup closed.
 */
#include "ui/popups/pause_popup.h"

#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "engine/base/serde.h"
#include "engine/feedback/time_scale.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "ui/popups/level_flow.h"

namespace ui {

using core::DefaultEventMessage, core::EventController;

void PausePopup::Describe(engine::TypeBuilder<PausePopup>& type) {
  using T = PausePopup;
  type.Base<core::PopupUI>()
      .Operation("ResumeGame", &T::ResumeGame)
      .Note(
          "Closes the pause screen, giving back gameplay, time and the cursor; refused while its settings "
          "popup is open.")
      .Operation("RestartGame", &T::RestartGame)
      .Note("Reloads the scene after an interstitial ad.")
      .Operation("OpenSettings", &T::OpenSettings)
      .Note("Opens the settings popup; the pause screen cannot close until it is closed.");
}

// With nothing saved the default is Keyboard, so a first run counts as keyboard control.
bool PausePopup::KeyboardControl() {
  int32_t saved =
      engine::Storage::Saves().Get<int32_t>(engine::EnumToString(core::DefaultSaveNames::WEBGLControlType),
                                            static_cast<int32_t>(core::ControlTypeNames::Keyboard));
  return saved == static_cast<int32_t>(core::ControlTypeNames::Keyboard);
}

void PausePopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  // A second call must stop here: it would cache the already freed cursor as the one to restore.
  if (_popupInfo) return;
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  engine::World& world = GetWorld();
  // `_paused` is still false here, so this closing sends no OnGameplayStart and leaves the time
  // scale alone.
  if (world.Time().timeScale < 1) {
    PopupUI::ClosePopup();
    return;
  }
  _paused = true;
  EventController::Invoke(DefaultEventMessage::OnGameplayStop);
  if (KeyboardControl()) {
    engine::Input& input = world.Get<engine::Input>();
    // Read before the two setters below, which overwrite the state that ClosePopup has to restore.
    _cachedCursorLockMode = input.GetCursorLockMode();
    _cachedCursorVisibility = input.GetCursorVisible();
    input.SetCursorLockMode(engine::CursorLockMode::None);
    input.SetCursorVisible(true);
  }
  world.Get<engine::TimeScaleRequests>().Set(0);
}

void PausePopup::ClosePopup() {
  // Tested before anything is given back, so a refused close leaves the game fully paused.
  if (_settingsOpened || _isClosing) return;
  if (_paused) {
    // Cleared before the event, so a listener that calls ClosePopup again cannot resume a second
    // time.
    _paused = false;
    EventController::Invoke(DefaultEventMessage::OnGameplayStart);
    if (KeyboardControl()) {
      engine::Input& input = GetWorld().Get<engine::Input>();
      input.SetCursorLockMode(_cachedCursorLockMode);
      input.SetCursorVisible(_cachedCursorVisibility);
    }
    GetWorld().Get<engine::TimeScaleRequests>().Reset();
  }
  PopupUI::ClosePopup();
}

void PausePopup::RestartGame() {
  level_flow::ReloadScene(true);
}

void PausePopup::OpenSettings() {
  EventController::Invoke(DefaultEventMessage::ShowPopupByName, std::string("SettingsPopup"),
                          core::BusArguments{});
  // Blocks ClosePopup, and so ResumeGame, until OnSettingsClosed clears it.
  _settingsOpened = true;
  if (auto* manager = core::PopupUIManager::Existing())
    manager->ListenToPopupClose("SettingsPopup", engine::Bind(this, &PausePopup::OnSettingsClosed));
}

}  // namespace ui
