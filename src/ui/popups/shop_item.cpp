/*
 * Runs a buy button from arming to payment and back. Initialize resets the state and ends in
 * CheckItemAvailability, which either starts a cooldown timer or shows the price and attaches the
 * click listener. Buy pays from the balance at once, or shows a rewarded ad whose result comes
 * back through OnRewardedAdEnd. Success and failure are announced by OnPurchaseDone, and a success
 * checks availability again. `_purchasing` and `_disarmed` refuse attempts in between, and the
 * saves keep ad counts and purchase times across runs.
 */
#include "ui/popups/shop_item.h"

#include <algorithm>
#include <limits>

#include "core/debug/debug_manager.h"
#include "core/saves/currency_helper.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "services/ads/ads_manager_base.h"
#include "services/device/internet_time.h"

namespace ui {

void ShopItem::Describe(engine::TypeBuilder<ShopItem>& type) {
  using T = ShopItem;
  type.Base<engine::Component>()
      .Field("_initializeOnStart", &T::_initializeOnStart)
      .Note("Whether the button is set up when the component starts.")
      .Field("_buyButton", &T::_buyButton)
      .Note("The button that buys when clicked; its click listeners added here are replaced at every re-arm.")
      .Field("_currencyType", &T::_currencyType)
      .Note(
          "What the price is paid in: soft or hard currency from the saved balance, or rewarded ads watched.")
      .Field("_placement", &T::_placement)
      .Note("The ad placement name given when showing a rewarded ad; none gives an empty one.")
      .Field("_adsItemID", &T::_adsItemID)
      .Note(
          "The name under which watched ads and the last purchase time are saved; empty keeps the ad count "
          "for this run only.")
      .Field("_currencyAdderInfo", &T::_currencyAdderInfo)
      .Note("The payment record for soft and hard prices; set up from the price at each re-arm.")
      .Field("_priceValue", &T::_priceValue)
      .Note("The price: an amount of currency, or the number of rewarded ads to watch.")
      .Field("_priceAmountText", &T::_priceAmountText)
      .Note("The text that shows the price, the ads still to watch, or the cooldown left.")
      .Field("_priceAmountSceneObject", &T::_priceAmountSceneObject)
      .Note("The object holding the price, shown when the button is armed.")
      .Field("_nextBuyDelay", &T::_nextBuyDelay)
      .Note(
          "The cooldown after a purchase, in seconds of network time (15 in debug mode); 0 or less has none.")
      .Field("OnPurchaseSuccess", &T::OnPurchaseSuccess)
      .Note("Raised with the currency and price when a purchase succeeds.")
      .Field("OnPurchaseFail", &T::OnPurchaseFail)
      .Note(
          "Raised with the currency and price when a purchase fails: the balance is short, or the ad was not "
          "watched or could not show.")
      .Field("OnAdNotLoaded", &T::OnAdNotLoaded)
      .Note(
          "Raised when no rewarded ad is ready, at set-up and whenever one stops being ready (checked each "
          "second).")
      .Field("OnAdLoaded", &T::OnAdLoaded)
      .Note(
          "Raised when a rewarded ad is ready, at set-up and whenever one becomes ready (checked each "
          "second).")
      .Field("OnAdWatched", &T::OnAdWatched)
      .Note("Raised when a saved ad is watched but more are still to watch.")
      .Property("IsAdLoaded", &T::GetIsAdLoaded)
      .Note("Whether a rewarded ad was ready at the last check.")
      .Property("PriceValue", &T::GetPriceValue, &T::SetPriceValue)
      .Note("Reads or sets the price; the shop's price records set it.")
      .Property("NextBuyDelay", &T::GetNextBuyDelay, &T::SetNextBuyDelay)
      .Note("Reads or sets the cooldown after a purchase, in seconds; the shop's price records set it.")
      .Operation("Initialize", &T::Initialize)
      .Note(
          "Sets the button up: cancels an earlier cooldown and ad check, starts checking for ads with an ad "
          "price, and arms the button.")
      .Operation("OnBuyButton", &T::OnBuyButton)
      .Note("Makes one purchase attempt; refused while an ad shows or the button is disarmed.")
      .Operation("CheckItemAvailability", &T::CheckItemAvailability)
      .Note(
          "Arms the button and shows the price, or starts the cooldown timer (shown in the price text) while "
          "the last purchase is too recent.")
      .Operation("BuyCallback", &T::BuyCallback)
      .Note("Tells the pending purchase's caller whether it succeeded, and forgets it.");
}

void ShopItem::OnStart() {
  if (_initializeOnStart) Initialize();
}

void ShopItem::OnOnDestroy() {
  // The timer's end callback is bound to this component, so the timer must not outlast it.
  StopCooldown();
  if (auto* button = _buyButton.Get()) button->OnClick.RemoveAllListeners();
}

// Can be called repeatedly: the old timer and poll are stopped first, so one of each runs at most.
// The save names are built before CheckItemAvailability, which reads them.
void ShopItem::Initialize() {
  _disarmed = false;
  StopCooldown();
  StopRoutine(_poll);
  _poll = {};
  if (_nextBuyDelay > 0) _lastTimeBuySaveID = _adsItemID + "_LastTimeBuy";
  if (_currencyType == core::CurrencyTypes::Ads) {
    if (!_adsItemID.empty()) {
      // Keeps the full price, because CheckItemAvailability overwrites `_priceValue` with the ads
      // still to watch.
      _cachedAdPriceValue = _priceValue;
      _adWatchCountSaveID = _adsItemID + "_WatchCount";
    }
    auto* ads = services::AdsManagerBase::Instance();
    // Sets the starting state and announces it either way; after this PollAds reports changes
    // only.
    _isAdLoaded = ads && ads->IsRewardedLoaded();
    if (_isAdLoaded)
      OnAdLoaded.Invoke();
    else
      OnAdNotLoaded.Invoke();
    _poll = StartRoutine(PollAds());
  }
  CheckItemAvailability();
}

// Never ends by itself; Initialize stops the running poll before it starts another.
engine::Routine ShopItem::PollAds() {
  while (true) {
    co_yield engine::Wait::Seconds(1);
    CheckAdsLoading();
  }
}

// Compares with the last check, so an ad that stays ready raises OnAdLoaded once and not every
// second. `_isAdLoaded` must be updated after both comparisons.
void ShopItem::CheckAdsLoading() {
  auto* ads = services::AdsManagerBase::Instance();
  bool loaded = ads && ads->IsRewardedLoaded();
  if (loaded && !_isAdLoaded) OnAdLoaded.Invoke();
  if (!loaded && _isAdLoaded) OnAdNotLoaded.Invoke();
  _isAdLoaded = loaded;
}

// Debug mode replaces only the length: an item with a delay of 0 never gets here from
// CheckItemAvailability, and so has no cooldown there either.
int64_t ShopItem::Cooldown() const {
  auto* debug = core::DebugManager::Instance();
  return debug && debug->GetDebugMode() ? _debugTimeToNextAdShow : _nextBuyDelay;
}

// Never negative: a time at or after now gives 0. With now at 1000, a time of 970 gives 30. A
// difference too large for int64_t gives the maximum, so it reads as long ago.
int64_t ShopItem::SecondsSince(int64_t lastTimeTS) {
  int64_t now = services::InternetTime::UnixSecondsNow();
  if (lastTimeTS >= now) return 0;
  int64_t seconds = 0;
  return __builtin_sub_overflow(now, lastTimeTS, &seconds) ? std::numeric_limits<int64_t>::max() : seconds;
}

// With nothing saved the result is 0, a time so far back that an ordinary cooldown has long run
// out.
int64_t ShopItem::LastBuyTime() const {
  engine::SaveStore& saves = engine::Storage::Saves();
  int64_t last = saves.Get<int64_t>(_lastTimeBuySaveID, 0);
  int64_t now = services::InternetTime::UnixSecondsNow();
  if (last <= now) return last;
  // A time later than now (a clock set back, a time reply from the future) counts as now, and is
  // saved so: the cooldown then runs once, for its own length, instead of for years.
  saves.Set<int64_t>(_lastTimeBuySaveID, now);
  return now;
}

bool ShopItem::IsNextBuyAvailable(int64_t lastTimeTS) const {
  return SecondsSince(lastTimeTS) >= Cooldown();
}

// Only an ad price can be unready, namely until some ad module is initialized. This does not tell
// whether an ad is loaded.
bool ShopItem::IsReady() const {
  if (_currencyType != core::CurrencyTypes::Ads) return true;
  auto* ads = services::AdsManagerBase::Instance();
  return ads && ads->IsAnyModuleInitialized();
}

void ShopItem::CheckItemAvailability() {
  // Clears the clicks first, so repeated calls do not stack listeners and the button stays dead
  // during a cooldown.
  if (auto* button = _buyButton.Get()) button->OnClick.RemoveAllListeners();
  if (_nextBuyDelay > 0) {
    int64_t last = LastBuyTime();
    if (!IsNextBuyAvailable(last)) {
      // OnRewardedAdEnd can lead here twice in a row, once through OnPurchaseDone; the earlier
      // timer has to go before a new one starts.
      StopCooldown();
      // With a cooldown of 60 and a purchase 20 seconds ago, 40 seconds are left.
      double left = static_cast<double>(Cooldown() - SecondsSince(last));
      core::TimerObject timer = core::TimersController::Instance()->StartTimer(
          left, 0, core::TimersController::Scheduler::IgnoreTimeScale,
          engine::Bind(this, &ShopItem::OnCooldownEnd));
      _cooldownTag = timer.GetTimerTag();
      if (_priceAmountText) timer.BindTextToFormattedTimer(_priceAmountText, false);
      return;
    }
  }
  if (_currencyType == core::CurrencyTypes::Soft || _currencyType == core::CurrencyTypes::Hard) {
    _currencyAdderInfo.CurrencyTypeToAdd = _currencyType;
    _currencyAdderInfo.ValueTypeToAdd = items::CurrencyAdderInfo::ValueTypesToAdd::SetValue;
    // Negative, because paying is carried out as adding currency: a price of 100 adds -100.
    _currencyAdderInfo.CurrencyValueToAdd.SetValue(-_priceValue);
    SetPriceText(std::to_string(_priceValue));
  } else if (_currencyType == core::CurrencyTypes::Ads) {
    // A price of 5 with 2 ads saved as watched leaves 3. The inner max keeps the count above the
    // lowest int32_t, whose negation would overflow.
    if (!_adsItemID.empty())
      _priceValue = engine::math::SaturatingAdd(
          _cachedAdPriceValue, -std::max(-std::numeric_limits<int32_t>::max(),
                                         engine::Storage::Saves().Get<int32_t>(_adWatchCountSaveID, 0)));
    // The advertisements still to watch; once the count is used up, the next one buys.
    SetPriceText(std::to_string(std::max(_priceValue, 1)));
  }
  SetPriceBlockActive(true);
  // A disarmed button still shows its price but gets no click listener.
  if (_disarmed) return;
  if (auto* button = _buyButton.Get())
    button->OnClick.AddListener(engine::Bind(this, &ShopItem::OnBuyButton));
}

// Holds until the next Initialize; CheckItemAvailability alone does not lift it.
void ShopItem::Disarm() {
  _disarmed = true;
  if (auto* button = _buyButton.Get()) button->OnClick.RemoveAllListeners();
}

void ShopItem::OnCooldownEnd() {
  // Cleared first, as this timer is over and StopCooldown must not try to remove it. The check
  // below starts a new timer if the purchase is still too recent.
  _cooldownTag = 0;
  SetPriceText(std::to_string(_priceValue));
  SetPriceBlockActive(true);
  CheckItemAvailability();
}

// Tag 0 means that no timer runs, which makes repeated calls harmless.
void ShopItem::StopCooldown() {
  if (_cooldownTag == 0) return;
  if (auto* timers = core::TimersController::Instance()) timers->RemoveTimer(_cooldownTag, false);
  _cooldownTag = 0;
}

void ShopItem::Buy(std::function<void(bool)> callback) {
  if (_purchasing || _disarmed) {
    // A running advertisement decides its own purchase; a disarmed button sells nothing.
    if (callback) callback(false);
    return;
  }
  _buyCallback = std::move(callback);
  if (_currencyType == core::CurrencyTypes::Ads) {
    auto* ads = services::AdsManagerBase::Instance();
    if (!ads) {
      OnPurchaseDone(false);
      return;
    }
    // Set before the ad is shown: a result delivered at once clears the flag, and setting it
    // afterwards would block every later purchase.
    _purchasing = true;
    engine::Ref<ShopItem> self(this);
    std::string placement = _placement ? _placement->GetValue() : std::string();
    // The result may come much later, so the lambda holds a reference and drops the result if the
    // component is gone by then.
    ads->ShowRewarded(placement, true, [self](bool isSuccessful) {
      if (ShopItem* live = self.Get()) live->OnRewardedAdEnd(isSuccessful);
    });
    return;
  }
  // A balance equal to the price is enough: 100 buys at 100, 99 does not.
  if (core::CurrencyHelper::GetCurrency(_currencyType) < _priceValue) {
    OnPurchaseFail.Invoke(_currencyType, _priceValue);
    return;
  }
  if (!_currencyAdderInfo.SaveCurrencyValue)
    core::CurrencyHelper::SubtractCurrency(_currencyType, _priceValue);
  _currencyAdderInfo.AddCurrency();
  OnPurchaseDone(true);
}

void ShopItem::OnRewardedAdEnd(bool isSuccessful) {
  // Cleared before any callback or event, so a listener may start the next ad from there.
  _purchasing = false;
  if (!isSuccessful) {
    OnPurchaseDone(false);
    return;
  }
  if (_adsItemID.empty()) {
    // Without a save name the price itself counts down: 3 needs three ads, and the first two
    // report false to the caller without raising OnPurchaseFail.
    if (--_priceValue <= 0)
      OnPurchaseDone(true);
    else
      BuyCallback(false);
  } else {
    engine::SaveStore& saves = engine::Storage::Saves();
    // The new count is saved before it is compared, so an ad watched now still counts in the next
    // run. With a price of 3, counts 1 and 2 raise OnAdWatched and count 3 buys.
    int32_t watched = engine::math::SaturatingAdd(saves.Get<int32_t>(_adWatchCountSaveID, 0), 1);
    saves.Set<int32_t>(_adWatchCountSaveID, watched);
    if (watched < _cachedAdPriceValue) {
      BuyCallback(false);
      OnAdWatched.Invoke();
    } else {
      OnPurchaseDone(true);
    }
  }
  CheckItemAvailability();
}

void ShopItem::OnPurchaseDone(bool isSuccessful) {
  if (isSuccessful) {
    // Saved before the events and the check below, so that check already sees the purchase and
    // starts the cooldown. The saved time lies 10 seconds back, so a delay of 60 shows about 50
    // outside debug mode.
    if (_nextBuyDelay > 0)
      engine::Storage::Saves().Set<int64_t>(_lastTimeBuySaveID,
                                            services::InternetTime::UnixSecondsNow() - 10);
    // Listeners run before the button is armed again, so one that calls Disarm here, as
    // PriceObject does, keeps it from selling once more.
    OnPurchaseSuccess.Invoke(_currencyType, _priceValue);
    BuyCallback(true);
    CheckItemAvailability();
  } else {
    OnPurchaseFail.Invoke(_currencyType, _priceValue);
    BuyCallback(false);
  }
}

// The callback is moved out and the member emptied before the call, so it runs once and may itself
// call Buy with a new callback without losing it.
void ShopItem::BuyCallback(bool isSuccessful) {
  std::function<void(bool)> callback = std::move(_buyCallback);
  _buyCallback = nullptr;
  if (callback) callback(isSuccessful);
}

void ShopItem::SetPriceText(const std::string& text) {
  if (auto* field = _priceAmountText.Get()) field->SetText(text);
}

void ShopItem::SetPriceBlockActive(bool active) {
  if (auto* block = _priceAmountSceneObject.Get()) block->SetActive(active);
}

}  // namespace ui
