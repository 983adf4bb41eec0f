// LevelEarningsListener: remembers the soft and hard balances at the level's start, tells the
// finish popup what the level earned, and takes the level's earnings back when it is lost, left
// unfinished (the component is destroyed with the scene) or while the app is out of focus.
//
// It starts (Initialize) when `_initializeType` says, like the rules manager: on "OnLevelLoaded",
// "OnLevelStart" or "OnLevelGenerated", at its start, or by a direct call (Manual). Until then
// the deltas read 0 and nothing is taken back; once the level is won nothing is taken back. A
// focus regain restores only what the matching loss of focus cached.
#pragma once

#include <cstdint>

#include "game/levels/level_rules.h"

namespace game {

class LevelEarningsListener final : public engine::Component {
 public:
  using InitializeTypes = LevelRulesManager::InitializeTypes;
  static void Describe(engine::TypeBuilder<LevelEarningsListener>& type);

  void Initialize();
  /// The saved balance now minus the one at the start; 0 before Initialize.
  int32_t GetSoftCurrencyDelta() const;
  int32_t GetHardCurrencyDelta() const;
  bool GetIsInitialized() const { return _initialized; }

  InitializeTypes _initializeType = InitializeTypes::OnLevelLoaded;
  bool _removeSoftCurrencyEarningsOnLose = false;
  bool _removeHardCurrencyEarningsOnLose = false;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  void OnOnDestroy() override;
  void Subscribe(bool add);
  void OnLevelFinish();
  void OnPlayerLose();
  void OnFocusChanged(bool focused);
  void RemoveCurrencyEarnings();
  void ReturnCurrencyEarnings();

  bool _initialized = false;
  int32_t _cachedSoftCurrencyValue = 0;
  int32_t _cachedHardCurrencyValue = 0;
  int32_t _cachedBeforeApplicationUnfocusSoftCurrencyValue = 0;
  int32_t _cachedBeforeApplicationUnfocusHardCurrencyValue = 0;
  bool _levelFinished = false;
  bool _unfocusCached = false;
};

}  // namespace game
