// SettingsPopup: the settings screen with the camera sensitivity.
#pragma once

#include "core/popups/popup_ui.h"
#include "engine/canvas/selectable.h"

namespace ui {

class SettingsPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<SettingsPopup>& type);
  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  // Undoes InitializePopup: switches camera rotation back on and drops the slider listener.
  void ClosePopup() override;
  void OnCameraSensitivityChange(float sensitivity);

 private:
  // May be empty; camera rotation is still switched off and on.
  engine::Ref<engine::Slider> _cameraSensitivitySlider;
  float _maxCameraSensitivityValue = 4;
};

}  // namespace ui
