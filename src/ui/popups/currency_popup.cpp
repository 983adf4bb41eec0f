/*
 * Shows currency balances as counters and changes them on bus messages, at once or as an animated
 * count. Opening fills the counters from the arguments or the saved balances and only then
 * subscribes; closing or destroying the popup unsubscribes. Messages reach a counter by its
 * currency type, and those for a type without a counter are ignored. Each counter keeps its own
 * copy of the balance and at most one running tween, which has to be ended before the value is
 * replaced or added to.
 */
#include "ui/popups/currency_popup.h"

#include <cmath>

#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "core/saves/currency_helper.h"
#include "core/tweens/number_format.h"
#include "engine/base/math.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweening/tweens.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

void CurrencyUIObject::Describe(engine::TypeBuilder<CurrencyUIObject>& type) {
  using T = CurrencyUIObject;
  type.Field("CurrencyType", &T::CurrencyType)
      .Note("The currency this counter shows; messages for it go to the first counter of the type.")
      .Field("CurrencyText", &T::CurrencyText)
      .Note("The text showing the counter's value, grouped (\"1,234,567\").")
      .Field("OnPositiveValueChange", &T::OnPositiveValueChange)
      .Note("The feedback played when an animated change raises the value (or keeps it).")
      .Field("OnNegativeValueChange", &T::OnNegativeValueChange)
      .Note("The feedback played when an animated change lowers the value.")
      .Field("ValueAnimationSpeed", &T::ValueAnimationSpeed)
      .Note(
          "How long an animated change takes, in unscaled seconds; with `SpeedBased` a speed in currency "
          "units a second instead.")
      .Field("SpeedBased", &T::SpeedBased)
      .Note("Whether `ValueAnimationSpeed` is a speed rather than a duration.")
      .Field("FlyingCurrencyInfo", &T::FlyingCurrencyInfo)
      .Note("How this counter's flying coins look and move, and how they add to it.")
      .Field("CurrencyOrigin", &T::CurrencyOrigin)
      .Note("Where the flying coins fly to.")
      .Field("OnFlyingStart", &T::OnFlyingStart)
      .Note("The feedback played when a coin sets off.")
      .Field("OnFlyingEnd", &T::OnFlyingEnd)
      .Note("The feedback played when a coin arrives.")
      .Field("CurrencyValue", &T::CurrencyValue)
      .Note("The value the counter shows, its own copy of the balance; set by the messages, not saved.");
}

// The text does not follow CurrencyValue by itself, so code that writes the value calls this right
// after. Without a text the value still changes, only unseen.
void CurrencyUIObject::UpdateCurrencyText() {
  if (auto* text = CurrencyText.Get()) text->SetText(core::FormatNumber(CurrencyValue, "n0"));
}

void CurrencyPopup::Describe(engine::TypeBuilder<CurrencyPopup>& type) {
  using T = CurrencyPopup;
  type.Base<core::PopupUI>()
      .Field("_loadCurrencyDataOnStart", &T::_loadCurrencyDataOnStart)
      .Note("Whether the counters start at the saved balances when the popup opens without arguments.")
      .Field("_currencyUIObjects", &T::_currencyUIObjects)
      .Note("The counters, one per currency; opening arguments give their starting values in this order.")
      .Field("_currencyTweenID", &T::_currencyTweenID)
      .Note("Read from data and unused.");
}

// Arguments take precedence: if there are any, the saved balances are not read, even for counters
// the arguments do not reach. Starting values are set without animation, so no feedback plays on
// opening.
void CurrencyPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(popupInfo, args);
  if (auto* manager = core::PopupUIManager::Existing()) {
    // The canvas found here is the frame in which StartPoint measures. A missing popup info counts
    // as the overlay canvas.
    engine::Canvas* canvas =
        popupInfo && popupInfo->GetCanvasType() == core::PopupInfo::CanvasTypes::ScreenSpace
            ? manager->GetScreenSpaceCanvas()
            : manager->GetOverlayCanvas();
    if (canvas) _canvasRectTransform = canvas->GetSceneObject().GetComponent<engine::RectTransform>();
  }
  if (!args.empty()) {
    // Stops at the shorter of the two lists. With three counters and the arguments 100 and 250,
    // the third counter keeps the value it had; so does a counter whose argument yields no int.
    for (size_t k = 0; k < args.size() && k < _currencyUIObjects.size(); ++k)
      if (auto value = PopupArgument<int32_t>(args, k, "CurrencyPopup", "an int (a balance)"))
        SetCurrency(_currencyUIObjects[k].CurrencyType, *value, false);
  } else if (_loadCurrencyDataOnStart) {
    for (CurrencyUIObject& counter : _currencyUIObjects)
      SetCurrency(counter.CurrencyType, core::CurrencyHelper::GetCurrency(counter.CurrencyType), false);
  }
  // Showing the open popup again must not count every grant twice.
  Subscribe(false);
  Subscribe(true);
}

void CurrencyPopup::ClosePopup() {
  Subscribe(false);
  PopupUI::ClosePopup();
}

// Covers a popup destroyed without being closed; after a normal close the listeners are simply
// removed a second time.
void CurrencyPopup::OnOnDestroy() {
  Subscribe(false);
  PopupUI::OnOnDestroy();
}

// Adds or removes the four listeners. The bindings are built anew on each call, so removal relies
// on a binding of the same object and method matching the one added earlier. A message added to
// one branch needs its twin in the other.
void CurrencyPopup::Subscribe(bool add) {
  using core::EventController, core::DefaultEventMessage;
  auto set = engine::Bind(this, &CurrencyPopup::SetCurrency);
  auto plus = engine::Bind(this, &CurrencyPopup::AddCurrency);
  auto fly = engine::Bind(this, &CurrencyPopup::DoFlyingCurrency);
  auto flyInfo = engine::Bind(this, &CurrencyPopup::DoFlyingCurrencyWithInfo);
  if (add) {
    EventController::AddListener(DefaultEventMessage::SetCurrencyUI, set);
    EventController::AddListener(DefaultEventMessage::AddCurrencyUI, plus);
    EventController::AddListener(DefaultEventMessage::DoFlyingCurrencyUI, fly);
    EventController::AddListener(DefaultEventMessage::DoFlyingCurrencyUI_Info, flyInfo);
  } else {
    EventController::RemoveListener(DefaultEventMessage::SetCurrencyUI, set);
    EventController::RemoveListener(DefaultEventMessage::AddCurrencyUI, plus);
    EventController::RemoveListener(DefaultEventMessage::DoFlyingCurrencyUI, fly);
    EventController::RemoveListener(DefaultEventMessage::DoFlyingCurrencyUI_Info, flyInfo);
  }
}

// Returns the first match, or null. The pointer refers into the list and is good only while the
// list is not resized, so it should not be kept.
CurrencyUIObject* CurrencyPopup::FindCounter(core::CurrencyTypes currencyType) {
  for (CurrencyUIObject& counter : _currencyUIObjects)
    if (counter.CurrencyType == currencyType) return &counter;
  return nullptr;
}

void CurrencyPopup::SetCurrency(core::CurrencyTypes currencyType, int32_t value, bool animate) {
  CurrencyUIObject* counter = FindCounter(currencyType);
  if (!counter) return;
  // Ending the old tween with completion brings CurrencyValue to its goal first. On the way from
  // 100 to 200, a new value of 180 is then compared with 200 and counts as a loss, even if 150 was
  // showing.
  if (counter->CurrencyTween.IsActive()) counter->CurrencyTween.Kill(true);
  if (!animate) {
    counter->CurrencyValue = value;
    counter->UpdateCurrencyText();
    return;
  }
  engine::FeedbackPlayer* feedback = value < counter->CurrencyValue ? counter->OnNegativeValueChange.Get()
                                                                    : counter->OnPositiveValueChange.Get();
  if (feedback) feedback->PlayFeedbacks();
  // The counter lives in this popup's list; the tween targets the popup, so it dies with it.
  const size_t index = static_cast<size_t>(counter - _currencyUIObjects.data());
  auto get = [this, index] { return static_cast<float>(_currencyUIObjects[index].CurrencyValue); };
  // Each step writes CurrencyValue itself, so during an animation it holds the number on show, not
  // the goal. Rounding to the nearest unit shows 99.6 as 100, where a plain cast would give 99.
  auto put = [this, index](float shown) {
    CurrencyUIObject& live = _currencyUIObjects[index];
    live.CurrencyValue = static_cast<int32_t>(std::lround(shown));
    live.UpdateCurrencyText();
  };
  // With SpeedBased, a change of 100 at a speed of 50 takes 2 s; without it, a setting of 2 makes
  // any change take 2 s.
  counter->CurrencyTween =
      engine::Tweens::To(this, get, put, static_cast<float>(value), counter->ValueAnimationSpeed)
          .SetEase(engine::Ease::Linear)
          .SetSpeedBased(counter->SpeedBased)
          .SetUpdate(true);
  counter->CurrencyTween.ForceInit();
}

// A negative value subtracts. The sum is worked out here and the animated case handed to
// SetCurrency, which picks the feedback and starts the tween.
void CurrencyPopup::AddCurrency(core::CurrencyTypes currencyType, int32_t value, bool animate) {
  CurrencyUIObject* counter = FindCounter(currencyType);
  if (!counter) return;
  // SetCurrency ends the tween too, but only after the sum below is computed. If a count from 100
  // to 150 stands at 120 and 30 is added, completing it first gives 180; adding to the half-way
  // value would give 150 and lose part of the first grant.
  if (counter->CurrencyTween.IsActive()) counter->CurrencyTween.Kill(true);
  if (animate) {
    SetCurrency(currencyType, engine::math::SaturatingAdd(counter->CurrencyValue, value), true);
    return;
  }
  // The sum stops at the limits of int32 instead of wrapping: 2,147,483,600 plus 100 gives
  // 2,147,483,647, not a negative balance.
  counter->CurrencyValue = engine::math::SaturatingAdd(counter->CurrencyValue, value);
  counter->UpdateCurrencyText();
}

}  // namespace ui
