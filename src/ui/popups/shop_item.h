// ShopItem: a buy button that sells something for one price in one currency. Soft and Hard
// prices are paid from the saved balance through the payment record; an Ads price is paid with
// rewarded advertisements (one or several, counted across runs when `_adsItemID` is set); its
// price text shows how many are still to watch. A purchase can start a cooldown, measured in
// network time and saved under "<_adsItemID>_LastTimeBuy" (Unix seconds, 10 s before the purchase);
// a saved time later than now counts as now (and is saved so), so no cooldown outlasts its length.
//
// What is bought is up to the listeners of OnPurchaseSuccess. One purchase runs at a time: a
// click while an advertisement is showing is refused. Initializing again first cancels the
// earlier availability poll and cooldown timer. The button's click listeners added here are
// removed at every re-arm and at destruction; listeners wired in data are left alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/events/names.h"
#include "core/text_fields/text_field.h"
#include "core/variables/variable.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"
#include "items/definitions/currency_adder.h"

namespace ui {

class ShopItem final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShopItem>& type);

  void Initialize();
  /// One attempt; `callback` (may be empty) hears true on success, false when it ends without
  /// one. A Soft or Hard price the balance cannot pay reports OnPurchaseFail and keeps the
  /// callback pending.
  void Buy(std::function<void(bool)> callback);
  void OnBuyButton() { Buy(nullptr); }
  void CheckItemAvailability();
  bool IsNextBuyAvailable(int64_t lastTimeTS) const;
  bool IsReady() const;
  void BuyCallback(bool isSuccessful);
  void CheckAdsLoading();
  /// An advertisement is being shown for this button.
  bool IsPurchasing() const { return _purchasing; }
  /// Refuses every purchase until the next Initialize (a sold item whose view has not been
  /// given its next offer).
  void Disarm();

  engine::Ref<engine::Button> GetBuyButton() const { return _buyButton; }
  void SetBuyButton(engine::Ref<engine::Button> button) { _buyButton = button; }
  core::CurrencyTypes GetCurrencyType() const { return _currencyType; }
  void SetCurrencyType(core::CurrencyTypes type) { _currencyType = type; }
  void SetPlacement(engine::Ref<core::VariableString> placement) { _placement = placement; }
  void SetAdsItemID(std::string id) { _adsItemID = std::move(id); }
  int32_t GetPriceValue() const { return _priceValue; }
  void SetPriceValue(int32_t value) { _priceValue = value; }
  void SetPriceAmountText(engine::Ref<core::ITextField> text) { _priceAmountText = text; }
  int64_t GetNextBuyDelay() const { return _nextBuyDelay; }
  void SetNextBuyDelay(int64_t seconds) { _nextBuyDelay = seconds; }
  bool GetIsAdLoaded() const { return _isAdLoaded; }

  engine::Event<core::CurrencyTypes, int32_t> OnPurchaseSuccess;
  engine::Event<core::CurrencyTypes, int32_t> OnPurchaseFail;
  engine::Event<> OnAdNotLoaded;
  engine::Event<> OnAdLoaded;
  engine::Event<> OnAdWatched;

  static constexpr int64_t _debugTimeToNextAdShow = 15;

 private:
  void OnStart() override;
  void OnOnDestroy() override;
  void OnRewardedAdEnd(bool isSuccessful);
  void OnPurchaseDone(bool isSuccessful);
  void OnCooldownEnd();
  void SetPriceText(const std::string& text);
  void SetPriceBlockActive(bool active);
  void StopCooldown();
  int64_t Cooldown() const;
  /// Network seconds since `lastTimeTS`: 0 for a time later than now.
  static int64_t SecondsSince(int64_t lastTimeTS);
  /// The saved time of the last purchase; one later than now is saved as now.
  int64_t LastBuyTime() const;
  engine::Routine PollAds();

  bool _initializeOnStart = false;
  engine::Ref<engine::Button> _buyButton;
  core::CurrencyTypes _currencyType{};
  engine::Ref<core::VariableString> _placement;
  std::string _adsItemID;
  items::CurrencyAdderInfo _currencyAdderInfo;
  int32_t _priceValue = 0;
  engine::Ref<core::ITextField> _priceAmountText;
  engine::Ref<engine::SceneObject> _priceAmountSceneObject;
  int64_t _nextBuyDelay = 0;  // seconds

  std::string _lastTimeBuySaveID;
  std::string _adWatchCountSaveID;
  int32_t _cachedAdPriceValue = 0;
  bool _isAdLoaded = false;
  std::function<void(bool)> _buyCallback;
  bool _purchasing = false;
  bool _disarmed = false;
  int _cooldownTag = 0;
  engine::RoutineHandle _poll;
};

}  // namespace ui
