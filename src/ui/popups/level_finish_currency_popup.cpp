#include "ui/popups/level_finish_currency_popup.h"

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "services/ads/ads_manager_base.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

using T = LevelFinishCurrencyPopup;

void T::SegmentMultiplier::Describe(engine::TypeBuilder<SegmentMultiplier>& type) {
  type.Field("_segment", &SegmentMultiplier::_segment)
      .Field("_multiplier", &SegmentMultiplier::_multiplier)
      .Property("Multiplier", &SegmentMultiplier::GetMultiplier);
}

void T::Describe(engine::TypeBuilder<T>& type) {
  type.Base<LevelFinishBasePopup>()
      .Field("_softCurrencyObject", &T::_softCurrencyObject)
      .Field("_softCurrencyCanvasGroup", &T::_softCurrencyCanvasGroup)
      .Field("_softCurrencyTweener", &T::_softCurrencyTweener)
      .Field("_delayBeforeStartSoftCurrencyTweener", &T::_delayBeforeStartSoftCurrencyTweener)
      .Field("_softCurrencyTextCountTweener", &T::_softCurrencyTextCountTweener)
      .Field("_softCurrencyAdder", &T::_softCurrencyAdder)
      .Field("_rollbackSoftCurrencyValue", &T::_rollbackSoftCurrencyValue)
      .Field("_hardCurrencyObject", &T::_hardCurrencyObject)
      .Field("_hardCurrencyCanvasGroup", &T::_hardCurrencyCanvasGroup)
      .Field("_hardCurrencyTweener", &T::_hardCurrencyTweener)
      .Field("_delayBeforeStartHardCurrencyTweener", &T::_delayBeforeStartHardCurrencyTweener)
      .Field("_hardCurrencyTextCountTweener", &T::_hardCurrencyTextCountTweener)
      .Field("_hardCurrencyAdder", &T::_hardCurrencyAdder)
      .Field("_rollbackHardCurrencyValue", &T::_rollbackHardCurrencyValue)
      .Field("_multiplierRewardType", &T::_multiplierRewardType)
      .Field("_rewardMultiplier", &T::_rewardMultiplier)
      .Field("_levelFinishCountWithoutReward", &T::_levelFinishCountWithoutReward)
      .Field("_rewardFX", &T::_rewardFX)
      .Field("_basicRewardObject", &T::_basicRewardObject)
      .Field("_basicRewardShopItem", &T::_basicRewardShopItem)
      .Field("_basicMultiplierRewardCanvasGroup", &T::_basicMultiplierRewardCanvasGroup)
      .Field("_basicMultiplierFadeInTweenInfo", &T::_basicMultiplierFadeInTweenInfo)
      .Field("_basicMultiplierFadeOutTweenInfo", &T::_basicMultiplierFadeOutTweenInfo)
      .Field("_delayBeforeStartBasicRewardTweener", &T::_delayBeforeStartBasicRewardTweener)
      .Field("_timerRewardObject", &T::_timerRewardObject)
      .Field("_timerRewardShopItem", &T::_timerRewardShopItem)
      .Field("_timerMultiplierRewardCanvasGroup", &T::_timerMultiplierRewardCanvasGroup)
      .Field("_timerMultiplierFadeInTweenInfo", &T::_timerMultiplierFadeInTweenInfo)
      .Field("_timerMultiplierFadeOutTweenInfo", &T::_timerMultiplierFadeOutTweenInfo)
      .Field("_delayBeforeStartTimerRewardTweener", &T::_delayBeforeStartTimerRewardTweener)
      .Field("_timerRewardTextCountTweener", &T::_timerRewardTextCountTweener)
      .Field("_miniGameMultiplierObject", &T::_miniGameMultiplierObject)
      .Field("_miniGameMultiplierShopItem", &T::_miniGameMultiplierShopItem)
      .Field("_miniGameMultiplierCanvasGroup", &T::_miniGameMultiplierCanvasGroup)
      .Field("_miniGameMultiplierFadeInTweenInfo", &T::_miniGameMultiplierFadeInTweenInfo)
      .Field("_miniGameMultiplierFadeOutTweenInfo", &T::_miniGameMultiplierFadeOutTweenInfo)
      .Field("_delayBeforeStartMiniGameMultiplierTweener", &T::_delayBeforeStartMiniGameMultiplierTweener)
      .Field("_miniGameSelectorTweener", &T::_miniGameSelectorTweener)
      .Field("_segmentMultipliers", &T::_segmentMultipliers)
      .Field("_onPostCurrencyIncrease", &T::_onPostCurrencyIncrease)
      .Field("_postCurrencyIncreaseDelay", &T::_postCurrencyIncreaseDelay)
      .Field("_onPostReward", &T::_onPostReward)
      .Field("_postRewardDelay", &T::_postRewardDelay)
      .Field("_decreaseCurrencyTextOnFlyingCurrencyAnimation",
             &T::_decreaseCurrencyTextOnFlyingCurrencyAnimation)
      .Field("_onPostCurrencyDecrease", &T::_onPostCurrencyDecrease)
      .Field("_postCurrencyDecreaseDelay", &T::_postCurrencyDecreaseDelay)
      .Property("Rewarded", &T::GetRewarded)
      .Property("OfferShown", &T::GetOfferShown)
      .Operation("SkipReward", &T::SkipReward)
      .Operation("OnRewardTimerEnd", &T::OnRewardTimerEnd)
      .Operation("OnMiniGameButtonClicked", &T::OnMiniGameButtonClicked);
}

T::LevelFinishCurrencyPopup() {
  _postRewardDelay.Time.SetValue(2);
  _postCurrencyDecreaseDelay.Time.SetValue(2);
}

T::CurrencyBlock T::Soft() {
  return {&_softCurrencyObject,           &_softCurrencyCanvasGroup,
          &_softCurrencyTweener,          &_delayBeforeStartSoftCurrencyTweener,
          &_softCurrencyTextCountTweener, &_softCurrencyAdder};
}

T::CurrencyBlock T::Hard() {
  return {&_hardCurrencyObject,           &_hardCurrencyCanvasGroup,
          &_hardCurrencyTweener,          &_delayBeforeStartHardCurrencyTweener,
          &_hardCurrencyTextCountTweener, &_hardCurrencyAdder};
}

bool T::CurrentOffer(Offer& offer) {
  switch (_multiplierRewardType) {
    case RewardTypes::BasicMultiplier:
      offer = {&_basicRewardObject,
               &_basicRewardShopItem,
               &_basicMultiplierRewardCanvasGroup,
               &_basicMultiplierFadeInTweenInfo,
               &_basicMultiplierFadeOutTweenInfo,
               &_delayBeforeStartBasicRewardTweener};
      return true;
    case RewardTypes::TimerMultiplier:
      offer = {&_timerRewardObject,
               &_timerRewardShopItem,
               &_timerMultiplierRewardCanvasGroup,
               &_timerMultiplierFadeInTweenInfo,
               &_timerMultiplierFadeOutTweenInfo,
               &_delayBeforeStartTimerRewardTweener};
      return true;
    case RewardTypes::MiniGameMultiplier:
      offer = {&_miniGameMultiplierObject,           &_miniGameMultiplierShopItem,
               &_miniGameMultiplierCanvasGroup,      &_miniGameMultiplierFadeInTweenInfo,
               &_miniGameMultiplierFadeOutTweenInfo, &_delayBeforeStartMiniGameMultiplierTweener};
      return true;
    default:
      return false;
  }
}

void T::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  LevelFinishBasePopup::InitializePopup(std::move(popupInfo), args);
  _softCurrencyEarned =
      PopupArgument<int32_t>(args, 0, "LevelFinishCurrencyPopup", "an int (soft earned)").value_or(0);
  _hardCurrencyEarned =
      PopupArgument<int32_t>(args, 1, "LevelFinishCurrencyPopup", "an int (hard earned)").value_or(0);
  _isCurrencyEarned = _softCurrencyEarned > 0 || _hardCurrencyEarned > 0;
  using core::CurrencyHelper, core::CurrencyTypes;
  if (_rollbackSoftCurrencyValue)
    core::EventController::Invoke(core::DefaultEventMessage::SetCurrencyUI, CurrencyTypes::Soft,
                                  CurrencyHelper::GetCurrency(CurrencyTypes::Soft) - _softCurrencyEarned,
                                  false);
  if (_rollbackHardCurrencyValue)
    core::EventController::Invoke(core::DefaultEventMessage::SetCurrencyUI, CurrencyTypes::Hard,
                                  CurrencyHelper::GetCurrency(CurrencyTypes::Hard) - _hardCurrencyEarned,
                                  false);
  InitializeObjects();
  LevelFinishAnimationSequence().Forget();
}

void T::InitializeObjects() {
  if (auto* soft = _softCurrencyObject.Get()) soft->SetActive(_softCurrencyEarned > 0);
  if (auto* hard = _hardCurrencyObject.Get()) hard->SetActive(_hardCurrencyEarned > 0);
  Offer offer{};
  if (!CurrentOffer(offer)) return;
  if (auto* object = offer.object->Get()) object->SetActive(false);
  if (auto* item = offer.shopItem->Get())
    if (auto* button = item->GetBuyButton().Get()) button->SetInteractable(false);
  auto* ads = services::AdsManagerBase::Instance();
  if (!ads || !ads->IsRewardedLoaded()) return;
  engine::SaveStore& saves = engine::Storage::Saves();
  int32_t count = saves.Get<int32_t>(LEVEL_FINISH_WITHOUT_REWARD_SAVE_NAME, 0) + 1;
  saves.Set<int32_t>(LEVEL_FINISH_WITHOUT_REWARD_SAVE_NAME, count);
  if (count < _levelFinishCountWithoutReward.GetValue() || !_isCurrencyEarned) return;
  saves.Set<int32_t>(LEVEL_FINISH_WITHOUT_REWARD_SAVE_NAME, 0);
  if (auto* object = offer.object->Get()) object->SetActive(true);
  _offerShown = true;
}

}  // namespace ui
