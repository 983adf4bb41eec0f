// SceneLoader: the one place where scenes change. A persistent singleton that loads the scene
// named by the bus message "LoadScene" (a text) or reloads the active one on "ReloadScene" (a
// flag: show an interstitial first), one load at a time.
//
// A load raises the scene's start event, waits `_startLoadingDelay`, sends "OnGameplayStop",
// optionally awaits an interstitial ("Interstitial_Scene_Load"), then replaces the active scene;
// every arrival sends the analytics event "Scene_Loaded" (scene = its name). Requests while a
// load runs are dropped. A scene with no file is refused with a logged error before anything
// happens, and a scene whose build fails is logged; neither leaves IsLoading set. Focus and
// pause changes are reported to analytics. A loader that wakes while another is registered removes
// itself and does nothing.
#pragma once

#include <string>
#include <vector>

#include "core/singletons/singleton.h"
#include "core/timers/timer_info.h"
#include "core/variables/variable.h"
#include "engine/base/task.h"

namespace game {

class SceneLoader final : public core::Singleton<SceneLoader> {
 public:
  /// A scene name with its event; an empty name names no scene.
  using ScenePair = core::EventPair<std::string>;

  static void Describe(engine::TypeBuilder<SceneLoader>& type);
  SceneLoader();

  bool GetIsLoading() const { return _isLoading; }
  void LoadScene(std::string sceneName);
  void LoadScene(std::string sceneName, bool showAds);
  void ReloadScene(bool showAds);
  /// The last pair naming `sceneName`, else the first pair; null for no pairs.
  static ScenePair* GetSceneEvent(std::vector<ScenePair>& pairs, const std::string& sceneName);

  core::TimerInfo _startLoadingDelay;
  std::vector<ScenePair> _onSceneStartLoading;
  std::vector<ScenePair> _onSceneUnloaded;
  std::vector<ScenePair> _onSceneLoaded;

 private:
  void OnAwake() override;
  void OnOnDestroy() override;
  engine::Task<> LoadSequence(std::string sceneName, bool showAds);
  void OnSceneUnloaded(std::string sceneName);
  void OnSceneLoaded(std::string sceneName);
  void OnFocusChanged(bool focused);
  void OnPauseChanged(bool paused);
  static void Raise(std::vector<ScenePair>& pairs, const std::string& sceneName);

  bool _isLoading = false;
  bool _isDuplicate = false;
};

}  // namespace game
