/*
 * Enters the ui module's popups, HUD components and shop views in the engine's type registry.
 * RegisterUiTypes is the one entry point; it runs three helpers that are private to this source,
 * one for each group. The helpers hold no state and only make a flat run of calls, so adding a ui
 * type means adding its line to the helper of its group. Within a group, a nested enum or struct
 * comes before the class that declares it.
 */
#include "ui/register.h"

#include "engine/base/type_registry.h"
#include "ui/hud/level_number_text.h"
#include "ui/hud/pointer_follower.h"
#include "ui/popups/attributes_popup.h"
#include "ui/popups/combat_popup.h"
#include "ui/popups/currency_popup.h"
#include "ui/popups/gui_popup.h"
#include "ui/popups/level_finish_currency_popup.h"
#include "ui/popups/level_finish_popups.h"
#include "ui/popups/level_start_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/notifications.h"
#include "ui/popups/pause_popup.h"
#include "ui/popups/player_lose_popup.h"
#include "ui/popups/price_object.h"
#include "ui/popups/rate_app_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/shop_item.h"
#include "ui/popups/targets_counter_popup.h"
#include "ui/popups/unfocus_popup.h"
#include "ui/shop/item_view.h"
#include "ui/shop/item_view_grid.h"
#include "ui/shop/item_view_list_creator.h"
#include "ui/shop/item_views_switcher.h"
#include "ui/shop/item_visual.h"
#include "ui/shop/level_item_view.h"
#include "ui/shop/selected_item_view_duplicator.h"
#include "ui/shop/shop_item_view.h"
#include "ui/shop/skin_reward_trigger.h"

namespace ui {

namespace {

// Keeps parts ahead of the types they are declared in: PlayerLosePopup::RewardTypes goes before
// PlayerLosePopup, and both the reward enum and SegmentMultiplier go before
// LevelFinishCurrencyPopup. A new nested type belongs directly above its owner.
void RegisterPopupsTypes() {
  engine::Register<ShopItem>();
  engine::Register<PriceObject>();
  engine::Register<TargetsCounterPopup>();
  engine::Register<CombatPopup>();
  engine::Register<AttributesUIObject>();
  engine::Register<AttributesPopup>();
  engine::Register<CurrencyUIObject>();
  engine::Register<CurrencyPopup>();
  engine::Register<LevelStartPopup>();
  engine::RegisterEnum<PlayerLosePopup::RewardTypes>();
  engine::Register<PlayerLosePopup>();
  engine::Register<LevelFinishBasePopup>();
  engine::Register<LevelFinishSimplePopup>();
  engine::Register<LevelFinishStarsPopup>();
  engine::RegisterEnum<LevelFinishCurrencyPopup::RewardTypes>();
  engine::Register<LevelFinishCurrencyPopup::SegmentMultiplier>("SegmentMultiplier");
  engine::Register<LevelFinishCurrencyPopup>();
  engine::Register<RateAppPopup>();
  engine::Register<ThanksForPlayingPopup>();
  engine::Register<MessagePopup>();
  engine::Register<PausePopup>();
  engine::Register<SettingsPopup>();
  engine::Register<UnfocusPopup>();
  engine::Register<UnfocusPopupOpener>();
  engine::Register<GUIPopup>();
  engine::Register<NotificationListItem>();
  engine::Register<NotificationsListPopup>();
  engine::Register<NotificationCreator>();
}

// Follows the dependencies seen in the shop headers: ItemVisual and ItemDataView are field types
// of ItemView, so they precede it, and ItemViewListCreatorBase precedes the template and grid
// creators, whose Describe names it as their base. Keep a new creator below the base.
void RegisterShopTypes() {
  engine::Register<ItemVisual>();
  engine::Register<ItemDataView>();
  engine::Register<ItemView>();
  engine::Register<ShopItemState>();
  engine::Register<ShopItemView>();
  engine::Register<LevelItemStateObject>();
  engine::Register<LevelItemView>();
  engine::RegisterEnum<ItemViewsSwitcher::CollectionTypes>();
  engine::Register<ItemViewsSwitcher>();
  engine::Register<ShopItemViewSwitcher>();
  engine::RegisterEnum<ItemViewListCreatorBase::CollectionTypes>();
  engine::Register<ItemViewListCreatorBase>();
  engine::Register<ItemViewListCreatorByTemplates>();
  engine::Register<ItemInfosGridAdapter>();
  engine::Register<ItemViewListCreatorByGrid>();
  engine::Register<SelectedItemViewDuplicator>();
  engine::Register<SelectedShopItemViewDuplicator>();
  engine::Register<SkinRewardTrigger>();
}

// These two components are registered on their own because they belong to neither the popups nor
// the shop.
void RegisterHudTypes() {
  engine::Register<LevelNumberText>();
  engine::Register<PointerFollower>();
}

}  // namespace

// A helper added for a new group has to be called here too, since nothing outside this source can
// reach it.
void RegisterUiTypes() {
  RegisterPopupsTypes();
  RegisterHudTypes();
  RegisterShopTypes();
}

}  // namespace ui
