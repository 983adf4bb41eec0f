/*
 * Shows one message and starts the timer that closes the popup. InitializePopup does all the work
 * on each showing, so a further message replaces the text and restarts the countdown.
 */
#include "ui/popups/message_popup.h"

#include "core/popups/popup_ui_manager.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

void MessagePopup::Describe(engine::TypeBuilder<MessagePopup>& type) {
  type.Base<core::PopupUI>()
      .Field("_text", &MessagePopup::_text)
      .Note("The text that shows the message (argument 0), in the colour given as argument 1.")
      .Field("_defaultTimer", &MessagePopup::_defaultTimer)
      .Note(
          "How long the message stays when no timer is given as argument 2 (3 seconds of physics time by "
          "default); a new message restarts it.");
}

MessagePopup::MessagePopup() {
  _defaultTimer.Time.SetValue(3);
  _defaultTimer.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
}

void MessagePopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  // `args` is copied here, not moved, because the text, colour and timer are still read from it
  // below.
  PopupUI::InitializePopup(std::move(popupInfo), args);
  if (auto* text = _text.Get()) {
    text->SetText(ArgumentText(args, 0));
    if (auto color = PopupArgument<engine::Color>(args, 1, "MessagePopup", "a colour"))
      text->SetColor(*color);
  }
  // Works on a copy, so a timer passed with one message doesn't become the default for the next.
  core::TimerInfo timer = _defaultTimer;
  if (args.size() >= 3)
    if (auto given = PopupArgument<core::TimerInfo>(args, 2, "MessagePopup", "a timer")) timer = *given;
  // A fixed tag gives successive messages the same timer identity, which is what makes a new
  // message restart the countdown.
  constexpr int kTag = engine::StableHash("ui.MessagePopup");
  core::TimersController::Instance()->StartTimer(
      timer, kTag, engine::Bind(static_cast<core::PopupUI*>(this), &core::PopupUI::ClosePopup));
}

}  // namespace ui
