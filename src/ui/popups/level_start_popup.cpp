/*
 * Shows the level number and frees the cursor, then waits for one of two exits. LevelStart
 * announces the start and closes the popup; SkipLevel, called directly or through a successful
 * purchase, records the level as completed and reloads the scene. Both exits test and set `_left`
 * first, so whichever comes first shuts out the other.
 */
#include "ui/popups/level_start_popup.h"

#include <string>

#include "core/events/event_controller.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "services/analytics/analytics_manager.h"
#include "ui/popups/level_flow.h"

namespace ui {

void LevelStartPopup::Describe(engine::TypeBuilder<LevelStartPopup>& type) {
  using T = LevelStartPopup;
  type.Base<core::PopupUI>()
      .Field("_levelTextLocalizeEvent", &T::_levelTextLocalizeEvent)
      .Note("The text that takes the level number (counted from 1) as its one argument when the popup opens.")
      .Field("_levelSkipShopItem", &T::_levelSkipShopItem)
      .Note("The buy button whose successful purchase skips the level.")
      .Operation("LevelStart", &T::LevelStart)
      .Note("Sends \"OnLevelStart\" and closes the popup; only the first leave counts.")
      .Operation("SkipLevel", &T::SkipLevel)
      .Note(
          "Sends \"OnLevelSkip\", saves the level as completed and reloads without an interstitial; only the "
          "first leave counts.");
}

// Subscribes while enabled; OnOnDisable removes the same binding, so re-enabling doesn't make one
// purchase call the handler twice.
void LevelStartPopup::OnOnEnable() {
  if (auto* item = _levelSkipShopItem.Get())
    item->OnPurchaseSuccess.AddListener(engine::Bind(this, &LevelStartPopup::OnPurchaseSuccess));
}

void LevelStartPopup::OnOnDisable() {
  if (auto* item = _levelSkipShopItem.Get())
    item->OnPurchaseSuccess.RemoveListener(engine::Bind(this, &LevelStartPopup::OnPurchaseSuccess));
}

void LevelStartPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  engine::Input& input = GetWorld().Get<engine::Input>();
  // A level may be played with the cursor hidden or locked, and the popup's buttons need it
  // visible and free.
  input.SetCursorVisible(true);
  input.SetCursorLockMode(engine::CursorLockMode::None);
  if (auto* text = _levelTextLocalizeEvent.Get()) {
    text->SetArguments({std::to_string(level_flow::GetCurrentLevelID() + 1)});
    text->Refresh();
  }
}

void LevelStartPopup::LevelStart() {
  if (_left) return;
  // Set before the event goes out, so a listener that calls back into this popup finds it already
  // left.
  _left = true;
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelStart);
  ClosePopup();
}

// Currency and price play no part: any successful purchase on the item skips the level.
void LevelStartPopup::OnPurchaseSuccess(core::CurrencyTypes, int32_t) {
  SkipLevel();
}

void LevelStartPopup::SkipLevel() {
  if (_left) return;
  _left = true;
  // Reported before LevelComplete, which opens the next level; afterwards the current identifier
  // could already be the next one. Identifier 4 is sent as level_id 5, matching the number on
  // screen.
  if (auto* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(
        core::DefaultAnalyticsEventName::Level_Skip,
        services::AnalyticsFields{{"level_id", int64_t{level_flow::GetCurrentLevelID() + 1}}});
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelSkip);
  level_flow::LevelComplete();
  level_flow::ReloadScene(false);
}

}  // namespace ui
