/*
 * Runs scene changes as one guarded sequence and passes the engine's scene, focus and pause events
 * on to listeners and analytics. Bus messages and direct calls meet in the two-argument LoadScene,
 * which checks the scene's file, sets `_isLoading` and starts LoadSequence without waiting for it.
 * The flag then stays set until the engine reports a loaded scene or the load throws. The three
 * pair lists share one lookup by scene name. A loader subscribes only after it has taken the
 * singleton's place, and a duplicate skips the unsubscribing as well.
 */
#include "game/flow/scene_loader.h"

#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "services/ads/ads_manager_base.h"
#include "services/analytics/analytics_manager.h"

namespace game {

using Message = core::DefaultEventMessage;
using AnalyticsEvent = core::DefaultAnalyticsEventName;

namespace {

// Without an analytics manager the event is dropped, so callers need no check of their own.
void SendAnalytics(AnalyticsEvent event, std::optional<services::AnalyticsFields> fields = {}) {
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(event, std::move(fields));
}

}  // namespace

void SceneLoader::Describe(engine::TypeBuilder<SceneLoader>& type) {
  type.Base<core::Singleton<SceneLoader>>()
      .Field("_startLoadingDelay", &SceneLoader::_startLoadingDelay)
      .Note(
          "How long a load waits after its start event, before \"OnGameplayStop\" (0 unscaled seconds by "
          "default); the scene never changes sooner than the next frame.")
      .Field("_onSceneStartLoading", &SceneLoader::_onSceneStartLoading)
      .Note(
          "Events raised when a load starts, one per scene name: the last pair naming the scene, else the "
          "first pair.")
      .Field("_onSceneUnloaded", &SceneLoader::_onSceneUnloaded)
      .Note("Events raised when a scene is unloaded, picked by scene name like the start events.")
      .Field("_onSceneLoaded", &SceneLoader::_onSceneLoaded)
      .Note("Events raised when a scene has loaded, picked by scene name like the start events.")
      .Property("IsLoading", &SceneLoader::GetIsLoading)
      .Note("Whether a load runs; further requests are dropped meanwhile.")
      .Operation("LoadScene", static_cast<void (SceneLoader::*)(std::string)>(&SceneLoader::LoadScene))
      .Note(
          "Loads the named scene without an ad; a scene with no file logs an error and nothing happens, and "
          "a request while loading is dropped.")
      .Operation("ReloadScene", &SceneLoader::ReloadScene)
      .Note("Loads the active scene again, after an interstitial ad when true; dropped while loading.");
}

// By default there is no delay, and the timer ignores the time scale, so a load asked for while
// the game is slowed or frozen still goes ahead.
SceneLoader::SceneLoader() {
  _startLoadingDelay.Time.SetValue(0);
  _startLoadingDelay.Scheduler = core::TimersController::Scheduler::IgnoreTimeScale;
}

void SceneLoader::OnAwake() {
  // Reloading the first scene brings a second loader; the kept one goes on alone.
  SceneLoader* current = Instance();
  if (current && current != this) {
    // Tells OnOnDestroy to do nothing: this loader has neither registered nor subscribed, and the
    // registration belongs to the kept one.
    _isDuplicate = true;
    GetWorld().Destroy(this);
    return;
  }
  Singleton::OnAwake();
  // The cast picks the one-argument LoadScene, since this message carries only a text; a load
  // asked for this way shows no interstitial.
  core::EventController::AddListener<std::string>(
      Message::LoadScene,
      engine::Bind(this, static_cast<void (SceneLoader::*)(std::string)>(&SceneLoader::LoadScene)));
  core::EventController::AddListener<bool>(Message::ReloadScene,
                                           engine::Bind(this, &SceneLoader::ReloadScene));
  auto& application = GetWorld().Get<engine::Application>();
  application.OnSceneUnloaded.AddListener(engine::Bind(this, &SceneLoader::OnSceneUnloaded));
  application.OnSceneLoaded.AddListener(engine::Bind(this, &SceneLoader::OnSceneLoaded));
  application.OnFocus.AddListener(engine::Bind(this, &SceneLoader::OnFocusChanged));
  application.OnPause.AddListener(engine::Bind(this, &SceneLoader::OnPauseChanged));
}

void SceneLoader::OnOnDestroy() {
  if (_isDuplicate) return;
  Singleton::OnOnDestroy();
  // Each removal binds the same object and method as its AddListener in OnAwake, so a listener
  // added there needs its counterpart here.
  core::EventController::RemoveListener<std::string>(
      Message::LoadScene,
      engine::Bind(this, static_cast<void (SceneLoader::*)(std::string)>(&SceneLoader::LoadScene)));
  core::EventController::RemoveListener<bool>(Message::ReloadScene,
                                              engine::Bind(this, &SceneLoader::ReloadScene));
  auto& application = GetWorld().Get<engine::Application>();
  application.OnSceneUnloaded.RemoveListener(engine::Bind(this, &SceneLoader::OnSceneUnloaded));
  application.OnSceneLoaded.RemoveListener(engine::Bind(this, &SceneLoader::OnSceneLoaded));
  application.OnFocus.RemoveListener(engine::Bind(this, &SceneLoader::OnFocusChanged));
  application.OnPause.RemoveListener(engine::Bind(this, &SceneLoader::OnPauseChanged));
}

void SceneLoader::LoadScene(std::string sceneName) {
  LoadScene(std::move(sceneName), false);
}

void SceneLoader::LoadScene(std::string sceneName, bool showAds) {
  if (_isLoading) return;
  if (!GetWorld().Get<engine::DataFolder>().Exists(engine::Scenes::DataPath(sceneName))) {
    engine::Log::Error("[SceneLoader]: LoadScene | No such scene | Scene name = {}", sceneName);
    return;
  }
  // Set before the start event, so a listener that asks for another load from inside it is dropped
  // instead of starting a second sequence.
  _isLoading = true;
  Raise(_onSceneStartLoading, sceneName);
  // The name is moved only after Raise has read it. The coroutine takes it by value, so it stays
  // valid after this call has returned.
  LoadSequence(std::move(sceneName), showAds).Forget();
}

void SceneLoader::ReloadScene(bool showAds) {
  if (_isLoading) return;
  // A reload is a load of the active scene's name, with the same file check, start event and
  // sequence.
  LoadScene(GetWorld().ActiveScene().GetName(), showAds);
}

engine::Task<> SceneLoader::LoadSequence(std::string sceneName, bool showAds) {
  // Shows later whether the wait passed a frame. Asked in frame 120 with a delay of 0, the count
  // is still 120 after the timer and the load goes on in frame 121; a delay that already spanned
  // frames adds no further wait.
  int64_t askedIn = GetWorld().Time().frameCount;
  if (core::TimersController* timers = core::TimersController::Instance())
    co_await timers->StartTimerAsync(_startLoadingDelay, 0);
  // A delay of 0 ends inside its start call; the scene still changes no sooner than the next
  // frame, never inside the sender's message.
  if (GetWorld().Time().frameCount == askedIn) co_await engine::NextFrame();
  // Sent after the delay but before the ad, so listeners hear of the stop before an interstitial
  // appears.
  core::EventController::Invoke(Message::OnGameplayStop);
  if (showAds)
    if (services::AdsManagerBase* ads = services::AdsManagerBase::Instance())
      co_await ads->ShowInterstitialAsync("Interstitial_Scene_Load", false);
  try {
    engine::Scenes::Load(GetWorld(), sceneName);
  } catch (const std::exception& failure) {
    // Otherwise only OnSceneLoaded clears the flag; after a failure without that event, every
    // later request would be dropped.
    _isLoading = false;
    engine::Log::Error("[SceneLoader]: LoadScene | The scene failed to load | Scene name = {} | {}",
                       sceneName, failure.what());
  }
}

SceneLoader::ScenePair* SceneLoader::GetSceneEvent(std::vector<ScenePair>& pairs,
                                                   const std::string& sceneName) {
  if (pairs.empty()) return nullptr;
  // With pairs named "A", "B" and "B", the scene "B" gets the third pair, while "C" falls back to
  // the first, so the first pair doubles as the default. The pointer leads into the caller's
  // vector and holds only until that vector changes.
  ScenePair* result = &pairs.front();
  // Pairs name their scenes, so a scene that is not loaded yet is found as well.
  for (ScenePair& pair : pairs)
    if (!pair.GetValue().empty() && pair.GetValue() == sceneName) result = &pair;
  return result;
}

void SceneLoader::Raise(std::vector<ScenePair>& pairs, const std::string& sceneName) {
  if (ScenePair* pair = GetSceneEvent(pairs, sceneName)) pair->GetEvent().Invoke();
}

void SceneLoader::OnSceneUnloaded(std::string sceneName) {
  Raise(_onSceneUnloaded, sceneName);
}

void SceneLoader::OnSceneLoaded(std::string sceneName) {
  // Cleared before the event, so a listener can start the next load from it.
  _isLoading = false;
  Raise(_onSceneLoaded, sceneName);
  SendAnalytics(AnalyticsEvent::Scene_Loaded, services::AnalyticsFields{{"scene", sceneName}});
}

void SceneLoader::OnFocusChanged(bool focused) {
  SendAnalytics(focused ? AnalyticsEvent::Application_HasFocus : AnalyticsEvent::Application_HasNotFocus);
}

void SceneLoader::OnPauseChanged(bool paused) {
  SendAnalytics(paused ? AnalyticsEvent::Application_Pause : AnalyticsEvent::Application_Resume);
}

}  // namespace game
