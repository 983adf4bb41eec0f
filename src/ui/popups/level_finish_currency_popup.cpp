/*
 * Takes the level's earnings from the bus arguments, sets up the screen and decides whether this
 * finish makes an offer for a rewarded advertisement. `InitializePopup` stores the two amounts,
 * may set the counters back to the balance before the level, calls `InitializeObjects` to show or
 * hide the blocks, then starts `LevelFinishAnimationSequence`, which reads the state left here.
 * That order matters, because block visibility and `_offerShown` both depend on the amounts.
 * `Soft`, `Hard` and `CurrentOffer` bundle pointers to the matching fields, so the sequence can
 * treat both currencies and the three offer types with the same code.
 */
#include "ui/popups/level_finish_currency_popup.h"

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "services/ads/ads_manager_base.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

using T = LevelFinishCurrencyPopup;

// Registers the two stored fields and a property that has only a getter. The range is half-open so
// that rows can share a border: with rows 0 to 0.3 and 0.3 to 0.7, a selector at exactly 0.3 falls
// only in the second. A row ending at 1 does not contain 1 itself.
void T::SegmentMultiplier::Describe(engine::TypeBuilder<SegmentMultiplier>& type) {
  type.Field("_segment", &SegmentMultiplier::_segment)
      .Note(
          "The part of the selector's travel this row covers, as fractions of its full travel from x "
          "(included) to y (excluded).")
      .Field("_multiplier", &SegmentMultiplier::_multiplier)
      .Note("The multiplier the mini-game gives when the selector stops inside this row's part.")
      .Property("Multiplier", &SegmentMultiplier::GetMultiplier)
      .Note("The row's multiplier (read only).");
}

// Pairs the registered names with their members. The two currency blocks and the three offers
// register parallel sets of fields, the same ones that `Soft`, `Hard` and `CurrentOffer` gather,
// so a change to one set usually concerns those methods too.
void T::Describe(engine::TypeBuilder<T>& type) {
  type.Base<LevelFinishBasePopup>()
      .Field("_softCurrencyObject", &T::_softCurrencyObject)
      .Note("The soft currency block, shown only when soft currency was earned.")
      .Field("_softCurrencyCanvasGroup", &T::_softCurrencyCanvasGroup)
      .Note("The soft block's group, made transparent when the sequence starts for its tweens to bring in.")
      .Field("_softCurrencyTweener", &T::_softCurrencyTweener)
      .Note("The tweens played to bring in the soft block before its count-up.")
      .Field("_delayBeforeStartSoftCurrencyTweener", &T::_delayBeforeStartSoftCurrencyTweener)
      .Note("How long before the soft block comes in.")
      .Field("_softCurrencyTextCountTweener", &T::_softCurrencyTextCountTweener)
      .Note(
          "The text that counts the soft earnings up from 0, up again to the rewarded amount, and down as "
          "the coins fly.")
      .Field("_softCurrencyAdder", &T::_softCurrencyAdder)
      .Note(
          "The grant whose flying coins carry the soft payout to the counter; without flying coins nothing "
          "flies.")
      .Field("_rollbackSoftCurrencyValue", &T::_rollbackSoftCurrencyValue)
      .Note(
          "Whether the soft counter first shows the balance before the level's earnings, so the flight adds "
          "them.")
      .Field("_hardCurrencyObject", &T::_hardCurrencyObject)
      .Note("The hard currency block, shown only when hard currency was earned.")
      .Field("_hardCurrencyCanvasGroup", &T::_hardCurrencyCanvasGroup)
      .Note("The hard block's group, made transparent when the sequence starts for its tweens to bring in.")
      .Field("_hardCurrencyTweener", &T::_hardCurrencyTweener)
      .Note("The tweens played to bring in the hard block before its count-up.")
      .Field("_delayBeforeStartHardCurrencyTweener", &T::_delayBeforeStartHardCurrencyTweener)
      .Note("How long before the hard block comes in.")
      .Field("_hardCurrencyTextCountTweener", &T::_hardCurrencyTextCountTweener)
      .Note(
          "The text that counts the hard earnings up from 0, up again to the rewarded amount, and down as "
          "the coins fly.")
      .Field("_hardCurrencyAdder", &T::_hardCurrencyAdder)
      .Note(
          "The grant whose flying coins carry the hard payout to the counter; without flying coins nothing "
          "flies.")
      .Field("_rollbackHardCurrencyValue", &T::_rollbackHardCurrencyValue)
      .Note(
          "Whether the hard counter first shows the balance before the level's earnings, so the flight adds "
          "them.")
      .Field("_multiplierRewardType", &T::_multiplierRewardType)
      .Note(
          "The offer made for a rewarded ad: none, a plain multiplier, a multiplier on a countdown, or a "
          "mini-game that picks the multiplier.")
      .Field("_rewardMultiplier", &T::_rewardMultiplier)
      .Note(
          "How many times the earnings a taken offer pays in all (the mini-game sets it from its pick); 1 "
          "pays nothing extra.")
      .Field("_levelFinishCountWithoutReward", &T::_levelFinishCountWithoutReward)
      .Note(
          "The offer shows only every this many finishes with a ready ad (counted in the saves); 0 or 1 "
          "shows it every time.")
      .Field("_rewardFX", &T::_rewardFX)
      .Note("The feedback played when the reward is granted.")
      .Field("_basicRewardObject", &T::_basicRewardObject)
      .Note("The plain offer's object, shown when the offer is made.")
      .Field("_basicRewardShopItem", &T::_basicRewardShopItem)
      .Note(
          "The plain offer's buy button, paid with a rewarded ad; it can be clicked only while the offer "
          "runs.")
      .Field("_basicMultiplierRewardCanvasGroup", &T::_basicMultiplierRewardCanvasGroup)
      .Note("The plain offer's group, made transparent when the sequence starts.")
      .Field("_basicMultiplierFadeInTweenInfo", &T::_basicMultiplierFadeInTweenInfo)
      .Note("The tween that brings the plain offer in.")
      .Field("_basicMultiplierFadeOutTweenInfo", &T::_basicMultiplierFadeOutTweenInfo)
      .Note("The tween that takes the plain offer away when it ends.")
      .Field("_delayBeforeStartBasicRewardTweener", &T::_delayBeforeStartBasicRewardTweener)
      .Note("How long before the plain offer comes in.")
      .Field("_timerRewardObject", &T::_timerRewardObject)
      .Note("The countdown offer's object, shown when the offer is made.")
      .Field("_timerRewardShopItem", &T::_timerRewardShopItem)
      .Note(
          "The countdown offer's buy button, paid with a rewarded ad; it can be clicked only while the offer "
          "runs.")
      .Field("_timerMultiplierRewardCanvasGroup", &T::_timerMultiplierRewardCanvasGroup)
      .Note("The countdown offer's group, made transparent when the sequence starts.")
      .Field("_timerMultiplierFadeInTweenInfo", &T::_timerMultiplierFadeInTweenInfo)
      .Note("The tween that brings the countdown offer in.")
      .Field("_timerMultiplierFadeOutTweenInfo", &T::_timerMultiplierFadeOutTweenInfo)
      .Note("The tween that takes the countdown offer away when it ends.")
      .Field("_delayBeforeStartTimerRewardTweener", &T::_delayBeforeStartTimerRewardTweener)
      .Note("How long before the countdown offer comes in.")
      .Field("_timerRewardTextCountTweener", &T::_timerRewardTextCountTweener)
      .Note(
          "The countdown text, counting to 0; its end closes the offer (unless an ad is showing and "
          "succeeds).")
      .Field("_miniGameMultiplierObject", &T::_miniGameMultiplierObject)
      .Note("The mini-game offer's object, shown when the offer is made.")
      .Field("_miniGameMultiplierShopItem", &T::_miniGameMultiplierShopItem)
      .Note(
          "The mini-game's buy button, paid with a rewarded ad; its click stops the selector and picks the "
          "multiplier first.")
      .Field("_miniGameMultiplierCanvasGroup", &T::_miniGameMultiplierCanvasGroup)
      .Note("The mini-game offer's group, made transparent when the sequence starts.")
      .Field("_miniGameMultiplierFadeInTweenInfo", &T::_miniGameMultiplierFadeInTweenInfo)
      .Note("The tween that brings the mini-game offer in.")
      .Field("_miniGameMultiplierFadeOutTweenInfo", &T::_miniGameMultiplierFadeOutTweenInfo)
      .Note("The tween that takes the mini-game offer away when it ends.")
      .Field("_delayBeforeStartMiniGameMultiplierTweener", &T::_delayBeforeStartMiniGameMultiplierTweener)
      .Note("How long before the mini-game offer comes in.")
      .Field("_miniGameSelectorTweener", &T::_miniGameSelectorTweener)
      .Note(
          "The selector's moving tween; where its first object stands, as a fraction of the tween's target "
          "x, picks the row.")
      .Field("_segmentMultipliers", &T::_segmentMultipliers)
      .Note(
          "The mini-game's rows, each a part of the selector's travel with its multiplier; outside every row "
          "the multiplier stays as it is.")
      .Field("_onPostCurrencyIncrease", &T::_onPostCurrencyIncrease)
      .Note("Raised once the earnings have counted up.")
      .Field("_postCurrencyIncreaseDelay", &T::_postCurrencyIncreaseDelay)
      .Note("How long the sequence waits after the count-up.")
      .Field("_onPostReward", &T::_onPostReward)
      .Note("Raised when the offer has ended, taken or not.")
      .Field("_postRewardDelay", &T::_postRewardDelay)
      .Note("How long the sequence waits after the offer (2 unscaled seconds by default).")
      .Field("_decreaseCurrencyTextOnFlyingCurrencyAnimation",
             &T::_decreaseCurrencyTextOnFlyingCurrencyAnimation)
      .Note("Whether the counters count down to 0 (without the pitched sound) as the coins fly.")
      .Field("_onPostCurrencyDecrease", &T::_onPostCurrencyDecrease)
      .Note("Raised once the coins have been sent flying.")
      .Field("_postCurrencyDecreaseDelay", &T::_postCurrencyDecreaseDelay)
      .Note("How long the sequence waits after the coins fly (2 unscaled seconds by default).")
      .Property("Rewarded", &T::GetRewarded)
      .Note("Whether the offer was taken and the reward granted.")
      .Property("OfferShown", &T::GetOfferShown)
      .Note("Whether the offer was made on this finish.")
      .Operation("SkipReward", &T::SkipReward)
      .Note("Ends the offer without the reward.")
      .Operation("OnRewardTimerEnd", &T::OnRewardTimerEnd)
      .Note("Ends the countdown offer; while its ad shows, only a failed ad ends it.")
      .Operation("OnMiniGameButtonClicked", &T::OnMiniGameButtonClicked)
      .Note(
          "Stops the selector and takes the multiplier of the row it stands in (skipped once after a failed "
          "ad).");
}

// Gives the waits after the offer and after the coins a default of 2, since the header sets no
// value for them. The other delays keep what `TimerInfo` starts with.
T::LevelFinishCurrencyPopup() {
  _postRewardDelay.Time.SetValue(2);
  _postCurrencyDecreaseDelay.Time.SetValue(2);
}

// Bundles the soft fields by address, not by value, so code that holds a block sees the current
// references. The initializer is positional and must follow the member order of `CurrencyBlock`. A
// block points into the popup and is valid only while the popup lives.
T::CurrencyBlock T::Soft() {
  return {&_softCurrencyObject,           &_softCurrencyCanvasGroup,
          &_softCurrencyTweener,          &_delayBeforeStartSoftCurrencyTweener,
          &_softCurrencyTextCountTweener, &_softCurrencyAdder};
}

// Must fill the same members in the same order as `Soft`, because `CountUp` and `PayOut` cannot
// tell which currency they were given.
T::CurrencyBlock T::Hard() {
  return {&_hardCurrencyObject,           &_hardCurrencyCanvasGroup,
          &_hardCurrencyTweener,          &_delayBeforeStartHardCurrencyTweener,
          &_hardCurrencyTextCountTweener, &_hardCurrencyAdder};
}

// Fills `offer` with the fields of the chosen reward type and returns true, or returns false and
// leaves it as it was. Callers pass an `Offer` made with empty braces, whose pointers are null, so
// they must test the result before following a pointer. On true the pointers are set, but the
// references they point at may still be empty.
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
    // `None` ends here, as would a new reward type without its own case: no offer is made, and
    // `InitializeObjects` stops before it touches the finish count.
    default:
      return false;
  }
}

// Prepares everything the sequence reads before starting it. The popup info is moved into the base
// call and must not be used after that.
void T::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  LevelFinishBasePopup::InitializePopup(std::move(popupInfo), args);
  // When no int can be read, the amount becomes 0, which hides that currency's block and leaves it
  // out of the reward and the payout.
  _softCurrencyEarned =
      PopupArgument<int32_t>(args, 0, "LevelFinishCurrencyPopup", "an int (soft earned)").value_or(0);
  _hardCurrencyEarned =
      PopupArgument<int32_t>(args, 1, "LevelFinishCurrencyPopup", "an int (hard earned)").value_or(0);
  // One positive amount is enough. When neither is positive, the sequence skips the count-up, the
  // offer and the coin flight and goes on to leaving the level.
  _isCurrencyEarned = _softCurrencyEarned > 0 || _hardCurrencyEarned > 0;
  using core::CurrencyHelper, core::CurrencyTypes;
  // Only the displayed number goes back; the saved balance is not touched here. With 500 saved,
  // 120 of it from this level, the counter is set to 380. With 0 earned the message carries the
  // plain balance.
  if (_rollbackSoftCurrencyValue)
    core::EventController::Invoke(core::DefaultEventMessage::SetCurrencyUI, CurrencyTypes::Soft,
                                  CurrencyHelper::GetCurrency(CurrencyTypes::Soft) - _softCurrencyEarned,
                                  false);
  // Hard currency has its own switch, so one counter can be rolled back while the other is not.
  if (_rollbackHardCurrencyValue)
    core::EventController::Invoke(core::DefaultEventMessage::SetCurrencyUI, CurrencyTypes::Hard,
                                  CurrencyHelper::GetCurrency(CurrencyTypes::Hard) - _hardCurrencyEarned,
                                  false);
  // Must come before the sequence: `CountUp` skips a block whose object is inactive, and the
  // reward step reads `_offerShown`.
  InitializeObjects();
  // The task is let go, so this call does not wait for the sequence to finish.
  LevelFinishAnimationSequence().Forget();
}

// Shows the blocks that have something to count and decides on the offer. The offer is hidden and
// locked first and shown only at the end, so every early return after that leaves it off.
void T::InitializeObjects() {
  if (auto* soft = _softCurrencyObject.Get()) soft->SetActive(_softCurrencyEarned > 0);
  if (auto* hard = _hardCurrencyObject.Get()) hard->SetActive(_hardCurrencyEarned > 0);
  Offer offer{};
  if (!CurrentOffer(offer)) return;
  if (auto* object = offer.object->Get()) object->SetActive(false);
  // The button stays locked until `Subscribe` unlocks it at the start of the reward phase, once
  // the purchase listeners are in place.
  if (auto* item = offer.shopItem->Get())
    if (auto* button = item->GetBuyButton().Get()) button->SetInteractable(false);
  auto* ads = services::AdsManagerBase::Instance();
  // A finish without a ready rewarded advertisement returns before the count is read, so it brings
  // the next offer no closer.
  if (!ads || !ads->IsRewardedLoaded()) return;
  engine::SaveStore& saves = engine::Storage::Saves();
  // The count includes this finish: with nothing saved yet it is 0 + 1 = 1.
  int32_t count = saves.Get<int32_t>(LEVEL_FINISH_WITHOUT_REWARD_SAVE_NAME, 0) + 1;
  // Saved before the test below, so a finish that makes no offer still counts.
  saves.Set<int32_t>(LEVEL_FINISH_WITHOUT_REWARD_SAVE_NAME, count);
  // With a setting of 3, counts 1 and 2 return here and 3 goes on; with 0 or 1 the first count
  // already passes. A finish that earned nothing returns too but keeps its count, so an offer that
  // is due carries over to a later finish that pays.
  if (count < _levelFinishCountWithoutReward.GetValue() || !_isCurrencyEarned) return;
  // The count starts again only when the offer is really made.
  saves.Set<int32_t>(LEVEL_FINISH_WITHOUT_REWARD_SAVE_NAME, 0);
  // Active does not mean visible yet: the sequence makes the offer's group transparent and fades
  // it in during the reward phase.
  if (auto* object = offer.object->Get()) object->SetActive(true);
  // The sequence checks this flag as well as the advertisement, because one may become ready only
  // after the test above has already turned the offer down.
  _offerShown = true;
}

}  // namespace ui
