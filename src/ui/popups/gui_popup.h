// GUIPopup: a plain popup that can reload the scene.
#pragma once

#include "core/popups/popup_ui.h"

namespace ui {

class GUIPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<GUIPopup>& type);
  void ReloadScene(bool withAds);
};

}  // namespace ui
