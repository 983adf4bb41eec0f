/*
 * Drives several small popups that take hold of something shared when they open (time scale,
 * cursor, camera rotation, audio volume) and give it back when they close. The overrides run the
 * PopupUI base before their own work on opening and after it on closing, so shared state is
 * restored before the base close runs. Closing overrides test _isClosing first, so a repeated
 * close does not restore twice. Gameplay and camera changes go out as EventController messages,
 * while time is changed through TimeScaleRequests.
 */
#include "ui/popups/small_popups.h"

#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_ui_manager.h"
#include "core/timers/timers_controller.h"
#include "engine/audio/audio_device.h"
#include "engine/base/hash.h"
#include "engine/feedback/time_scale.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "ui/popups/level_flow.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

using core::DefaultEventMessage, core::EventController;

namespace {
// The enumerator's name is the save key, so renaming an enumerator leaves values saved under the
// old name unread.
std::string SaveName(core::DefaultSaveNames name) {
  return engine::EnumToString(name);
}
}  // namespace

// ---- MessagePopup ---------------------------------------------------------------------------

void MessagePopup::Describe(engine::TypeBuilder<MessagePopup>& type) {
  type.Base<core::PopupUI>()
      .Field("_text", &MessagePopup::_text)
      .Field("_defaultTimer", &MessagePopup::_defaultTimer);
}

MessagePopup::MessagePopup() {
  // The timer used when the opener passes none: 3 on the fixed time scale scheduler.
  _defaultTimer.Time.SetValue(3);
  _defaultTimer.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
}

void MessagePopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  // args is copied, not moved, because it is read again below.
  PopupUI::InitializePopup(std::move(popupInfo), args);
  if (auto* text = _text.Get()) {
    text->SetText(ArgumentText(args, 0));
    // Without a usable colour the text keeps the colour it already has.
    if (auto color = PopupArgument<engine::Color>(args, 1, "MessagePopup", "a colour"))
      text->SetColor(*color);
  }
  core::TimerInfo timer = _defaultTimer;
  // The timer is optional: with two arguments it is not looked up at all, and with a third of
  // another type the default stays.
  if (args.size() >= 3)
    if (auto given = PopupArgument<core::TimerInfo>(args, 2, "MessagePopup", "a timer")) timer = *given;
  // One constant tag serves every message, so a later message replaces the running timer and an
  // earlier one cannot close the popup too soon.
  constexpr int kTag = engine::StableHash("ui.MessagePopup");
  core::TimersController::Instance()->StartTimer(
      timer, kTag, engine::Bind(static_cast<core::PopupUI*>(this), &core::PopupUI::ClosePopup));
}

// ---- PausePopup -----------------------------------------------------------------------------

void PausePopup::Describe(engine::TypeBuilder<PausePopup>& type) {
  using T = PausePopup;
  type.Base<core::PopupUI>()
      .Operation("ResumeGame", &T::ResumeGame)
      .Operation("RestartGame", &T::RestartGame)
      .Operation("OpenSettings", &T::OpenSettings);
}

// With nothing saved yet the control type counts as Keyboard, so the cursor is handled on a first
// run too.
bool PausePopup::KeyboardControl() {
  int32_t saved =
      engine::Storage::Saves().Get<int32_t>(SaveName(core::DefaultSaveNames::WEBGLControlType),
                                            static_cast<int32_t>(core::ControlTypeNames::Keyboard));
  return saved == static_cast<int32_t>(core::ControlTypeNames::Keyboard);
}

void PausePopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  // A second show must stop here: it would find time already at 0 in the check below and close the
  // screen through the base, skipping the restoring.
  if (_popupInfo) return;
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  engine::World& world = GetWorld();
  // A scale of 0.5 or 0 closes the popup at once. The base version is enough, because _paused is
  // still false and nothing has been taken yet.
  if (world.Time().timeScale < 1) {
    PopupUI::ClosePopup();
    return;
  }
  // Marks that there is something to give back; ClosePopup restores only when this is set.
  _paused = true;
  EventController::Invoke(DefaultEventMessage::OnGameplayStop);
  if (KeyboardControl()) {
    engine::Input& input = world.Get<engine::Input>();
    // The cursor state must be read before it is unlocked and shown, or closing would bring back
    // the menu's cursor instead of the game's.
    _cachedCursorLockMode = input.GetCursorLockMode();
    _cachedCursorVisibility = input.GetCursorVisible();
    input.SetCursorLockMode(engine::CursorLockMode::None);
    input.SetCursorVisible(true);
  }
  world.Get<engine::TimeScaleRequests>().Set(0);
}

void PausePopup::ClosePopup() {
  // While the settings popup is open this refuses to close, which also covers ResumeGame;
  // OnSettingsClosed lifts the refusal.
  if (_settingsOpened || _isClosing) return;
  if (_paused) {
    _paused = false;
    EventController::Invoke(DefaultEventMessage::OnGameplayStart);
    if (KeyboardControl()) {
      engine::Input& input = GetWorld().Get<engine::Input>();
      input.SetCursorLockMode(_cachedCursorLockMode);
      input.SetCursorVisible(_cachedCursorVisibility);
    }
    // Withdraws the request for 0 instead of setting a scale of its own.
    GetWorld().Get<engine::TimeScaleRequests>().Reset();
  }
  PopupUI::ClosePopup();
}

void PausePopup::RestartGame() {
  // Passes true, where GUIPopup leaves the choice to its caller.
  level_flow::ReloadScene(true);
}

void PausePopup::OpenSettings() {
  EventController::Invoke(DefaultEventMessage::ShowPopupByName, std::string("SettingsPopup"),
                          core::BusArguments{});
  _settingsOpened = true;
  // The manager reports the close of the settings popup by name, so this name must match the one
  // shown above.
  if (auto* manager = core::PopupUIManager::Existing())
    manager->ListenToPopupClose("SettingsPopup", engine::Bind(this, &PausePopup::OnSettingsClosed));
}

// ---- SettingsPopup --------------------------------------------------------------------------

void SettingsPopup::Describe(engine::TypeBuilder<SettingsPopup>& type) {
  using T = SettingsPopup;
  type.Base<core::PopupUI>()
      .Field("_cameraSensitivitySlider", &T::_cameraSensitivitySlider)
      .Field("_maxCameraSensitivityValue", &T::_maxCameraSensitivityValue)
      .Operation("OnCameraSensitivityChange", &T::OnCameraSensitivityChange);
}

void SettingsPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  EventController::Invoke(DefaultEventMessage::OnCameraRotationSwitch, false);
  if (auto* slider = _cameraSensitivitySlider.Get()) {
    slider->SetMaxValue(_maxCameraSensitivityValue);
    // Set without notifying, so showing the saved value is not taken for a change by the player; 1
    // is used when nothing is saved.
    slider->SetValueWithoutNotify(engine::Storage::Saves().Get<float>(
        SaveName(core::DefaultSaveNames::CameraHorizontalSensitivity), 1.0f));
    auto listener = engine::Bind(this, &SettingsPopup::OnCameraSensitivityChange);
    // Removing first keeps a single subscription when the popup is initialized again while open.
    slider->OnValueChanged.RemoveListener(listener);
    slider->OnValueChanged.AddListener(listener);
  }
}

// One slider drives both axes: the same value is sent to the camera at once and saved under both
// keys. Only the horizontal key is read back for the slider.
void SettingsPopup::OnCameraSensitivityChange(float sensitivity) {
  EventController::Invoke(DefaultEventMessage::OnCameraHorizontalSensitiveSet, sensitivity);
  EventController::Invoke(DefaultEventMessage::OnCameraVerticalSensitiveSet, sensitivity);
  engine::SaveStore& saves = engine::Storage::Saves();
  saves.Set<float>(SaveName(core::DefaultSaveNames::CameraHorizontalSensitivity), sensitivity);
  saves.Set<float>(SaveName(core::DefaultSaveNames::CameraVerticalSensitivity), sensitivity);
}

void SettingsPopup::ClosePopup() {
  if (_isClosing) return;
  EventController::Invoke(DefaultEventMessage::OnCameraRotationSwitch, true);
  if (auto* slider = _cameraSensitivitySlider.Get())
    slider->OnValueChanged.RemoveListener(engine::Bind(this, &SettingsPopup::OnCameraSensitivityChange));
  PopupUI::ClosePopup();
}

// ---- UnfocusPopup ---------------------------------------------------------------------------

void UnfocusPopup::Describe(engine::TypeBuilder<UnfocusPopup>& type) {
  type.Base<core::PopupUI>();
}

void UnfocusPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  engine::World& world = GetWorld();
  // Where time is headed, not where an easing happens to be: a throw or a dropped aim eases
  // back to 1, and giving back the value halfway would leave the level in slow motion.
  engine::TimeScaleRequests& requests = world.Get<engine::TimeScaleRequests>();
  // While time eases from 0.3 back to 1, the target is 1, and 1 is what closing gives back. A
  // target of 0 is stored as 1, so closing does not leave time stopped.
  float scale = requests.GetTargetScale();
  _cachedTimeScale = scale == 0 ? 1 : scale;
  requests.Set(0);
  engine::AudioDevice& audio = world.Get<engine::AudioDevice>();
  _cachedAudioVolume = audio.GetVolume() == 0 ? 1 : audio.GetVolume();
  audio.SetVolume(0);
}

void UnfocusPopup::ClosePopup() {
  if (_isClosing) return;
  engine::World& world = GetWorld();
  // Gives the scale back only if time is still at 0; a scale set by something else in the meantime
  // is kept. The volume below follows the same rule.
  if (world.Time().timeScale == 0 && _cachedTimeScale != 0)
    world.Get<engine::TimeScaleRequests>().Set(_cachedTimeScale);
  engine::AudioDevice& audio = world.Get<engine::AudioDevice>();
  if (audio.GetVolume() == 0 && _cachedAudioVolume != 0) audio.SetVolume(_cachedAudioVolume);
  PopupUI::ClosePopup();
}

void UnfocusPopupOpener::Describe(engine::TypeBuilder<UnfocusPopupOpener>& type) {
  type.Base<engine::Component>().Field("_popupInfo", &UnfocusPopupOpener::_popupInfo, engine::Required);
}

void UnfocusPopupOpener::OnOnEnable() {
  GetWorld().Get<engine::Application>().OnFocus.AddListener(
      engine::Bind(this, &UnfocusPopupOpener::OnFocusChanged));
}

// Bind builds a new listener from the same object and method, which is what RemoveListener needs
// to find the one added on enable.
void UnfocusPopupOpener::OnOnDisable() {
  GetWorld().Get<engine::Application>().OnFocus.RemoveListener(
      engine::Bind(this, &UnfocusPopupOpener::OnFocusChanged));
}

// Hears both gain and loss of focus and acts on loss only. The popup is requested over the bus,
// and regaining focus does not close it.
void UnfocusPopupOpener::OnFocusChanged(bool focused) {
  core::PopupInfo* info = _popupInfo.Get();
  if (focused || !info) return;
  // Time already stopped (the pause screen, a full-screen ad) stays stopped: the screen would
  // take it for a paused game and hand back a running one when closed.
  if (GetWorld().Time().timeScale == 0) return;
  // Opening it again would take the held time and the silence for what to give back.
  if (auto* manager = core::PopupUIManager::Existing();
      manager && manager->IsPopupOpened(info->GetPopupName()))
    return;
  EventController::Invoke(DefaultEventMessage::ShowPopupByInfo, _popupInfo);
}

// ---- GUIPopup -------------------------------------------------------------------------------

void GUIPopup::Describe(engine::TypeBuilder<GUIPopup>& type) {
  type.Base<core::PopupUI>().Operation("ReloadScene", &GUIPopup::ReloadScene);
}

void GUIPopup::ReloadScene(bool withAds) {
  level_flow::ReloadScene(withAds);
}

}  // namespace ui
