// Small popups: a timed message, the pause screen, the settings screen with the camera
// sensitivity, the focus-loss screen that freezes time and sound, and a plain popup that can
// reload the scene. The notification list lives in notifications.h.
//
// MessagePopup takes (text, colour[, timer]) and closes when its timer ends; a second message
// while open restarts the timer. PausePopup stops gameplay and holds time at 0 until closed; it
// refuses to open during slow motion (time scale below 1) and cannot close while the settings
// popup it opened is open. UnfocusPopup holds time at 0 and mutes the listener, and gives back
// what it took when it closes (the time scale that was asked for, even while it was still easing
// there); UnfocusPopupOpener opens it whenever the window loses its focus.
// Time is held through the world's time-scale requests.
#pragma once

#include "core/popups/popup_ui.h"
#include "core/timers/timer_info.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/input/input_codes.h"

namespace ui {

class MessagePopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<MessagePopup>& type);
  MessagePopup();
  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;

 private:
  engine::Ref<engine::Text> _text;
  core::TimerInfo _defaultTimer;
};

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

class SettingsPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<SettingsPopup>& type);
  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ClosePopup() override;
  void OnCameraSensitivityChange(float sensitivity);

 private:
  engine::Ref<engine::Slider> _cameraSensitivitySlider;
  float _maxCameraSensitivityValue = 4;
};

class UnfocusPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<UnfocusPopup>& type);
  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ClosePopup() override;

 private:
  float _cachedTimeScale = 1;
  float _cachedAudioVolume = 1;
};

/// Opens its popup (the focus-loss screen) each time the window loses its focus while this is
/// enabled, unless that popup is open already or time is stopped; the player closes it.
class UnfocusPopupOpener final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UnfocusPopupOpener>& type);

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnFocusChanged(bool focused);

  engine::Ref<core::PopupInfo> _popupInfo;
};

class GUIPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<GUIPopup>& type);
  void ReloadScene(bool withAds);
};

}  // namespace ui
