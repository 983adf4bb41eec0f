#include "ui/popups/player_lose_popup.h"

#include "core/events/event_controller.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "services/analytics/analytics_manager.h"
#include "ui/popups/level_flow.h"

namespace ui {

void PlayerLosePopup::Describe(engine::TypeBuilder<PlayerLosePopup>& type) {
  using T = PlayerLosePopup;
  type.Base<core::PopupUI>()
      .Field("_autoRetryLevel", &T::_autoRetryLevel)
      .Field("_retryLevelButton", &T::_retryLevelButton)
      .Field("_rewardType", &T::_rewardType)
      .Field("_rewardObject", &T::_rewardObject)
      .Field("_rewardShopItem", &T::_rewardShopItem)
      .Operation("ReloadScene", &T::ReloadScene)
      .Operation("SkipLevel", &T::SkipLevel)
      .Operation("Revive", &T::Revive);
}

void PlayerLosePopup::OnOnEnable() {
  if (auto* button = _retryLevelButton.Get())
    button->OnClick.AddListener(engine::Bind(this, &PlayerLosePopup::ReloadScene));
  if (_rewardType == RewardTypes::None) return;
  if (auto* item = _rewardShopItem.Get())
    item->OnPurchaseSuccess.AddListener(engine::Bind(this, &PlayerLosePopup::OnPurchaseSuccess));
}

void PlayerLosePopup::OnOnDisable() {
  if (auto* button = _retryLevelButton.Get())
    button->OnClick.RemoveListener(engine::Bind(this, &PlayerLosePopup::ReloadScene));
  if (auto* item = _rewardShopItem.Get())
    item->OnPurchaseSuccess.RemoveListener(engine::Bind(this, &PlayerLosePopup::OnPurchaseSuccess));
}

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

bool PlayerLosePopup::Leave() {
  if (_left) return false;
  _left = true;
  return true;
}

void PlayerLosePopup::ReloadScene() {
  if (!Leave()) return;
  level_flow::ReloadScene(!_levelSkipped);
}

void PlayerLosePopup::OnPurchaseSuccess(core::CurrencyTypes, int32_t) {
  if (_rewardType == RewardTypes::Revive) Revive();
  if (_rewardType == RewardTypes::LevelSkip) SkipLevel();
}

void PlayerLosePopup::SkipLevel() {
  if (!Leave()) return;
  if (auto* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(
        core::DefaultAnalyticsEventName::Level_Skip,
        services::AnalyticsFields{{"level_id", int64_t{level_flow::GetCurrentLevelID() + 1}}});
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelSkip);
  _levelSkipped = true;
  level_flow::LevelComplete();
  level_flow::ReloadScene(!_levelSkipped);
}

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
