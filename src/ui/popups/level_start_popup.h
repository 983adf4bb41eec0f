// LevelStartPopup: the screen before a level. Shows the level number, starts the level
// ("OnLevelStart", then closes) or skips it for a rewarded advertisement through its ShopItem
// (saved as completed, then the game scene reloads without an interstitial).
//
// It leaves once: after a start or a skip, further presses and purchases do nothing.
#pragma once

#include "core/popups/popup_ui.h"
#include "engine/canvas/localized_text.h"
#include "ui/popups/shop_item.h"

namespace ui {

class LevelStartPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<LevelStartPopup>& type);

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void LevelStart();
  void SkipLevel();
  void OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue);

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  engine::Ref<engine::LocalizedText> _levelTextLocalizeEvent;
  engine::Ref<ShopItem> _levelSkipShopItem;
  bool _left = false;
};

}  // namespace ui
