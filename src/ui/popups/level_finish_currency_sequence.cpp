// The count-up, reward and pay-out sequence of the currency finish popup, and its offer's answers.
#include <algorithm>

#include "core/saves/currency_helper.h"
#include "core/timers/timers_controller.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "services/ads/ads_manager_base.h"
#include "services/analytics/analytics_manager.h"
#include "ui/popups/level_finish_currency_popup.h"
#include "ui/popups/level_flow.h"

namespace ui {

using T = LevelFinishCurrencyPopup;

namespace {
// Takes the timer by reference, so it must outlive the wait; the callers pass fields of the popup.
// The timers controller must exist, as its instance is used without a check.
engine::Task<> Await(core::TimerInfo& timer) {
  co_await core::TimersController::Instance()->StartTimerAsync(timer, 0);
}
void SetAlpha(engine::Ref<engine::CanvasGroup>& group, float alpha) {
  if (auto* live = group.Get()) live->SetAlpha(alpha);
}
}  // namespace

// Runs delay, entry tweens and count strictly one after another. An inactive block returns at
// once, without its delay, which is how a currency with nothing earned is skipped.
engine::Task<> T::CountUp(CurrencyBlock block, int32_t earned) {
  auto* object = block.object->Get();
  if (!object || !object->IsActiveInHierarchy()) co_return;
  co_await Await(*block.delay);
  if (auto* tweener = block.tweener->Get()) co_await tweener->StartTweensAsync();
  if (auto* counter = block.counter->Get())
    co_await counter->StartTextTweenAsync(0, static_cast<float>(earned));
}

// Runs the whole finish from count-up to leaving the level. Steps that do not apply are skipped
// together with their event and their delay.
engine::Task<> T::LevelFinishAnimationSequence() {
  // Done before the first wait, so that blocks and offers are not seen before their own tweens
  // bring them in.
  for (auto* group :
       {&_softCurrencyCanvasGroup, &_hardCurrencyCanvasGroup, &_basicMultiplierRewardCanvasGroup,
        &_timerMultiplierRewardCanvasGroup, &_miniGameMultiplierCanvasGroup})
    SetAlpha(*group, 0);
  co_await ShowRateAppPopup();
  if (_isCurrencyEarned) {
    co_await CountUp(Soft(), _softCurrencyEarned);
    co_await CountUp(Hard(), _hardCurrencyEarned);
    _onPostCurrencyIncrease.Invoke();
    co_await Await(_postCurrencyIncreaseDelay);
  }
  // The amounts to pay out: the plain earnings unless a reward raises them below.
  int32_t soft = _softCurrencyEarned, hard = _hardCurrencyEarned;
  Offer offer{};
  auto* ads = services::AdsManagerBase::Instance();
  // The advertisement is checked again because time has passed since `InitializeObjects` made the
  // offer.
  if (_isCurrencyEarned && CurrentOffer(offer) && ads && ads->IsRewardedLoaded() && _offerShown) {
    co_await RewardPhase(offer);
    if (_rewarded) {
      // Display amounts only, as `OnPurchaseSuccess` has already saved the extra. With 50 earned
      // and a multiplier of 3, the text counts from 50 to 150.
      soft = _softCurrencyEarned * _rewardMultiplier.GetValue();
      hard = _hardCurrencyEarned * _rewardMultiplier.GetValue();
      engine::Task<> softCount, hardCount;
      if (_softCurrencyEarned >= 1 && _softCurrencyTextCountTweener)
        softCount = _softCurrencyTextCountTweener->StartTextTweenAsync(
            static_cast<float>(_softCurrencyEarned), static_cast<float>(soft));
      if (_hardCurrencyEarned > 0 && _hardCurrencyTextCountTweener)
        hardCount = _hardCurrencyTextCountTweener->StartTextTweenAsync(
            static_cast<float>(_hardCurrencyEarned), static_cast<float>(hard));
      co_await std::move(softCount);
      co_await std::move(hardCount);
    }
    _onPostReward.Invoke();
    co_await Await(_postRewardDelay);
  }
  // Comes before the payout, so the button does not wait for the coins.
  if (!_autoStartNextLevel) ShowNextLevelButton();
  if (_isCurrencyEarned && (FliesCoins(Soft()) || FliesCoins(Hard()))) {
    if (FliesCoins(Soft()) && _softCurrencyEarned > 0) PayOut(Soft(), _softCurrencyEarned, soft);
    if (FliesCoins(Hard()) && _hardCurrencyEarned > 0) PayOut(Hard(), _hardCurrencyEarned, hard);
    _onPostCurrencyDecrease.Invoke();
    co_await Await(_postCurrencyDecreaseDelay);
  }
  if (_autoStartNextLevel)
    co_await core::TimersController::Instance()->StartTimerAsync(
        _timeToNextLevel, 0,
        engine::Bind(static_cast<LevelFinishBasePopup*>(this), &LevelFinishBasePopup::NextLevel));
}

// Holds the sequence until the reward is granted, the countdown ends or the offer is skipped. A
// failed advertisement alone does not end it, so the player can try again.
engine::Task<> T::RewardPhase(Offer offer) {
  Subscribe(offer, true);
  if (_multiplierRewardType == RewardTypes::TimerMultiplier)
    if (auto* countdown = _timerRewardTextCountTweener.Get())
      countdown->StartTextTween(0, engine::Bind(this, &T::OnRewardTimerEnd));
  if (_multiplierRewardType == RewardTypes::MiniGameMultiplier)
    if (auto* selector = _miniGameSelectorTweener.Get()) selector->StartTweens();
  co_await Await(*offer.delay);
  offer.fadeIn->SetOwner(&GetSceneObject());
  co_await core::TweenerHelper::PlayAsync(offer.fadeIn);
  while (!_rewarded && !_onRewardTimerEnd && !_skipReward) co_await engine::NextFrame();
  // Listeners go and the button locks before the fade-out, so a click during the fade buys
  // nothing.
  Subscribe(offer, false);
  offer.fadeOut->SetOwner(&GetSceneObject());
  // Not awaited: the sequence goes on while the offer fades.
  offer.fadeOut->CreateTween();
}

// Removal passes newly made bindings, so it relies on two bindings of the same object and method
// comparing equal.
void T::Subscribe(const Offer& offer, bool add) {
  ShopItem* item = offer.shopItem->Get();
  if (!item) return;
  auto success = engine::Bind(this, &T::OnPurchaseSuccess);
  auto fail = engine::Bind(this, &T::OnPurchaseFail);
  auto click = engine::Bind(this, &T::OnMiniGameButtonClicked);
  engine::Button* button = item->GetBuyButton().Get();
  if (!add) {
    item->OnPurchaseSuccess.RemoveListener(success);
    item->OnPurchaseFail.RemoveListener(fail);
    if (button) {
      button->OnClick.RemoveListener(click);
      button->SetInteractable(false);
    }
    return;
  }
  item->OnPurchaseSuccess.AddListener(success);
  item->OnPurchaseFail.AddListener(fail);
  if (!button) return;
  button->SetInteractable(true);
  if (_multiplierRewardType == RewardTypes::MiniGameMultiplier) {
    // The pick comes before the advertisement is asked for, so an answer that comes at once
    // pays the multiplier on screen.
    auto buy = engine::Bind(item, &ShopItem::OnBuyButton);
    // Read before the listeners change, since adding `click` would make the count positive. A
    // button that had no listener gets only the pick.
    bool armed = button->OnClick.ListenerCount() > 0;
    button->OnClick.RemoveListener(buy);
    button->OnClick.AddListener(click);
    if (armed) button->OnClick.AddListener(buy);
  }
}

// Looks only at the first info, the same one `PayOut` grants from.
bool T::FliesCoins(const CurrencyBlock& block) {
  auto* adder = block.adder->Get();
  return adder && !adder->GetCurrencyAdderInfos().empty() &&
         adder->GetCurrencyAdderInfos().front().UseFlyingCurrency;
}

// The caller must have checked `FliesCoins`, because the adder is used without a null test.
void T::PayOut(const CurrencyBlock& block, int32_t /*earned*/, int32_t amount) {
  auto* counter = block.counter->Get();
  if (_decreaseCurrencyTextOnFlyingCurrencyAnimation && counter) {
    if (!counter->GetTextCountAnimatorInfos().empty())
      counter->GetTextCountAnimatorInfos().front().UsePitchedAudioClip = false;
    counter->StartTextTween(static_cast<float>(amount), 0, {});
  }
  (*block.adder)->AddCurrencyBasedOnFirstInfoIndex(amount);
}

void T::OnPurchaseSuccess(core::CurrencyTypes, int32_t) {
  if (_rewarded) return;  // a second advertisement must not pay the bonus again
  _timerEndedDuringAd = false;
  SendRewardAnalytics();
  // The earnings themselves are already saved, so only the rest is added: 50 earned at a
  // multiplier of 3 adds 50 * 2 = 100, and a multiplier of 1 adds 0.
  int32_t extra = _rewardMultiplier.GetValue() - 1;
  if (_softCurrencyEarned > 0)
    core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Soft, _softCurrencyEarned * extra);
  if (_hardCurrencyEarned > 0)
    core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Hard, _hardCurrencyEarned * extra);
  _rewarded = true;
  _onRewardFail = false;
  if (auto* fx = _rewardFX.Get()) fx->PlayFeedbacks();
}

void T::SendRewardAnalytics() {
  const char* name =
      _multiplierRewardType == RewardTypes::BasicMultiplier   ? "Level_Finish_BasicMultiplier_Success"
      : _multiplierRewardType == RewardTypes::TimerMultiplier ? "Level_Finish_TimerMultiplier_Success"
                                                              : "Level_Finish_MiniGameMultiplier_Success";
  int32_t multiplier = _rewardMultiplier.GetValue();
  services::AnalyticsFields fields{{"multiplier", int64_t{multiplier}}};
  // Reports the full amount, not the extra: 50 earned at 3 is sent as 150.
  if (_softCurrencyEarned > 0) fields.Set("soft_currency_earned", _softCurrencyEarned * multiplier);
  if (_hardCurrencyEarned > 0) fields.Set("hard_currency_earned", _hardCurrencyEarned * multiplier);
  if (auto* analytics = services::AnalyticsManager::Instance()) analytics->SendEvent(name, fields, false);
}

void T::OnPurchaseFail(core::CurrencyTypes, int32_t) {
  _onRewardFail = true;
  // The countdown ran out while the advertisement was showing; with that advertisement failed, the
  // offer can now end.
  if (_timerEndedDuringAd) {
    _timerEndedDuringAd = false;
    _onRewardTimerEnd = true;
  }
  // The click paused the selector, so it is set moving again for another try.
  if (_multiplierRewardType == RewardTypes::MiniGameMultiplier)
    if (auto* selector = _miniGameSelectorTweener.Get())
      if (!selector->GetTweenInfos().empty())
        if (engine::Tween tween = selector->GetTweenInfos().front().GetTween()) tween.Play();
}

void T::OnRewardTimerEnd() {
  // The countdown is not stopped by a reward, so its end may still arrive afterwards.
  if (_rewarded) return;
  Offer offer{};
  ShopItem* item = CurrentOffer(offer) ? offer.shopItem->Get() : nullptr;
  // The offer holds while its advertisement runs; that advertisement's answer decides.
  if (item && item->IsPurchasing()) {
    _timerEndedDuringAd = true;
    return;
  }
  _onRewardTimerEnd = true;
}

void T::OnMiniGameButtonClicked() {
  if (_onRewardFail) {
    _onRewardFail = false;
    return;
  }
  auto* selector = _miniGameSelectorTweener.Get();
  if (!selector || selector->GetTweenInfos().empty()) return;
  core::TweenInfo& info = selector->GetTweenInfos().front();
  // Paused before the position is read, so the row picked is the one the selector is seen standing
  // in.
  if (engine::Tween tween = info.GetTween()) tween.Pause();
  if (info._transformObjects.empty() || !info._transformObjects.front()) return;
  auto* rect = info._transformObjects.front()->GetSceneObject().GetComponent<engine::RectTransform>();
  float target = info.TargetVector3().x;
  // A target x of 0 would mean dividing by zero; the multiplier then stays as it is.
  if (!rect || target == 0) return;
  // An anchored x of 150 with a target of 600 gives 0.25, which a row from 0.2 to 0.4 contains.
  // Where rows overlap, the first in the list wins.
  float r = rect->GetAnchoredPosition().x / target;
  for (const SegmentMultiplier& segment : _segmentMultipliers)
    if (segment.IsInsideSegment(r)) {
      _rewardMultiplier.SetValue(segment.GetMultiplier());
      return;
    }
}

engine::Task<> T::NextLevelAsync() {
  level_flow::LevelComplete();
  co_await ShowAllLevelsCompletedPopup();
  // A player who took the reward has already watched an advertisement, so the interstitial is
  // asked for only without one.
  level_flow::ReloadScene(!_rewarded);
}

}  // namespace ui
