// PlayerLosePopup: the screen after a loss. One class, three kinds by `_rewardType`: a plain
// retry screen (or an immediate reload with `_autoRetryLevel`), a revive offer and a level-skip
// offer, both paid with a rewarded advertisement through `_rewardShopItem`.
//
// Reviving sends "OnPlayerRevive" and closes; skipping saves the level as completed and reloads
// without an interstitial. It leaves once: a second press, or a purchase after a retry, does
// nothing. A failed advertisement leaves the offer on screen.
#pragma once

#include "core/popups/popup_ui.h"
#include "engine/canvas/selectable.h"
#include "ui/popups/shop_item.h"

namespace ui {

class PlayerLosePopup final : public core::PopupUI {
 public:
  enum class RewardTypes : int32_t { None = 0, LevelSkip = 1, Revive = 2 };
  static void Describe(engine::TypeBuilder<PlayerLosePopup>& type);

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ReloadScene();
  void SkipLevel();
  void Revive();
  void OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue);

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  bool Leave();

  bool _autoRetryLevel = false;
  engine::Ref<engine::Button> _retryLevelButton;
  RewardTypes _rewardType = RewardTypes::None;
  engine::Ref<engine::SceneObject> _rewardObject;
  engine::Ref<ShopItem> _rewardShopItem;
  bool _levelSkipped = false;
  bool _left = false;
};

}  // namespace ui
