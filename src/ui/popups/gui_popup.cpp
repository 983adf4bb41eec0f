/*
 * Registers the popup's single operation with the type system and passes each reload request, with
 * its advertisement choice, straight on to `level_flow`.
 */
#include "ui/popups/gui_popup.h"

#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "ui/popups/level_flow.h"

namespace ui {

void GUIPopup::Describe(engine::TypeBuilder<GUIPopup>& type) {
  type.Base<core::PopupUI>()
      .Operation("ReloadScene", &GUIPopup::ReloadScene)
      .Note("Reloads the scene, after an interstitial ad when true.");
}

void GUIPopup::ReloadScene(bool withAds) {
  level_flow::ReloadScene(withAds);
}

}  // namespace ui
