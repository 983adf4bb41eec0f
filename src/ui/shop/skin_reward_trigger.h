// SkinRewardTrigger: a level object that offers a random skin the player does not own yet for a
// rewarded advertisement. The offer (`_content`) shows while an advertisement is available; an
// object that passes the trigger's filter starts the advertisement through the buy button. On
// success the skin is saved as purchased and picked, every other skin is unpicked, the purchase
// analytics go out and the bus message named by `_setInvincibilityEventName` is sent.
//
// One purchase runs at a time: entering the trigger again while the advertisement shows is
// refused. The trigger refers to its parts (scene objects below it) and the skin list (an
// asset); it removes its own object when no skin is left to offer at selection time.
#pragma once

#include "core/detection/contact_sources.h"
#include "core/variables/variable.h"
#include "engine/scene/component.h"
#include "items/definitions/item_info.h"
#include "ui/popups/shop_item.h"
#include "ui/shop/shop_item_view.h"

namespace ui {

class SkinRewardTrigger final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SkinRewardTrigger>& type);

  void SelectRewardSkin();
  void PurchaseSkin(engine::Ref<engine::Collider> target);
  void OnShopItemPicked(engine::Ref<items::ShopItemInfo> shopItemInfo);
  void OnAdLoaded();
  void OnAdNotLoaded();

  engine::Ref<items::ShopItemInfo> GetSelectedSkinInfo() const { return _selectedSkinInfo; }
  bool GetIsBuying() const { return _isBuying; }

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  void OnOnDestroy() override;
  void Subscribe(bool add);
  void OnPurchased(bool isSuccessful);

  engine::Ref<engine::SceneObject> _content;
  engine::Ref<core::TriggerEnterExitEvents> _triggerEnterExitEvents;
  engine::Ref<ShopItem> _shopItem;
  engine::Ref<items::ItemInfoList> _skinsList;
  engine::Ref<ShopItemView> _shopItemView;
  engine::Ref<core::VariableString> _setInvincibilityEventName;
  engine::Ref<items::ShopItemInfo> _selectedSkinInfo;
  bool _isBuying = false;
};

}  // namespace ui
