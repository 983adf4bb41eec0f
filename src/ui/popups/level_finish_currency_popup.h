// LevelFinishCurrencyPopup: the finish popup of a level that pays currency. Opened with the soft
// and hard amounts earned (arguments 0 and 1, ints), it counts them up, may offer a multiplier of
// them for a rewarded advertisement (a plain offer, one on a countdown, or a mini-game whose
// moving selector picks the multiplier), flies the coins to the counter and leaves to the next
// level, with an interstitial unless the reward was taken.
//
// The earnings were saved during play; a granted reward saves only the extra part, once. The
// offer is held while its advertisement runs: a countdown that ends meanwhile takes effect only
// if that advertisement fails. The mini-game picks its multiplier at the click, before the
// advertisement is asked for, so the amount paid is the one shown. The buy button is switched
// off when the offer ends. Destroying the popup ends its sequence.
#pragma once

#include <vector>

#include "core/tweens/text_count_tweener.h"
#include "core/tweens/tween_info.h"
#include "core/tweens/tweener.h"
#include "core/values/base_value.h"
#include "engine/canvas/canvas.h"
#include "engine/feedback/feedback_player.h"
#include "items/definitions/currency_adder.h"
#include "ui/popups/level_finish_popups.h"
#include "ui/popups/shop_item.h"

namespace ui {

class LevelFinishCurrencyPopup final : public LevelFinishBasePopup {
 public:
  enum class RewardTypes : int32_t {
    None = 0,
    BasicMultiplier = 1,
    TimerMultiplier = 2,
    MiniGameMultiplier = 3
  };
  struct SegmentMultiplier {
    static void Describe(engine::TypeBuilder<SegmentMultiplier>& type);
    bool IsInsideSegment(float value) const { return _segment.x <= value && value < _segment.y; }
    int32_t GetMultiplier() const { return _multiplier; }
    engine::Vector2 _segment{0, 0};
    int32_t _multiplier = 0;
  };
  /// One currency's block, pointing at that currency's fields.
  struct CurrencyBlock {
    engine::Ref<engine::SceneObject>* object;
    engine::Ref<engine::CanvasGroup>* canvasGroup;
    engine::Ref<core::Tweener>* tweener;
    core::TimerInfo* delay;
    engine::Ref<core::TextCountTweener>* counter;
    engine::Ref<items::CurrencyAdder>* adder;
  };
  /// One offer, pointing at that offer's fields.
  struct Offer {
    engine::Ref<engine::SceneObject>* object;
    engine::Ref<ShopItem>* shopItem;
    engine::Ref<engine::CanvasGroup>* canvasGroup;
    core::TweenInfo* fadeIn;
    core::TweenInfo* fadeOut;
    core::TimerInfo* delay;
  };
  static constexpr const char* LEVEL_FINISH_WITHOUT_REWARD_SAVE_NAME = "LevelFinishWithoutReward";

  static void Describe(engine::TypeBuilder<LevelFinishCurrencyPopup>& type);
  LevelFinishCurrencyPopup();

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void InitializeObjects();
  engine::Task<> LevelFinishAnimationSequence();
  void SkipReward() { _skipReward = true; }
  void OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue);
  void OnPurchaseFail(core::CurrencyTypes currencyType, int32_t priceValue);
  void OnRewardTimerEnd();
  void OnMiniGameButtonClicked();

  int32_t GetMultiplier() { return _rewardMultiplier.GetValue(); }
  bool GetRewarded() const { return _rewarded; }
  bool GetOfferShown() const { return _offerShown; }

 private:
  CurrencyBlock Soft();
  CurrencyBlock Hard();
  /// The offer of `_multiplierRewardType`; false for None.
  bool CurrentOffer(Offer& offer);
  engine::Task<> CountUp(CurrencyBlock block, int32_t earned);
  engine::Task<> RewardPhase(Offer offer);
  void Subscribe(const Offer& offer, bool add);
  void PayOut(const CurrencyBlock& block, int32_t earned, int32_t amount);
  static bool FliesCoins(const CurrencyBlock& block);
  void SendRewardAnalytics();
  engine::Task<> NextLevelAsync() override;

  engine::Ref<engine::SceneObject> _softCurrencyObject;
  engine::Ref<engine::CanvasGroup> _softCurrencyCanvasGroup;
  engine::Ref<core::Tweener> _softCurrencyTweener;
  core::TimerInfo _delayBeforeStartSoftCurrencyTweener;
  engine::Ref<core::TextCountTweener> _softCurrencyTextCountTweener;
  engine::Ref<items::CurrencyAdder> _softCurrencyAdder;
  bool _rollbackSoftCurrencyValue = false;
  engine::Ref<engine::SceneObject> _hardCurrencyObject;
  engine::Ref<engine::CanvasGroup> _hardCurrencyCanvasGroup;
  engine::Ref<core::Tweener> _hardCurrencyTweener;
  core::TimerInfo _delayBeforeStartHardCurrencyTweener;
  engine::Ref<core::TextCountTweener> _hardCurrencyTextCountTweener;
  engine::Ref<items::CurrencyAdder> _hardCurrencyAdder;
  bool _rollbackHardCurrencyValue = false;
  RewardTypes _multiplierRewardType = RewardTypes::None;
  core::IntValue _rewardMultiplier{2};
  core::IntValue _levelFinishCountWithoutReward{0};
  engine::Ref<engine::FeedbackPlayer> _rewardFX;
  engine::Ref<engine::SceneObject> _basicRewardObject;
  engine::Ref<ShopItem> _basicRewardShopItem;
  engine::Ref<engine::CanvasGroup> _basicMultiplierRewardCanvasGroup;
  core::TweenInfo _basicMultiplierFadeInTweenInfo;
  core::TweenInfo _basicMultiplierFadeOutTweenInfo;
  core::TimerInfo _delayBeforeStartBasicRewardTweener;
  engine::Ref<engine::SceneObject> _timerRewardObject;
  engine::Ref<ShopItem> _timerRewardShopItem;
  engine::Ref<engine::CanvasGroup> _timerMultiplierRewardCanvasGroup;
  core::TweenInfo _timerMultiplierFadeInTweenInfo;
  core::TweenInfo _timerMultiplierFadeOutTweenInfo;
  core::TimerInfo _delayBeforeStartTimerRewardTweener;
  engine::Ref<core::TextCountTweener> _timerRewardTextCountTweener;
  engine::Ref<engine::SceneObject> _miniGameMultiplierObject;
  engine::Ref<ShopItem> _miniGameMultiplierShopItem;
  engine::Ref<engine::CanvasGroup> _miniGameMultiplierCanvasGroup;
  core::TweenInfo _miniGameMultiplierFadeInTweenInfo;
  core::TweenInfo _miniGameMultiplierFadeOutTweenInfo;
  core::TimerInfo _delayBeforeStartMiniGameMultiplierTweener;
  engine::Ref<core::Tweener> _miniGameSelectorTweener;
  std::vector<SegmentMultiplier> _segmentMultipliers;
  engine::Event<> _onPostCurrencyIncrease;
  core::TimerInfo _postCurrencyIncreaseDelay;
  engine::Event<> _onPostReward;
  core::TimerInfo _postRewardDelay;
  bool _decreaseCurrencyTextOnFlyingCurrencyAnimation = false;
  engine::Event<> _onPostCurrencyDecrease;
  core::TimerInfo _postCurrencyDecreaseDelay;

  bool _isCurrencyEarned = false;
  int32_t _softCurrencyEarned = 0;
  int32_t _hardCurrencyEarned = 0;
  bool _rewarded = false;
  bool _skipReward = false;
  bool _onRewardTimerEnd = false;
  bool _onRewardFail = false;
  bool _offerShown = false;
  bool _timerEndedDuringAd = false;
};

}  // namespace ui
