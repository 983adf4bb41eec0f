// LevelFinisher: the game scene's one reaction to a win ("OnLevelFinish"), a loss ("OnPlayerLose",
// or "OnPlayerLoseReason" with a reason text) and a revive ("OnPlayerRevive").
//
// A win or a loss sends "OnLevelEnd" and "OnGameplayStop", keeps the saved "LosesCount" (a win
// sets 0, a loss adds 1), requests its time scale, reports "Level_Finish" or "Level_Fail" and,
// after its delay on one shared timer (so a later outcome replaces the pending action), opens the
// finish popup, reloads the scene or opens the first lose popup whose conditions match. Outcomes
// while a scene loads are dropped; so is a second win while won or a second loss while lost, and
// one outcome after the other unless its `_can...` flag allows it. Popup arguments travel as
// core::BoxedValue<int32_t> objects. Lives for one game scene.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/events/bus_payload.h"
#include "core/popups/popup_info.h"
#include "core/timers/timer_info.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace game {

class LevelEarningsListener;

class LevelFinisher final : public engine::Component {
 public:
  enum class LevelFinishActionTypes : int32_t {
    None = 0,
    ShowLevelFinishSimplePopup = 1,
    ShowLevelFinishCurrencyPopup = 2,
    ShowLevelFinishStarsPopup = 3
  };
  enum class PlayerLoseActionTypes : int32_t { None = 0, ReloadScene = 1, ShowPlayerLosePopup = 2 };

  /// One lose popup with when it is shown: `_loseReason` empty matches any reason,
  /// `_loseCountMultipleOf` 0 any loss count.
  struct PlayerLosePopupConditions {
    static void Describe(engine::TypeBuilder<PlayerLosePopupConditions>& type);
    const engine::Ref<core::PopupInfo>& GetPlayerLosePopupInfo() const { return _playerLosePopupInfo; }
    bool Matches(const std::string& reason, int32_t loseCount) const;

    engine::Ref<core::PopupInfo> _playerLosePopupInfo;
    std::string _loseReason;
    int32_t _loseCountMultipleOf = 0;
  };

  static void Describe(engine::TypeBuilder<LevelFinisher>& type);
  LevelFinisher();

  void OnLevelFinish();
  void OnPlayerLose();
  void OnPlayerLose(std::string reason);
  void OnPlayerRevive();
  bool GetIsLevelFinished() const { return _isLevelFinished; }
  bool GetIsPlayerLost() const { return _isPlayerLost; }

  LevelFinishActionTypes _levelFinishActionType = LevelFinishActionTypes::None;
  engine::Ref<core::PopupInfo> _customLevelFinishPopupInfo;
  core::TimerInfo _levelFinishPopupDelay;
  float _levelFinishTimeScale = 1;
  float _levelFinishLerpSpeed = -1;  // -1 or less: at once
  engine::Ref<LevelEarningsListener> _levelEarningsListener;
  PlayerLoseActionTypes _playerLoseActionType = PlayerLoseActionTypes::None;
  std::vector<PlayerLosePopupConditions> _playerLosePopupConditions;
  core::TimerInfo _playerLoseDelay;
  float _playerLoseTimeScale = 1;
  float _playerLoseLerpSpeed = -1;
  float _playerReviveTimeScale = 1;
  bool _canLevelFinishIfPlayerLost = false;
  bool _canPlayerLoseIfLevelFinished = false;
  engine::Event<> OnLevelFinished;
  engine::Event<std::string> OnPlayerLost;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnOnDestroy() override;
  void Subscribe(bool add);
  core::BusArguments BoxInts(std::initializer_list<int32_t> values);
  void OnPlayerLoseMessage() { OnPlayerLose(""); }
  void FinishAction();
  void LoseAction(std::string reason, int32_t loseCount);
  void RestartTimer(core::TimerInfo& delay, engine::Delegate<> action);
  std::string DefaultFinishPopupName() const;

  bool _isLevelFinished = false;
  bool _isPlayerLost = false;
  int32_t _timerID = 0;
  std::vector<engine::Ref<engine::Object>> _argumentBoxes;  // the finish popups' numbers
};

}  // namespace game
