/*
 * Turns OnTargetCompleted bus messages into a count on screen. Initialization resets the counters
 * and subscribes; a counted message then moves one from the targets left to the completed ones, so
 * their sum stays at the opening total. Closing and destruction both unsubscribe through
 * Subscribe.
 */
#include "ui/popups/targets_counter_popup.h"

#include <string>

#include "core/events/event_controller.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

void TargetsCounterPopup::Describe(engine::TypeBuilder<TargetsCounterPopup>& type) {
  using T = TargetsCounterPopup;
  // OnTargetCompleted is also an operation, so a call wired in data counts just like the bus
  // message.
  type.Base<core::PopupUI>()
      .Field("_targetsCount", &T::_targetsCount)
      .Note("The text showing the number of targets the popup was opened with.")
      .Field("_targetsCompleted", &T::_targetsCompleted)
      .Note("The text showing how many targets are completed so far.")
      .Field("_onTargetCompleted", &T::_onTargetCompleted)
      .Note("The feedback played at each counted completion.")
      .Property("TargetsLeft", &T::GetTargetsLeft)
      .Note("How many targets remain to count.")
      .Property("TargetsCompletedCount", &T::GetTargetsCompletedCount)
      .Note("How many completions were counted since the popup was set up.")
      .Operation("OnTargetCompleted", &T::OnTargetCompleted)
      .Note("Counts one completion, up to the total, and plays the feedback.");
}

void TargetsCounterPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), args);
  // Without a usable int the total is 0, and completions are then ignored.
  _targetsLeft = PopupArgument<int32_t>(args, 0, "TargetsCounterPopup", "an int").value_or(0);
  _targetsCompletedCount = 0;
  if (auto* text = _targetsCount.Get()) text->SetText(std::to_string(_targetsLeft));
  if (auto* text = _targetsCompleted.Get()) text->SetText("0");
  // A second show of the open popup must not count each completion twice.
  Subscribe(false);
  Subscribe(true);
}

void TargetsCounterPopup::ClosePopup() {
  // Unsubscribing comes first, so completions arriving during the base close are not counted.
  Subscribe(false);
  PopupUI::ClosePopup();
}

// Covers destruction without a close, which would leave the bus with a listener bound to a
// destroyed popup.
void TargetsCounterPopup::OnOnDestroy() {
  Subscribe(false);
  PopupUI::OnOnDestroy();
}

void TargetsCounterPopup::Subscribe(bool add) {
  auto listener = engine::Bind(this, &TargetsCounterPopup::OnTargetCompleted);
  if (add)
    core::EventController::AddListener(core::DefaultEventMessage::OnTargetCompleted, listener);
  else
    core::EventController::RemoveListener(core::DefaultEventMessage::OnTargetCompleted, listener);
}

void TargetsCounterPopup::OnTargetCompleted() {
  // With a total of 2, two messages bring the count to 2 and the rest to 0; a third changes no
  // text and plays no feedback.
  if (_targetsLeft <= 0) return;
  --_targetsLeft;
  ++_targetsCompletedCount;
  if (auto* text = _targetsCompleted.Get()) text->SetText(std::to_string(_targetsCompletedCount));
  if (auto* feedback = _onTargetCompleted.Get()) feedback->PlayFeedbacks();
}

}  // namespace ui
