/*
 * Shows the lose screen and makes sure that it is left only once. InitializePopup picks one of
 * three openings: the offer, an immediate reload, or the retry button. ReloadScene, SkipLevel and
 * Revive each pass through Leave first, and the one that gets there first wins. A purchase arrives
 * from the shop item through OnPurchaseSuccess, which turns it into a skip or a revive by the
 * reward type. Listeners are added on enable and removed on disable.
 */
#include "ui/popups/player_lose_popup.h"

#include "core/events/event_controller.h"
#include "engine/scene/scene_object.h"
#include "services/analytics/analytics_manager.h"
#include "ui/popups/level_flow.h"

namespace ui {

void PlayerLosePopup::Describe(engine::TypeBuilder<PlayerLosePopup>& type) {
  using T = PlayerLosePopup;
  type.Base<core::PopupUI>()
      .Field("_autoRetryLevel", &T::_autoRetryLevel)
      .Note(
          "With no reward, whether the popup reloads the scene at once instead of showing the retry button.")
      .Field("_retryLevelButton", &T::_retryLevelButton)
      .Note(
          "The retry button, shown only on the plain retry screen; its click reloads the scene after an "
          "interstitial ad.")
      .Field("_rewardType", &T::_rewardType)
      .Note(
          "The offer: none (a plain retry screen), a level skip, or a revive, paid through "
          "`_rewardShopItem`.")
      .Field("_rewardObject", &T::_rewardObject)
      .Note("The offer's object, shown only when there is an offer.")
      .Field("_rewardShopItem", &T::_rewardShopItem)
      .Note("The buy button whose successful purchase skips the level or revives.")
      .Operation("ReloadScene", &T::ReloadScene)
      .Note(
          "Reloads the scene, after an interstitial ad unless the level was skipped; only the first leave "
          "counts.")
      .Operation("SkipLevel", &T::SkipLevel)
      .Note(
          "Sends \"OnLevelSkip\", saves the level as completed and reloads without an interstitial; only the "
          "first leave counts.")
      .Operation("Revive", &T::Revive)
      .Note("Sends \"OnPlayerRevive\" and closes the popup; only the first leave counts.");
}

// The retry button is wired for every reward type, while the shop item is wired only when there is
// an offer.
void PlayerLosePopup::OnOnEnable() {
  if (auto* button = _retryLevelButton.Get())
    button->OnClick.AddListener(engine::Bind(this, &PlayerLosePopup::ReloadScene));
  if (_rewardType == RewardTypes::None) return;
  if (auto* item = _rewardShopItem.Get())
    item->OnPurchaseSuccess.AddListener(engine::Bind(this, &PlayerLosePopup::OnPurchaseSuccess));
}

// Each Bind names the same object and method as in OnOnEnable, which is how the listener to remove
// is identified. Removal does not look at the reward type.
void PlayerLosePopup::OnOnDisable() {
  if (auto* button = _retryLevelButton.Get())
    button->OnClick.RemoveListener(engine::Bind(this, &PlayerLosePopup::ReloadScene));
  if (auto* item = _rewardShopItem.Get())
    item->OnPurchaseSuccess.RemoveListener(engine::Bind(this, &PlayerLosePopup::OnPurchaseSuccess));
}

// Hides both the offer and the retry button first, then shows at most one, whatever state the
// template left them in. An offer takes precedence over `_autoRetryLevel`: with Revive set and
// auto retry on, the offer shows and nothing reloads.
void PlayerLosePopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  auto* retry = _retryLevelButton.Get();
  if (auto* reward = _rewardObject.Get()) reward->SetActive(false);
  if (retry) retry->GetSceneObject().SetActive(false);
  if (_rewardType != RewardTypes::None) {
    if (auto* reward = _rewardObject.Get()) reward->SetActive(true);
    return;
  }
  if (_autoRetryLevel) {
    ReloadScene();
    return;
  }
  if (retry) retry->GetSceneObject().SetActive(true);
}

// The gate for every way out: true for the first caller, false for all later ones. Nothing resets
// `_left`, so callers must go through with leaving once they get true.
bool PlayerLosePopup::Leave() {
  if (_left) return false;
  _left = true;
  return true;
}

void PlayerLosePopup::ReloadScene() {
  if (!Leave()) return;
  level_flow::ReloadScene(!_levelSkipped);
}

// The currency and price are ignored, since the reward type alone decides. With None neither
// branch runs.
void PlayerLosePopup::OnPurchaseSuccess(core::CurrencyTypes, int32_t) {
  if (_rewardType == RewardTypes::Revive) Revive();
  if (_rewardType == RewardTypes::LevelSkip) SkipLevel();
}

// The order matters: the level id is read for analytics before LevelComplete runs, and completion
// is recorded before the scene reloads. The id is sent plus one, so id 0 is reported as 1.
void PlayerLosePopup::SkipLevel() {
  if (!Leave()) return;
  if (auto* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(
        core::DefaultAnalyticsEventName::Level_Skip,
        services::AnalyticsFields{{"level_id", int64_t{level_flow::GetCurrentLevelID() + 1}}});
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelSkip);
  _levelSkipped = true;
  level_flow::LevelComplete();
  // `_levelSkipped` was set just above, so this passes false and the reload comes without an
  // interstitial.
  level_flow::ReloadScene(!_levelSkipped);
}

// The scene stays loaded, unlike the other two ways out: listeners of OnPlayerRevive do the
// reviving, and the event goes out before the popup closes.
void PlayerLosePopup::Revive() {
  if (!Leave()) return;
  if (auto* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(
        core::DefaultAnalyticsEventName::Revive,
        services::AnalyticsFields{{"level_id", int64_t{level_flow::GetCurrentLevelID() + 1}}});
  core::EventController::Invoke(core::DefaultEventMessage::OnPlayerRevive);
  ClosePopup();
}

}  // namespace ui
