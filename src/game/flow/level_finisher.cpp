#include "game/flow/level_finisher.h"

#include <fmt/format.h>

#include "core/events/event_controller.h"
#include "core/popups/popup_bus_components.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/math.h"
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

constexpr const char* kLosesCountKey = "LosesCount";  // DefaultSaveNames::LosesCount

bool SceneIsLoading() {
  SceneLoader* loader = SceneLoader::Instance();
  return loader && loader->GetIsLoading();
}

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
      .Field("_loseReason", &PlayerLosePopupConditions::_loseReason)
      .Field("_loseCountMultipleOf", &PlayerLosePopupConditions::_loseCountMultipleOf);
}

bool LevelFinisher::PlayerLosePopupConditions::Matches(const std::string& reason, int32_t loseCount) const {
  bool reasonMatches = _loseReason.empty() || _loseReason == reason;
  bool countMatches = _loseCountMultipleOf == 0 || loseCount % _loseCountMultipleOf == 0;
  return reasonMatches && countMatches;
}

void LevelFinisher::Describe(engine::TypeBuilder<LevelFinisher>& type) {
  using T = LevelFinisher;
  type.Base<engine::Component>()
      .Field("_levelFinishActionType", &T::_levelFinishActionType)
      .Field("_customLevelFinishPopupInfo", &T::_customLevelFinishPopupInfo)
      .Field("_levelFinishPopupDelay", &T::_levelFinishPopupDelay)
      .Field("_levelFinishTimeScale", &T::_levelFinishTimeScale)
      .Field("_levelFinishLerpSpeed", &T::_levelFinishLerpSpeed)
      .Field("_levelEarningsListener", &T::_levelEarningsListener)
      .Field("_playerLoseActionType", &T::_playerLoseActionType)
      .Field("_playerLosePopupConditions", &T::_playerLosePopupConditions)
      .Field("_playerLoseDelay", &T::_playerLoseDelay)
      .Field("_playerLoseTimeScale", &T::_playerLoseTimeScale)
      .Field("_playerLoseLerpSpeed", &T::_playerLoseLerpSpeed)
      .Field("_playerReviveTimeScale", &T::_playerReviveTimeScale)
      .Field("_canLevelFinishIfPlayerLost", &T::_canLevelFinishIfPlayerLost)
      .Field("_canPlayerLoseIfLevelFinished", &T::_canPlayerLoseIfLevelFinished)
      .Field("OnLevelFinished", &T::OnLevelFinished)
      .Field("OnPlayerLost", &T::OnPlayerLost)
      .Property("IsLevelFinished", &T::GetIsLevelFinished)
      .Property("IsPlayerLost", &T::GetIsPlayerLost)
      .Operation("OnLevelFinish", &T::OnLevelFinish)
      .Operation("OnPlayerLose", static_cast<void (T::*)(std::string)>(&T::OnPlayerLose))
      .Operation("OnPlayerRevive", &T::OnPlayerRevive);
}

LevelFinisher::LevelFinisher() {
  for (core::TimerInfo* delay : {&_levelFinishPopupDelay, &_playerLoseDelay}) {
    delay->Time.SetValue(1);
    delay->Scheduler = core::TimersController::Scheduler::IgnoreTimeScale;
  }
}

void LevelFinisher::OnAwake() {
  _timerID = engine::StableHash(fmt::format("{}_LevelFinisherTimer", GetInstanceID()));
  // Tag 0 asks the timers for a free random tag.
  if (_timerID == 0) _timerID = 1;
}

// The finish popup reads its numbers when it opens, so the boxes live as long as the finisher.
core::BusArguments LevelFinisher::BoxInts(std::initializer_list<int32_t> values) {
  core::BusArguments args;
  for (int32_t value : values) {
    auto* box = core::MakeBox(GetWorld(), value);
    _argumentBoxes.emplace_back(box);
    args.emplace_back(box);
  }
  return args;
}

void LevelFinisher::OnOnDestroy() {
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

void LevelFinisher::Subscribe(bool add) {
  auto finish = engine::Bind(this, &LevelFinisher::OnLevelFinish);
  auto lose = engine::Bind(this, &LevelFinisher::OnPlayerLoseMessage);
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

void LevelFinisher::OnLevelFinish() {
  if (SceneIsLoading() || _isLevelFinished) return;
  if (_isPlayerLost) {
    if (!_canLevelFinishIfPlayerLost) return;
    if (_playerLoseActionType == PlayerLoseActionTypes::ShowPlayerLosePopup)
      for (const PlayerLosePopupConditions& row : _playerLosePopupConditions)
        core::EventController::Invoke(Message::ClosePopupByInfo, row.GetPlayerLosePopupInfo());
  }
  _isLevelFinished = true;
  core::EventController::Invoke(Message::OnLevelEnd);
  core::EventController::Invoke(Message::OnGameplayStop);
  engine::Storage::Saves().Set<int32_t>(kLosesCountKey, 0);
  RequestTimeScale(_levelFinishTimeScale, _levelFinishLerpSpeed);
  RestartTimer(_levelFinishPopupDelay, engine::Bind(this, &LevelFinisher::FinishAction));
  SendLevelEvent(core::DefaultAnalyticsEventName::Level_Finish,
                 {{"level_id", LevelItemHelper::GetCurrentLevelID() + 1}});
}

void LevelFinisher::OnPlayerLose() {
  OnPlayerLose("");
}

void LevelFinisher::OnPlayerLose(std::string reason) {
  if (SceneIsLoading() || _isPlayerLost) return;
  if (_isLevelFinished) {
    if (!_canPlayerLoseIfLevelFinished) return;
    if (_levelFinishActionType != LevelFinishActionTypes::None) {
      if (_customLevelFinishPopupInfo)
        core::EventController::Invoke(Message::ClosePopupByInfo, _customLevelFinishPopupInfo);
      else
        core::EventController::Invoke(Message::ClosePopupByName, DefaultFinishPopupName());
    }
  }
  _isPlayerLost = true;
  int32_t loseCount =
      engine::math::SaturatingAdd(engine::Storage::Saves().Get<int32_t>(kLosesCountKey, 0), 1);
  engine::Storage::Saves().Set<int32_t>(kLosesCountKey, loseCount);
  core::EventController::Invoke(Message::OnLevelEnd);
  core::EventController::Invoke(Message::OnGameplayStop);
  RequestTimeScale(_playerLoseTimeScale, _playerLoseLerpSpeed);
  RestartTimer(_playerLoseDelay,
               engine::Bind(this, [this, reason, loseCount] { LoseAction(reason, loseCount); }));
  SendLevelEvent(core::DefaultAnalyticsEventName::Level_Fail,
                 {{"level_id", LevelItemHelper::GetCurrentLevelID() + 1}, {"reason", reason}});
}

void LevelFinisher::OnPlayerRevive() {
  _isLevelFinished = false;
  _isPlayerLost = false;
  core::EventController::Invoke(Message::OnGameplayStart);
  RequestTimeScale(_playerReviveTimeScale, -1);
}

void LevelFinisher::RestartTimer(core::TimerInfo& delay, engine::Delegate<> action) {
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  timers->RemoveTimer(_timerID, false);
  timers->StartTimer(delay, _timerID, std::move(action));
}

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
  OnLevelFinished.Invoke();
}

void LevelFinisher::LoseAction(std::string reason, int32_t loseCount) {
  if (_playerLoseActionType == PlayerLoseActionTypes::ReloadScene) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->ReloadScene(true);
  } else if (_playerLoseActionType == PlayerLoseActionTypes::ShowPlayerLosePopup) {
    for (const PlayerLosePopupConditions& row : _playerLosePopupConditions) {
      if (!row.Matches(reason, loseCount)) continue;
      core::EventController::Invoke(Message::ShowPopupByInfo, row.GetPlayerLosePopupInfo());
      break;
    }
  }
  OnPlayerLost.Invoke(reason);
}

}  // namespace game
