/*
 * Holds camera rotation off while the settings are open and ties one slider to both camera
 * sensitivities. InitializePopup sends the switch-off, loads the saved value and starts listening;
 * ClosePopup reverses this before the base class closes the popup. Each slider change goes to the
 * running scene as events and to the saves.
 */
#include "ui/popups/settings_popup.h"

#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace ui {

using core::DefaultEventMessage, core::EventController;

void SettingsPopup::Describe(engine::TypeBuilder<SettingsPopup>& type) {
  using T = SettingsPopup;
  type.Base<core::PopupUI>()
      .Field("_cameraSensitivitySlider", &T::_cameraSensitivitySlider)
      .Note("The slider of the camera sensitivity, starting at the saved value; none shows nothing.")
      .Field("_maxCameraSensitivityValue", &T::_maxCameraSensitivityValue)
      .Note("The slider's highest sensitivity, as a multiple of the base turning speed.")
      .Operation("OnCameraSensitivityChange", &T::OnCameraSensitivityChange)
      .Note("Sets both camera sensitivities for this scene and saves them.");
}

void SettingsPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  EventController::Invoke(DefaultEventMessage::OnCameraRotationSwitch, false);
  if (auto* slider = _cameraSensitivitySlider.Get()) {
    // The range is set first, so the saved value is placed on the final scale.
    slider->SetMaxValue(_maxCameraSensitivityValue);
    // The horizontal value stands for both axes, as OnCameraSensitivityChange saves the same
    // number for each. With nothing saved it is 1. Setting it without notifying keeps loading from
    // counting as a change by the player.
    slider->SetValueWithoutNotify(engine::Storage::Saves().Get<float>(
        engine::EnumToString(core::DefaultSaveNames::CameraHorizontalSensitivity), 1.0f));
    auto listener = engine::Bind(this, &SettingsPopup::OnCameraSensitivityChange);
    // Removing first keeps a repeated initialization from leaving two listeners, which would send
    // and save each change twice.
    slider->OnValueChanged.RemoveListener(listener);
    slider->OnValueChanged.AddListener(listener);
  }
}

void SettingsPopup::OnCameraSensitivityChange(float sensitivity) {
  EventController::Invoke(DefaultEventMessage::OnCameraHorizontalSensitiveSet, sensitivity);
  EventController::Invoke(DefaultEventMessage::OnCameraVerticalSensitiveSet, sensitivity);
  engine::SaveStore& saves = engine::Storage::Saves();
  saves.Set<float>(engine::EnumToString(core::DefaultSaveNames::CameraHorizontalSensitivity), sensitivity);
  saves.Set<float>(engine::EnumToString(core::DefaultSaveNames::CameraVerticalSensitivity), sensitivity);
}

void SettingsPopup::ClosePopup() {
  // Keeps a second call during closing from sending the rotation switch again.
  if (_isClosing) return;
  EventController::Invoke(DefaultEventMessage::OnCameraRotationSwitch, true);
  if (auto* slider = _cameraSensitivitySlider.Get())
    slider->OnValueChanged.RemoveListener(engine::Bind(this, &SettingsPopup::OnCameraSensitivityChange));
  PopupUI::ClosePopup();
}

}  // namespace ui
