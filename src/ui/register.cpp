#include "ui/register.h"

#include "engine/base/type_registry.h"
#include "ui/hud/level_number_text.h"
#include "ui/popups/attributes_popup.h"
#include "ui/popups/combat_popup.h"
#include "ui/popups/currency_popup.h"
#include "ui/popups/level_finish_currency_popup.h"
#include "ui/popups/level_finish_popups.h"
#include "ui/popups/level_start_popup.h"
#include "ui/popups/notifications.h"
#include "ui/popups/player_lose_popup.h"
#include "ui/popups/price_object.h"
#include "ui/popups/rate_app_popup.h"
#include "ui/popups/shop_item.h"
#include "ui/popups/small_popups.h"
#include "ui/popups/targets_counter_popup.h"

namespace ui {

namespace {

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
  engine::RegisterEnum<PlayerLosePopup::RewardTypes>({{"None", 0}, {"LevelSkip", 1}, {"Revive", 2}});
  engine::Register<PlayerLosePopup>();
  engine::Register<LevelFinishBasePopup>();
  engine::Register<LevelFinishSimplePopup>();
  engine::Register<LevelFinishStarsPopup>();
  engine::RegisterEnum<LevelFinishCurrencyPopup::RewardTypes>(
      {{"None", 0}, {"BasicMultiplier", 1}, {"TimerMultiplier", 2}, {"MiniGameMultiplier", 3}});
  engine::Register<LevelFinishCurrencyPopup::SegmentMultiplier>("SegmentMultiplier");
  engine::Register<LevelFinishCurrencyPopup>();
  engine::Register<RateAppPopup>();
  engine::Register<ThanksForPlayingPopup>();
  engine::Register<MessagePopup>();
  engine::Register<PausePopup>();
  engine::Register<SettingsPopup>();
  engine::Register<UnfocusPopup>();
  engine::Register<GUIPopup>();
  engine::Register<NotificationListItem>();
  engine::Register<NotificationsListPopup>();
  engine::Register<NotificationCreator>();
}

void RegisterHudTypes() {
  engine::Register<LevelNumberText>();
}

}  // namespace

void RegisterUiTypes() {
  RegisterPopupsTypes();
  RegisterHudTypes();
}

}  // namespace ui
