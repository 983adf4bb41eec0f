// OnPopupEvents: rows that name a popup, each with designer events raised when the popup manager
// opens or begins to close that popup. Only the first row with a matching name is raised.
//
// When enabled it waits, checking once a frame, for the manager to exist and then follows its
// events; disabling stops the wait and the following, so a disabled component never subscribes.
#pragma once

#include <string>
#include <vector>

#include "core/events/names.h"
#include "core/popups/popup_info.h"
#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/scene/component.h"

namespace core {

class PopupUI;
class PopupUIManager;

struct PopupEvents {
  static void Describe(engine::TypeBuilder<PopupEvents>& type);
  /// The custom name for CustomPopup, else the default name.
  std::string GetPopupName() const;

  PopupInfo::PopupTypes _popupType = PopupInfo::PopupTypes::DefaultPopup;
  DefaultPopupNames _defaultPopupName = DefaultPopupNames::UnfocusPopup;
  CustomPopupNames _customPopupNames = CustomPopupNames::Tutorial_0_Popup;
  engine::Event<> OnPopupOpened;
  engine::Event<> OnPopupClosed;
};

class OnPopupEvents final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<OnPopupEvents>& type);

  std::vector<PopupEvents> _popupEvents;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  engine::Task<> FollowWhenReady(uint32_t generation);
  void OnPopupOpened(engine::Ref<PopupUI> popup);
  void OnPopupClosed(engine::Ref<PopupUI> popup);
  PopupEvents* RowFor(const engine::Ref<PopupUI>& popup);

  engine::Task<> _wait;
  uint32_t _generation = 0;  // bumped when disabled: an older wait gives up
  engine::Ref<PopupUIManager> _followed;
};

}  // namespace core
