// Initializer: the first scene's start-up. At its start it applies the start settings (logging,
// 60 frames a second, every sound track at full volume, "LosesCount" 0), optionally asks the
// store for an update, and runs Initialize: analytics, advertisements and network time start
// together (plus, when asked, waits for a loaded banner, interstitial or rewarded ad), progress
// goes to `_loadingVariable` as finished tasks over all tasks, and once all are done or
// `_maxInitializationTime` (unscaled) runs out it sends "Game_Initialized"
// (all_systems_initialized) and raises `_onInitializationEnd`. What that starts is scene data;
// nothing leaves the first scene by itself. Services still starting at the time limit go on.
#pragma once

#include <memory>
#include <vector>

#include "core/events/names.h"
#include "core/timers/timer_info.h"
#include "core/variables/variable.h"
#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/scene/component.h"

namespace game {

class Initializer : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Initializer>& type);
  Initializer();

  /// The start-up sequence; returns at its first wait.
  virtual void Initialize();
  void CheckForUpdates();

  core::TimerInfo _maxInitializationTime;
  bool _checkUpdates = false;
  bool _disableLogsInReleaseBuild = false;
  bool _waitUntilBannerIsLoaded = false;
  bool _waitUntilInterstitialIsLoaded = false;
  bool _waitUntilRewardedIsLoaded = false;
  engine::Ref<core::VariableFloat> _loadingVariable;
  engine::Event<> _onInitializationEnd;
  core::ControlTypeNames _editorControlType = core::ControlTypeNames::Keyboard;  // not read outside an editor

 private:
  struct Run {
    std::vector<engine::Task<>> initializationTasks;
    std::vector<bool> counted;
    int completedTasksCount = 0;
    bool isAllSystemsInitialized = false;
    bool initializationTimerOver = false;
  };

  void OnStart() override;
  void ApplyStartSettings();
  engine::Task<> InitializeSequence();
  void CountCompleted(Run& run);
  void SetLoading(float value);
  engine::Task<> WaitForAd(core::DefaultAnalyticsEventName kind);
};

}  // namespace game
