#include "ui/popups/currency_popup.h"

#include <cmath>

#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "core/saves/currency_helper.h"
#include "core/tweens/number_format.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweening/tweens.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

void CurrencyUIObject::Describe(engine::TypeBuilder<CurrencyUIObject>& type) {
  using T = CurrencyUIObject;
  type.Field("CurrencyType", &T::CurrencyType)
      .Field("CurrencyText", &T::CurrencyText)
      .Field("OnPositiveValueChange", &T::OnPositiveValueChange)
      .Field("OnNegativeValueChange", &T::OnNegativeValueChange)
      .Field("ValueAnimationSpeed", &T::ValueAnimationSpeed)
      .Field("SpeedBased", &T::SpeedBased)
      .Field("FlyingCurrencyInfo", &T::FlyingCurrencyInfo)
      .Field("CurrencyOrigin", &T::CurrencyOrigin)
      .Field("OnFlyingStart", &T::OnFlyingStart)
      .Field("OnFlyingEnd", &T::OnFlyingEnd)
      .Field("CurrencyValue", &T::CurrencyValue);
}

void CurrencyUIObject::UpdateCurrencyText() {
  if (auto* text = CurrencyText.Get()) text->SetText(core::FormatNumber(CurrencyValue, "n0"));
}

void CurrencyPopup::Describe(engine::TypeBuilder<CurrencyPopup>& type) {
  using T = CurrencyPopup;
  type.Base<core::PopupUI>()
      .Field("_loadCurrencyDataOnStart", &T::_loadCurrencyDataOnStart)
      .Field("_currencyUIObjects", &T::_currencyUIObjects)
      .Field("_currencyTweenID", &T::_currencyTweenID);
}

void CurrencyPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(popupInfo, args);
  if (auto* manager = core::PopupUIManager::Existing()) {
    engine::Canvas* canvas =
        popupInfo && popupInfo->GetCanvasType() == core::PopupInfo::CanvasTypes::ScreenSpace
            ? manager->GetScreenSpaceCanvas()
            : manager->GetOverlayCanvas();
    if (canvas) _canvasRectTransform = canvas->GetSceneObject().GetComponent<engine::RectTransform>();
  }
  if (!args.empty()) {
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

void CurrencyPopup::OnOnDestroy() {
  Subscribe(false);
  PopupUI::OnOnDestroy();
}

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

CurrencyUIObject* CurrencyPopup::FindCounter(core::CurrencyTypes currencyType) {
  for (CurrencyUIObject& counter : _currencyUIObjects)
    if (counter.CurrencyType == currencyType) return &counter;
  return nullptr;
}

void CurrencyPopup::SetCurrency(core::CurrencyTypes currencyType, int32_t value, bool animate) {
  CurrencyUIObject* counter = FindCounter(currencyType);
  if (!counter) return;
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
  auto put = [this, index](float shown) {
    CurrencyUIObject& live = _currencyUIObjects[index];
    live.CurrencyValue = static_cast<int32_t>(std::lround(shown));
    live.UpdateCurrencyText();
  };
  counter->CurrencyTween =
      engine::Tweens::To(this, get, put, static_cast<float>(value), counter->ValueAnimationSpeed)
          .SetEase(engine::Ease::Linear)
          .SetSpeedBased(counter->SpeedBased)
          .SetUpdate(true);
  counter->CurrencyTween.ForceInit();
}

void CurrencyPopup::AddCurrency(core::CurrencyTypes currencyType, int32_t value, bool animate) {
  CurrencyUIObject* counter = FindCounter(currencyType);
  if (!counter) return;
  if (counter->CurrencyTween.IsActive()) counter->CurrencyTween.Kill(true);
  if (animate) {
    SetCurrency(currencyType, engine::math::SaturatingAdd(counter->CurrencyValue, value), true);
    return;
  }
  counter->CurrencyValue = engine::math::SaturatingAdd(counter->CurrencyValue, value);
  counter->UpdateCurrencyText();
}

}  // namespace ui
