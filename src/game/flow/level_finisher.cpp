/*
 * Turns win, loss and revive messages into the level's ending. A win or loss is first checked
 * against scene loading and the two state flags, then takes effect at once: bus messages, saved
 * loss count, time scale and analytics. What the player sees comes later, when a delay timer runs
 * FinishAction or LoseAction, which open a popup or reload the scene and then raise the matching
 * event. Both delays share one timer tag, so the newest accepted result replaces the one still
 * pending. A revive clears both flags so that a new result can be accepted.
 */
#include "game/flow/level_finisher.h"

#include <fmt/format.h>

#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "game/flow/level_earnings_listener.h"
#include "game/flow/scene_loader.h"
#include "game/levels/level_item_helper.h"
#include "services/analytics/analytics_manager.h"

namespace game {

using Message = core::DefaultEventMessage;

namespace {

// Initializer resets the same key by its literal name at start-up, so the two spellings must stay
// equal.
constexpr const char* kLosesCountKey = "LosesCount";  // DefaultSaveNames::LosesCount

// No loader counts as not loading, so results are still taken in a scene run without one.
bool SceneIsLoading() {
  SceneLoader* loader = SceneLoader::Instance();
  return loader && loader->GetIsLoading();
}

// A speed of -1 or less is passed on as 0, which changes the scale at once; this is how
// OnPlayerRevive asks for an immediate change.
void RequestTimeScale(float scale, float lerpSpeed) {
  engine::World::Current().Get<engine::TimeScaleRequests>().Set(scale, lerpSpeed > -1 ? lerpSpeed : 0);
}

void SendLevelEvent(core::DefaultAnalyticsEventName event, services::AnalyticsFields fields) {
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(event, std::move(fields));
}

}  // namespace

void LevelFinisher::PlayerLosePopupConditions::Describe(
    engine::TypeBuilder<PlayerLosePopupConditions>& type) {
  type.Field("_playerLosePopupInfo", &PlayerLosePopupConditions::_playerLosePopupInfo)
      .Note("The lose popup shown when this row matches.")
      .Field("_loseReason", &PlayerLosePopupConditions::_loseReason)
      .Note("The lose reason this row matches; empty matches any reason.")
      .Field("_loseCountMultipleOf", &PlayerLosePopupConditions::_loseCountMultipleOf)
      .Note("The row matches only when the saved loss count is a multiple of it; 0 matches any count.");
}

// Both conditions must hold. With `_loseCountMultipleOf` 3, losses 3 and 6 match, while loss 4
// does not, since 4 % 3 is 1. The test for 0 comes first and also keeps the remainder from
// dividing by zero.
bool LevelFinisher::PlayerLosePopupConditions::Matches(const std::string& reason, int32_t loseCount) const {
  bool reasonMatches = _loseReason.empty() || _loseReason == reason;
  bool countMatches = _loseCountMultipleOf == 0 || loseCount % _loseCountMultipleOf == 0;
  return reasonMatches && countMatches;
}

void LevelFinisher::Describe(engine::TypeBuilder<LevelFinisher>& type) {
  using T = LevelFinisher;
  // OnPlayerLose is overloaded, so the cast picks the version with a reason for registration.
  type.Base<engine::Component>()
      .Field("_levelFinishActionType", &T::_levelFinishActionType)
      .Note(
          "What a win opens after its delay: nothing, the simple finish popup, the currency popup (with the "
          "level's soft and hard earnings) or the stars popup (with the stars earned).")
      .Field("_customLevelFinishPopupInfo", &T::_customLevelFinishPopupInfo)
      .Note(
          "The finish popup opened instead of the one named after the action type; none opens the named one.")
      .Field("_levelFinishPopupDelay", &T::_levelFinishPopupDelay)
      .Note("How long after a win the finish action runs (1 unscaled second by default).")
      .Field("_levelFinishTimeScale", &T::_levelFinishTimeScale)
      .Note("The time scale requested on a win (1 is normal speed, 0 stops time).")
      .Field("_levelFinishLerpSpeed", &T::_levelFinishLerpSpeed)
      .Note(
          "How fast time eases to the win's scale, as the fraction of the gap closed per unscaled second; 0 "
          "or less changes it at once.")
      .Field("_levelEarningsListener", &T::_levelEarningsListener)
      .Note("Where the currency popup's earnings come from; none shows 0 for both.")
      .Field("_playerLoseActionType", &T::_playerLoseActionType)
      .Note(
          "What a loss does after its delay: nothing, reload the scene (after an interstitial ad), or open "
          "the first lose popup whose conditions match.")
      .Field("_playerLosePopupConditions", &T::_playerLosePopupConditions)
      .Note("The lose popups with their conditions, in order; the first that matches is opened.")
      .Field("_playerLoseDelay", &T::_playerLoseDelay)
      .Note("How long after a loss the lose action runs (1 unscaled second by default).")
      .Field("_playerLoseTimeScale", &T::_playerLoseTimeScale)
      .Note("The time scale requested on a loss (1 is normal speed, 0 stops time).")
      .Field("_playerLoseLerpSpeed", &T::_playerLoseLerpSpeed)
      .Note(
          "How fast time eases to the loss's scale, as the fraction of the gap closed per unscaled second; 0 "
          "or less changes it at once.")
      .Field("_playerReviveTimeScale", &T::_playerReviveTimeScale)
      .Note("The time scale set at once on a revive.")
      .Field("_canLevelFinishIfPlayerLost", &T::_canLevelFinishIfPlayerLost)
      .Note("Whether a win after a loss still counts (closing the lose popups); off drops it.")
      .Field("_canPlayerLoseIfLevelFinished", &T::_canPlayerLoseIfLevelFinished)
      .Note("Whether a loss after a win still counts (closing the finish popup); off drops it.")
      .Field("OnLevelFinished", &T::OnLevelFinished)
      .Note("Raised when the finish action has run, after the win's delay.")
      .Field("OnPlayerLost", &T::OnPlayerLost)
      .Note(
          "Raised with the lose reason (empty for none) when the lose action has run, after the loss's "
          "delay.")
      .Property("IsLevelFinished", &T::GetIsLevelFinished)
      .Note("Whether the level is won; cleared by a revive.")
      .Property("IsPlayerLost", &T::GetIsPlayerLost)
      .Note("Whether the level is lost; cleared by a revive.")
      .Operation("OnLevelFinish", &T::OnLevelFinish)
      .Note(
          "Takes a win: sends \"OnLevelEnd\" and \"OnGameplayStop\", resets the saved loss count, requests "
          "the win's time scale and starts the finish delay. Dropped while a scene loads or when already "
          "won.")
      .Operation("OnPlayerLose", static_cast<void (T::*)(std::string)>(&T::OnPlayerLose))
      .Note(
          "Takes a loss with the given reason: sends \"OnLevelEnd\" and \"OnGameplayStop\", adds one to the "
          "saved loss count, requests the loss's time scale and starts the lose delay. Dropped while a scene "
          "loads or when already lost.")
      .Operation("OnPlayerRevive", &T::OnPlayerRevive)
      .Note(
          "Clears the win and the loss, sends \"OnGameplayStart\" and sets the revive's time scale at once.");
}

// The delays ignore the time scale because a win or loss may itself request scale 0; a delay in
// scaled time would then never run out and no popup would open.
LevelFinisher::LevelFinisher() {
  for (core::TimerInfo* delay : {&_levelFinishPopupDelay, &_playerLoseDelay}) {
    delay->Time.SetValue(1);
    delay->Scheduler = core::TimersController::Scheduler::IgnoreTimeScale;
  }
}

void LevelFinisher::OnAwake() {
  // The tag is derived from the instance id, so separate finishers get separate tags and
  // RestartTimer removes only its own pending action, barring a hash collision.
  _timerID = engine::StableHash(fmt::format("{}_LevelFinisherTimer", GetInstanceID()));
  // Tag 0 asks the timers for a free random tag.
  if (_timerID == 0) _timerID = 1;
}

// The finish popup reads its numbers when it opens, so the boxes live as long as the finisher.
core::BusArguments LevelFinisher::BoxInts(std::initializer_list<int32_t> values) {
  // Arguments keep the order of `values`, which the popup relies on to tell them apart. Each box
  // is also noted in `_argumentBoxes`, as the finisher is the one that destroys it.
  core::BusArguments args;
  for (int32_t value : values) {
    auto* box = core::MakeBox(GetWorld(), value);
    _argumentBoxes.emplace_back(box);
    args.emplace_back(box);
  }
  return args;
}

void LevelFinisher::OnOnDestroy() {
  // A reference may already be empty if the box was destroyed earlier, so each is tested first.
  for (const engine::Ref<engine::Object>& box : _argumentBoxes)
    if (box) GetWorld().Destroy(box.Get());
  _argumentBoxes.clear();
}

void LevelFinisher::OnOnEnable() {
  Subscribe(true);
}
void LevelFinisher::OnOnDisable() {
  Subscribe(false);
}

// The same four delegates serve both branches, which keeps adding and removing in step; a new
// message needs a line in each branch.
void LevelFinisher::Subscribe(bool add) {
  auto finish = engine::Bind(this, &LevelFinisher::OnLevelFinish);
  auto lose = engine::Bind(this, &LevelFinisher::OnPlayerLoseMessage);
  // Selects the overload with a reason, which this message carries as its argument.
  auto loseReason =
      engine::Bind(this, static_cast<void (LevelFinisher::*)(std::string)>(&LevelFinisher::OnPlayerLose));
  auto revive = engine::Bind(this, &LevelFinisher::OnPlayerRevive);
  if (add) {
    core::EventController::AddListener(Message::OnLevelFinish, finish);
    core::EventController::AddListener(Message::OnPlayerLose, lose);
    core::EventController::AddListener(Message::OnPlayerLoseReason, loseReason);
    core::EventController::AddListener(Message::OnPlayerRevive, revive);
  } else {
    core::EventController::RemoveListener(Message::OnLevelFinish, finish);
    core::EventController::RemoveListener(Message::OnPlayerLose, lose);
    core::EventController::RemoveListener(Message::OnPlayerLoseReason, loseReason);
    core::EventController::RemoveListener(Message::OnPlayerRevive, revive);
  }
}

// Repeated win messages and those sent during a scene load are dropped before anything changes.
// After a loss, the win counts only if `_canLevelFinishIfPlayerLost` allows it.
void LevelFinisher::OnLevelFinish() {
  if (SceneIsLoading() || _isLevelFinished) return;
  if (_isPlayerLost) {
    if (!_canLevelFinishIfPlayerLost) return;
    // The finisher does not remember which row was opened, so it asks for every row's popup to be
    // closed.
    if (_playerLoseActionType == PlayerLoseActionTypes::ShowPlayerLosePopup)
      for (const PlayerLosePopupConditions& row : _playerLosePopupConditions)
        core::EventController::Invoke(Message::ClosePopupByInfo, row.GetPlayerLosePopupInfo());
  }
  // Set before any message goes out, so a listener that sends OnLevelFinish again in response is
  // stopped by the check at the top.
  _isLevelFinished = true;
  core::EventController::Invoke(Message::OnLevelEnd);
  core::EventController::Invoke(Message::OnGameplayStop);
  // A win ends the run of losses: after losses 1 and 2 and a win, the next loss is number 1 again.
  engine::Storage::Saves().Set<int32_t>(kLosesCountKey, 0);
  RequestTimeScale(_levelFinishTimeScale, _levelFinishLerpSpeed);
  // Also cancels a lose action still waiting from an earlier loss, since both use the same timer
  // tag.
  RestartTimer(_levelFinishPopupDelay, engine::Bind(this, &LevelFinisher::FinishAction));
  // Analytics counts levels from 1, so id 0 is reported as 1.
  SendLevelEvent(core::DefaultAnalyticsEventName::Level_Finish,
                 {{"level_id", LevelItemHelper::GetCurrentLevelID() + 1}});
}

// A loss without a reason has an empty one, so only rows whose `_loseReason` is empty can match
// it.
void LevelFinisher::OnPlayerLose() {
  OnPlayerLose("");
}

void LevelFinisher::OnPlayerLose(std::string reason) {
  if (SceneIsLoading() || _isPlayerLost) return;
  // A loss after a win is taken only when allowed, and then closes the finish popup. The choice
  // between custom and named popup mirrors FinishAction, so the one closed is the one that would
  // have been opened; change both together.
  if (_isLevelFinished) {
    if (!_canPlayerLoseIfLevelFinished) return;
    if (_levelFinishActionType != LevelFinishActionTypes::None) {
      if (_customLevelFinishPopupInfo)
        core::EventController::Invoke(Message::ClosePopupByInfo, _customLevelFinishPopupInfo);
      else
        core::EventController::Invoke(Message::ClosePopupByName, DefaultFinishPopupName());
    }
  }
  // As with a win, the flag goes up before the messages, so a second loss sent by a listener is
  // neither counted nor handled.
  _isPlayerLost = true;
  // A missing entry reads as 0, so the first loss is number 1. The saturating add holds the count
  // at the int32 maximum instead of wrapping to a negative number.
  int32_t loseCount =
      engine::math::SaturatingAdd(engine::Storage::Saves().Get<int32_t>(kLosesCountKey, 0), 1);
  engine::Storage::Saves().Set<int32_t>(kLosesCountKey, loseCount);
  core::EventController::Invoke(Message::OnLevelEnd);
  core::EventController::Invoke(Message::OnGameplayStop);
  RequestTimeScale(_playerLoseTimeScale, _playerLoseLerpSpeed);
  // The reason and count are captured by value, so LoseAction judges the rows by this loss, even
  // if the saved count changes during the delay.
  RestartTimer(_playerLoseDelay,
               engine::Bind(this, [this, reason, loseCount] { LoseAction(reason, loseCount); }));
  SendLevelEvent(core::DefaultAnalyticsEventName::Level_Fail,
                 {{"level_id", LevelItemHelper::GetCurrentLevelID() + 1}, {"reason", reason}});
}

// With both flags cleared, the next win or loss is accepted again. The saved loss count is left
// alone, so the loss before the revive still counts.
void LevelFinisher::OnPlayerRevive() {
  _isLevelFinished = false;
  _isPlayerLost = false;
  core::EventController::Invoke(Message::OnGameplayStart);
  RequestTimeScale(_playerReviveTimeScale, -1);
}

// Removing before starting keeps at most one pending action per finisher. Without a
// TimersController the action is not run at all, so neither the popup nor OnLevelFinished or
// OnPlayerLost follows.
void LevelFinisher::RestartTimer(core::TimerInfo& delay, engine::Delegate<> action) {
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  timers->RemoveTimer(_timerID, false);
  timers->StartTimer(delay, _timerID, std::move(action));
}

// These names go to the popup messages for both opening and closing, so each must equal the name
// its popup is known by. Callers leave out the action type None, for which the result is empty.
std::string LevelFinisher::DefaultFinishPopupName() const {
  switch (_levelFinishActionType) {
    case LevelFinishActionTypes::ShowLevelFinishSimplePopup:
      return "LevelFinishSimplePopup";
    case LevelFinishActionTypes::ShowLevelFinishCurrencyPopup:
      return "LevelFinishCurrencyPopup";
    case LevelFinishActionTypes::ShowLevelFinishStarsPopup:
      return "LevelFinishStarsPopup";
    default:
      return "";
  }
}

// Runs when the delay ends and reads the numbers only then, so coins saved between the win and the
// popup are included. With 100 at the start and 150 now, the soft value is 50.
void LevelFinisher::FinishAction() {
  LevelEarningsListener* earnings = _levelEarningsListener.Get();
  int32_t soft = earnings ? earnings->GetSoftCurrencyDelta() : 0;
  int32_t hard = earnings ? earnings->GetHardCurrencyDelta() : 0;
  int32_t stars = engine::Storage::Saves().Get<int32_t>(
      engine::EnumToString(core::DefaultSaveNames::EarnedStarsCount), 0);
  const bool custom = static_cast<bool>(_customLevelFinishPopupInfo);
  switch (_levelFinishActionType) {
    case LevelFinishActionTypes::ShowLevelFinishSimplePopup:
      if (custom)
        core::EventController::Invoke(Message::ShowPopupByInfo, _customLevelFinishPopupInfo);
      else
        core::EventController::Invoke(Message::ShowPopupByName, DefaultFinishPopupName(),
                                      core::BusArguments{});
      break;
    case LevelFinishActionTypes::ShowLevelFinishCurrencyPopup:
    case LevelFinishActionTypes::ShowLevelFinishStarsPopup: {
      bool currency = _levelFinishActionType == LevelFinishActionTypes::ShowLevelFinishCurrencyPopup;
      // The currency popup gets two arguments, soft then hard; the stars popup gets one.
      core::BusArguments args = currency ? BoxInts({soft, hard}) : BoxInts({stars});
      if (custom)
        core::EventController::Invoke(Message::ShowPopupByInfoWithParams, _customLevelFinishPopupInfo,
                                      std::move(args));
      else
        core::EventController::Invoke(Message::ShowPopupByName, DefaultFinishPopupName(), std::move(args));
      break;
    }
    case LevelFinishActionTypes::None:
      break;
  }
  // Raised for each action type, None included, so scene logic can follow a win that opens no
  // popup.
  OnLevelFinished.Invoke();
}

void LevelFinisher::LoseAction(std::string reason, int32_t loseCount) {
  if (_playerLoseActionType == PlayerLoseActionTypes::ReloadScene) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->ReloadScene(true);
  } else if (_playerLoseActionType == PlayerLoseActionTypes::ShowPlayerLosePopup) {
    // The first match wins, so special rows belong before general ones. With rows for multiples of
    // 3 and then 0, loss 3 opens the first popup and loss 4 the second.
    for (const PlayerLosePopupConditions& row : _playerLosePopupConditions) {
      if (!row.Matches(reason, loseCount)) continue;
      core::EventController::Invoke(Message::ShowPopupByInfo, row.GetPlayerLosePopupInfo());
      break;
    }
  }
  // Raised even when no row matched or there was no loader, always with the reason captured at the
  // loss.
  OnPlayerLost.Invoke(reason);
}

}  // namespace game
