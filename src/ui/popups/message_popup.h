// MessagePopup: a timed message. It takes (text, colour[, timer]) and closes when its timer ends; a
// second message while open restarts the timer. The notification list lives in notifications.h.
#pragma once

#include "core/popups/popup_ui.h"
#include "core/timers/timer_info.h"
#include "engine/canvas/text.h"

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

}  // namespace ui
