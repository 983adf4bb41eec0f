/*
 * Offers a random unpurchased skin and grants it when the buy button reports success.
 * SelectRewardSkin draws the skin and gives it to the view; an object entering the trigger starts
 * PurchaseSkin, whose callback ends in OnPurchased, where the skin is saved, reported, picked and
 * the others unpicked. Ad readiness shows or hides the offer independently of that path.
 * `_isBuying` spans the whole purchase and holds off both a second entry and a new draw.
 */
#include "ui/shop/skin_reward_trigger.h"

#include <fmt/format.h>

#include "core/events/event_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "items/definitions/shop_item_helper.h"
#include "services/analytics/analytics_manager.h"

namespace ui {

void SkinRewardTrigger::Describe(engine::TypeBuilder<SkinRewardTrigger>& type) {
  using T = SkinRewardTrigger;
  type.Base<engine::Component>()
      .Field("_content", &T::_content)
      .Note("The offer's object, shown while a rewarded ad is ready and hidden at creation.")
      .Field("_triggerEnterExitEvents", &T::_triggerEnterExitEvents)
      .Note("The trigger whose entering objects start the purchase.")
      .Field("_shopItem", &T::_shopItem)
      .Note("The buy button paid with a rewarded ad; its ad readiness shows and hides the offer.")
      .Field("_skinsList", &T::_skinsList)
      .Note(
          "The skins offered from; one not yet purchased is drawn at random, and with none left the trigger "
          "removes its object.")
      .Field("_shopItemView", &T::_shopItemView)
      .Note("The view showing the offered skin; it is released with the trigger.")
      .Field("_setInvincibilityEventName", &T::_setInvincibilityEventName)
      .Note("The name of the bus message sent after a successful purchase; none sends nothing.")
      .Field("_selectedSkinInfo", &T::_selectedSkinInfo, engine::Runtime)
      .Note("The skin offered now; kept at run time.")
      .Field("_isBuying", &T::_isBuying, engine::Runtime)
      .Note("Whether a purchase is running; kept at run time.")
      .Operation("SelectRewardSkin", &T::SelectRewardSkin)
      .Note(
          "Draws a skin not yet purchased to offer and shows it; with none left the trigger removes its "
          "object.")
      .Operation("OnAdLoaded", &T::OnAdLoaded)
      .Note("Shows the offer.")
      .Operation("OnAdNotLoaded", &T::OnAdNotLoaded)
      .Note("Hides the offer.");
}

void SkinRewardTrigger::OnAwake() {
  // Stays hidden until OnAdLoaded arrives from the buy button.
  if (_content) _content->SetActive(false);
}

void SkinRewardTrigger::OnOnEnable() {
  Subscribe(true);
}

void SkinRewardTrigger::OnOnDisable() {
  Subscribe(false);
}

// One method adds and removes, so both directions use the same bindings and a listener added here
// cannot be forgotten on removal. The buy button and the trigger are optional; the pick message is
// followed even without them.
void SkinRewardTrigger::Subscribe(bool add) {
  auto loaded = engine::Bind(this, &SkinRewardTrigger::OnAdLoaded);
  auto notLoaded = engine::Bind(this, &SkinRewardTrigger::OnAdNotLoaded);
  auto purchase = engine::Bind(this, &SkinRewardTrigger::PurchaseSkin);
  auto picked = engine::Bind(this, &SkinRewardTrigger::OnShopItemPicked);
  if (ShopItem* item = _shopItem.Get()) {
    if (add) {
      item->OnAdLoaded.AddListener(loaded);
      item->OnAdNotLoaded.AddListener(notLoaded);
    } else {
      item->OnAdLoaded.RemoveListener(loaded);
      item->OnAdNotLoaded.RemoveListener(notLoaded);
    }
  }
  if (core::TriggerEnterExitEvents* trigger = _triggerEnterExitEvents.Get()) {
    if (add)
      trigger->OnTargetEnterEvent.AddListener(purchase);
    else
      trigger->OnTargetEnterEvent.RemoveListener(purchase);
  }
  if (add)
    core::EventController::AddListener(core::DefaultEventMessage::OnShopItemPicked, picked);
  else
    core::EventController::RemoveListener(core::DefaultEventMessage::OnShopItemPicked, picked);
}

void SkinRewardTrigger::OnStart() {
  SelectRewardSkin();
}

void SkinRewardTrigger::OnOnDestroy() {
  if (ShopItemView* view = _shopItemView.Get()) view->Destroy(false);
}

void SkinRewardTrigger::SelectRewardSkin() {
  std::vector<engine::Ref<items::ShopItemInfo>> offers;
  if (_skinsList)
    for (const engine::Ref<items::ItemInfo>& item : _skinsList->Objects())
      if (auto* skin = dynamic_cast<items::ShopItemInfo*>(item.Get());
          skin && items::ShopItemHelper::GetShopItemState(*skin) == core::ShopItemStates::NotPurchased)
        offers.emplace_back(skin);
  // Reached with a missing list too, or when no entry is a shop item still NotPurchased. The
  // trigger's own object is released, so nothing after this may rely on a fresh offer.
  if (offers.empty()) {
    core::HelpersAndExtensions::Release(&GetSceneObject(), false);
    return;
  }
  const auto count = static_cast<int32_t>(offers.size());
  // With three offers the call is Range(0, 3), and the indexing relies on the upper bound being
  // exclusive, giving 0, 1 or 2. The empty case has been dealt with above, so the range holds at
  // least one value.
  _selectedSkinInfo = offers[static_cast<size_t>(GetWorld().GetRandom().Range(0, count))];
  if (ShopItemView* view = _shopItemView.Get())
    view->SetData(engine::Ref<items::ItemInfo>(_selectedSkinInfo.Get()), nullptr);
}

void SkinRewardTrigger::PurchaseSkin(engine::Ref<engine::Collider> /*target*/) {
  // A second entry while the advertisement shows would end this purchase with nothing.
  if (_isBuying || !_shopItem || !_selectedSkinInfo) return;
  // Set before Buy, so that a callback arriving during the call can clear the flag without it
  // being set again afterwards.
  _isBuying = true;
  // The callback may come much later, so it goes through a reference and does nothing if the
  // trigger can no longer be reached.
  engine::Ref<SkinRewardTrigger> self(this);
  _shopItem->Buy([self](bool isSuccessful) {
    if (SkinRewardTrigger* live = self.Get()) live->OnPurchased(isSuccessful);
  });
}

void SkinRewardTrigger::OnPurchased(bool isSuccessful) {
  items::ShopItemInfo* skin = _selectedSkinInfo.Get();
  if (isSuccessful && skin) {
    // Must come before the view's Pick, which accepts a Purchased item and refuses a NotPurchased
    // one.
    items::ShopItemHelper::SaveShopItemState(*skin, core::ShopItemStates::Purchased);
    // Without an analytics manager both events are skipped and the skin is still granted.
    if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance()) {
      analytics->SendEvent(
          core::DefaultAnalyticsEventName::Game_Purchase,
          services::AnalyticsFields{{"item_name", skin->GetItemName()}, {"item_id", int64_t{skin->GetID()}}});
      analytics->SendEvent(
          core::DefaultAnalyticsEventName::Outcome,
          services::AnalyticsFields{
              {"reason", "Item purchase '" + skin->GetItemName() + "'"},
              {"currency", fmt::format("{} ({})", skin->GetName(), skin->GetTypeInfo()->name)},
              {"price", int64_t{1}}});
    }
    // Pick sends the pick message, which comes straight back to OnShopItemPicked in this class.
    // `_isBuying` is still true then, so no new skin is drawn while this one is being granted.
    if (ShopItemView* view = _shopItemView.Get()) view->Pick();
    // The granted skin is passed along as the exception, so that it stays picked while the others
    // are unpicked.
    if (_skinsList) items::ShopItemHelper::UnpickAllPickedShopItems(_skinsList->Objects(), skin);
    if (_setInvincibilityEventName) core::EventController::Invoke(_setInvincibilityEventName->GetValue());
  }
  // Cleared last and on failure too; after a failed purchase the same skin stays on offer and can
  // be tried again.
  _isBuying = false;
}

// A pick made elsewhere, such as in the shop panel, may concern the offered skin, so the offer is
// drawn again from what is still unpurchased. If nothing is left, this removes the trigger's
// object.
void SkinRewardTrigger::OnShopItemPicked(engine::Ref<items::ShopItemInfo> /*shopItemInfo*/) {
  if (!_isBuying) SelectRewardSkin();
}

void SkinRewardTrigger::OnAdLoaded() {
  if (_content) _content->SetActive(true);
}

void SkinRewardTrigger::OnAdNotLoaded() {
  if (_content) _content->SetActive(false);
}

}  // namespace ui
