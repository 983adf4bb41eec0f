// UnfocusPopup and UnfocusPopupOpener: the focus-loss screen that freezes time and sound.
//
// UnfocusPopup holds time at 0 (through the world's time-scale requests) and mutes the listener, and
// gives back what it took when it closes (the time scale that was asked for, even while it was still
// easing there); UnfocusPopupOpener opens it whenever the window loses its focus.
#pragma once

#include "core/popups/popup_ui.h"

namespace ui {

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

}  // namespace ui
