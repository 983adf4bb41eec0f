// PausePopup: the pause screen. It stops gameplay and holds time at 0 (through the world's time-scale
// requests) until closed; it refuses to open during slow motion (time scale below 1) and cannot close
// while the settings popup it opened is open.
#pragma once

#include "core/popups/popup_ui.h"
#include "engine/input/input_codes.h"

namespace ui {

class PausePopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<PausePopup>& type);
  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ClosePopup() override;
  void ResumeGame() { ClosePopup(); }
  void RestartGame();
  void OpenSettings();

 private:
  static bool KeyboardControl();
  void OnSettingsClosed() { _settingsOpened = false; }

  engine::CursorLockMode _cachedCursorLockMode = engine::CursorLockMode::None;
  bool _cachedCursorVisibility = true;
  bool _settingsOpened = false;
  bool _paused = false;
};

}  // namespace ui
