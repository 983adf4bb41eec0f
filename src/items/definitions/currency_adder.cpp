#include "items/definitions/currency_adder.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/assets/fast_asset_reference_serde.h"
#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/errors.h"
#include "engine/base/serde.h"

namespace items {

void FlyingCurrencyInfo::Describe(engine::TypeBuilder<FlyingCurrencyInfo>& type) {
  type.Field("FlyingCurrencyTemplate", &FlyingCurrencyInfo::FlyingCurrencyTemplate)
      .Field("TemplateScale", &FlyingCurrencyInfo::TemplateScale)
      .Field("DelayBetweenFlyingCurrencyTweens", &FlyingCurrencyInfo::DelayBetweenFlyingCurrencyTweens)
      .Field("TweenJumpRadius", &FlyingCurrencyInfo::TweenJumpRadius)
      .Field("TweenJumpPower", &FlyingCurrencyInfo::TweenJumpPower)
      .Field("TweenJumpCount", &FlyingCurrencyInfo::TweenJumpCount)
      .Field("TweenJumpDuration", &FlyingCurrencyInfo::TweenJumpDuration)
      .Field("TweenJumpEaseType", &FlyingCurrencyInfo::TweenJumpEaseType)
      .Field("TweenMoveToOriginStartupDelay", &FlyingCurrencyInfo::TweenMoveToOriginStartupDelay)
      .Field("TweenMoveToOriginSpeed", &FlyingCurrencyInfo::TweenMoveToOriginSpeed)
      .Field("TweenMoveToOriginEaseType", &FlyingCurrencyInfo::TweenMoveToOriginEaseType)
      .Field("IncreaseValueType", &FlyingCurrencyInfo::IncreaseValueType);
}

void CurrencyAdderInfo::Describe(engine::TypeBuilder<CurrencyAdderInfo>& type) {
  type.Field("CurrencyTypeToAdd", &CurrencyAdderInfo::CurrencyTypeToAdd)
      .Field("ValueTypeToAdd", &CurrencyAdderInfo::ValueTypeToAdd)
      .Field("CurrencyValueToAddText", &CurrencyAdderInfo::CurrencyValueToAddText)
      .Field("CurrencyValueToAdd", &CurrencyAdderInfo::CurrencyValueToAdd)
      .Field("Multiplier", &CurrencyAdderInfo::Multiplier)
      .Field("SaveCurrencyValue", &CurrencyAdderInfo::SaveCurrencyValue)
      .Field("AddCurrencyInUI", &CurrencyAdderInfo::AddCurrencyInUI)
      .Field("Animate", &CurrencyAdderInfo::Animate)
      .Field("UseFlyingCurrency", &CurrencyAdderInfo::UseFlyingCurrency)
      .Field("FlyingCurrencyWorldPoint", &CurrencyAdderInfo::FlyingCurrencyWorldPoint)
      .Field("MaxFlyingCurrencyValue", &CurrencyAdderInfo::MaxFlyingCurrencyValue)
      .Field("UseDefaultFlyingCurrencyInfo", &CurrencyAdderInfo::UseDefaultFlyingCurrencyInfo)
      .Field("FlyingCurrencyInfo", &CurrencyAdderInfo::FlyingCurrencyInfo)
      .Field("OnAddCurrency", &CurrencyAdderInfo::OnAddCurrency);
}

int32_t CurrencyAdderInfo::BaseAmount() {
  switch (ValueTypeToAdd) {
    case ValueTypesToAdd::InitialTextValue: {
      const std::string text = CurrencyValueToAddText ? CurrencyValueToAddText->GetText() : std::string();
      int32_t value = 0;
      const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
      auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
      if (error != std::errc() || end != text.data() + text.size() || begin == end) {
        throw engine::DataError(
            fmt::format("[CurrencyAdderInfo]: the text \"{}\" is not a decimal integer amount", text));
      }
      return value;
    }
    case ValueTypesToAdd::SetValue:
      return CurrencyValueToAdd.GetValue();
    default:
      return 0;
  }
}

void CurrencyAdderInfo::AddCurrency() {
  const int32_t base = BaseAmount();
  // The multiplier counts in whole steps: 1.9 is 1, 0.5 is 0.
  const int32_t factor = engine::math::SaturatingCast<int32_t>(Multiplier.GetValue());
  // Like the balance, a product past the limits stops there rather than changing sign.
  const int64_t product = static_cast<int64_t>(base) * factor;
  const int32_t amount = static_cast<int32_t>(
      std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  if (SaveCurrencyValue) core::CurrencyHelper::AddCurrency(CurrencyTypeToAdd, amount);
  if (AddCurrencyInUI) {
    core::EventController::Invoke(core::DefaultEventMessage::AddCurrencyUI, CurrencyTypeToAdd, amount,
                                  Animate);
  }
  if (UseFlyingCurrency) {
    const int32_t count = amount < 0 ? 0 : std::min(amount, MaxFlyingCurrencyValue.GetValue());
    if (UseDefaultFlyingCurrencyInfo) {
      core::EventController::Invoke(core::DefaultEventMessage::DoFlyingCurrencyUI, CurrencyTypeToAdd,
                                    FlyingCurrencyWorldPoint, count, amount);
    } else {
      core::EventController::Invoke(core::DefaultEventMessage::DoFlyingCurrencyUI_Info, FlyingCurrencyInfo,
                                    CurrencyTypeToAdd, FlyingCurrencyWorldPoint, count, amount);
    }
  }
  OnAddCurrency.Invoke(amount);
}

void CurrencyAdder::Describe(engine::TypeBuilder<CurrencyAdder>& type) {
  type.Field("_addOnStart", &CurrencyAdder::_addOnStart)
      .Field("_currencyAdderInfos", &CurrencyAdder::_currencyAdderInfos)
      .Field("OnAddCurrency", &CurrencyAdder::OnAddCurrency)
      .Operation("AddCurrency", static_cast<void (CurrencyAdder::*)()>(&CurrencyAdder::AddCurrency))
      .Operation("AddCurrencyBasedOnFirstInfoIndex", &CurrencyAdder::AddCurrencyBasedOnFirstInfoIndex);
}

void CurrencyAdder::OnStart() {
  if (_addOnStart) AddCurrency();
}

void CurrencyAdder::AddCurrency() {
  for (CurrencyAdderInfo& info : _currencyAdderInfos) AddCurrency(info);
}

void CurrencyAdder::AddCurrency(CurrencyAdderInfo& currencyAdderInfo) {
  currencyAdderInfo.AddCurrency();
  OnAddCurrency.Invoke(currencyAdderInfo.CurrencyValueToAdd.GetValue());
}

void CurrencyAdder::AddCurrencyBasedOnFirstInfoIndex(int32_t value) {
  if (_currencyAdderInfos.empty()) return;
  _currencyAdderInfos.front().CurrencyValueToAdd.SetValue(value);
  AddCurrency(_currencyAdderInfos.front());
}

}  // namespace items
