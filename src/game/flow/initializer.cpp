/*
 * Runs the game's start-up as a coroutine that waits for several services at once, up to a time
 * limit. OnStart applies the settings, may begin an update check, and then calls Initialize, which
 * launches the sequence and returns. The sequence collects its tasks in a shared Run, polls them
 * once a frame through CountCompleted, and publishes the finished share as progress. The Run's two
 * flags end the wait: one is set when the last task is counted, the other by the timer. Either way
 * the closing analytics event and `_onInitializationEnd` follow.
 */
#include "game/flow/initializer.h"

#include "core/audio/custom_sound_manager.h"
#include "core/timers/timers_controller.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_manager_base.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/canvas/localization.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "services/ads/ads_manager_base.h"
#include "services/analytics/analytics_manager.h"
#include "services/device/in_app_review.h"
#include "services/device/internet_time.h"

namespace game {

using AnalyticsEvent = core::DefaultAnalyticsEventName;

namespace {

// Events are dropped when there is no analytics manager, so callers need no check of their own.
void Send(AnalyticsEvent event, std::optional<services::AnalyticsFields> fields = {}) {
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(event, std::move(fields));
}

// A kind other than banner or interstitial is answered as rewarded. Without an ads manager the
// answer is false, so WaitForAd keeps waiting and start-up goes on only through the time limit.
bool IsAdLoaded(AnalyticsEvent kind) {
  services::AdsManagerBase* ads = services::AdsManagerBase::Instance();
  if (!ads) return false;
  if (kind == AnalyticsEvent::Ad_Request_Banner) return ads->IsBannerLoaded();
  if (kind == AnalyticsEvent::Ad_Request_Interstitial) return ads->IsInterstitialLoaded();
  return ads->IsRewardedLoaded();
}

}  // namespace

void Initializer::Describe(engine::TypeBuilder<Initializer>& type) {
  using T = Initializer;
  type.Base<engine::Component>()
      .Field("_maxInitializationTime", &T::_maxInitializationTime)
      .Note(
          "The longest start-up waits for its services before going on (5 unscaled seconds by default); "
          "services still starting then go on starting.")
      .Field("_checkUpdates", &T::_checkUpdates)
      .Note("Whether the store is asked for an update at start.")
      .Field("_disableLogsInReleaseBuild", &T::_disableLogsInReleaseBuild)
      .Note("Whether logging is switched off at start.")
      .Field("_waitUntilBannerIsLoaded", &T::_waitUntilBannerIsLoaded)
      .Note("Whether start-up also waits for a loaded banner ad (within the time limit).")
      .Field("_waitUntilInterstitialIsLoaded", &T::_waitUntilInterstitialIsLoaded)
      .Note("Whether start-up also waits for a loaded interstitial ad (within the time limit).")
      .Field("_waitUntilRewardedIsLoaded", &T::_waitUntilRewardedIsLoaded)
      .Note("Whether start-up also waits for a loaded rewarded ad (within the time limit).")
      .Field("_loadingVariable", &T::_loadingVariable)
      .Note(
          "Receives start-up progress from 0 to 1, as finished tasks over all tasks; 1 at the end either "
          "way.")
      .Field("_onInitializationEnd", &T::_onInitializationEnd)
      .Note("Raised once start-up is over, all done or timed out, after \"Game_Initialized\" is sent.")
      .Field("_editorControlType", &T::_editorControlType)
      .Note("Read from data and unused: only an editor would read it.")
      .Operation("Initialize", &T::Initialize)
      .Note(
          "Starts the services and waits for them, then sends \"Game_Initialized\" and raises "
          "`_onInitializationEnd`.")
      .Operation("CheckForUpdates", &T::CheckForUpdates)
      .Note(
          "Asks the store whether an update is available and starts it at once if so; an error is sent to "
          "analytics.");
}

// The limit ignores the time scale, so slowed or stopped game time cannot stretch the wait.
Initializer::Initializer() {
  _maxInitializationTime.Time.SetValue(5);
  _maxInitializationTime.Scheduler = core::TimersController::Scheduler::IgnoreTimeScale;
}

// Settings come first so that switching logs off also covers the messages of the sequence. The
// update check is not awaited: start-up goes on beside it.
void Initializer::OnStart() {
  ApplyStartSettings();
  if (_checkUpdates) CheckForUpdates();
  Initialize();
}

void Initializer::ApplyStartSettings() {
  if (_disableLogsInReleaseBuild) engine::Log::SetEnabled(false);
  GetWorld().Get<engine::ApplicationSettings>().targetFrameRate = 60;
  if (engine::SoundManagerBase* sound = engine::SoundManagerBase::Instance()) {
    using engine::SoundTrack;
    // Volume and mute are separate states, so both are reset; a track without a mixer group is
    // still unmuted.
    for (SoundTrack track : {SoundTrack::Master, SoundTrack::Music, SoundTrack::Sfx, SoundTrack::UI}) {
      if (engine::AudioMixerGroup* group = sound->GetSettings().GroupFor(track).Get()) group->SetVolume(1);
      sound->MuteTrack(track, false);
    }
    // The other track plays through the master group, at full volume already.
  }
  // The same key LevelFinisher counts losses under, so lose popups tied to every so many losses
  // count from this start-up, not across launches.
  engine::Storage::Saves().Set<int32_t>("LosesCount", 0);
}

void Initializer::CheckForUpdates() {
  // Both outcomes that fail send the same event; only a failed availability check adds
  // "error_code", as the start's callback receives no code.
  services::InAppUpdate::CheckForUpdateAvailability([](services::AppUpdateErrorCode code) {
    if (code == services::AppUpdateErrorCode::NoError) {
      services::InAppUpdate::StartImmediateUpdate([] { Send(AnalyticsEvent::In_App_Update_Start_Error); });
      return;
    }
    Send(AnalyticsEvent::In_App_Update_Start_Error,
         services::AnalyticsFields{{"error_code", engine::EnumToString(code)}});
  });
}

void Initializer::Initialize() {
  // Nobody awaits the task. Callers get control back at the first wait and learn of the end
  // through `_onInitializationEnd`.
  InitializeSequence().Forget();
}

void Initializer::SetLoading(float value) {
  if (core::VariableFloat* loading = _loadingVariable.Get()) loading->SetValue(value);
}

// Tests before waiting, so an ad that is already loaded costs no frame. It has no limit of its
// own; the sequence's timer bounds the wait.
engine::Task<> Initializer::WaitForAd(AnalyticsEvent kind) {
  while (!IsAdLoaded(kind)) co_await engine::NextFrame();
}

// Called once before the wait and once per frame during it. `counted` keeps a finished task from
// being added again on the next frame. With 4 tasks, the first to finish gives 1 / 4 = 0.25, and
// the fourth gives 1 and sets the flag that ends the wait.
void Initializer::CountCompleted(Run& run) {
  auto total = static_cast<int>(run.initializationTasks.size());
  for (int i = 0; i < total; ++i) {
    if (run.counted[static_cast<size_t>(i)] || !run.initializationTasks[static_cast<size_t>(i)].IsDone())
      continue;
    run.counted[static_cast<size_t>(i)] = true;
    ++run.completedTasksCount;
    SetLoading(static_cast<float>(run.completedTasksCount) / static_cast<float>(total));
    if (run.completedTasksCount >= total) run.isAllSystemsInitialized = true;
  }
}

engine::Task<> Initializer::InitializeSequence() {
  // Shared with the timer's callback, which holds its own reference to the Run it writes to.
  auto run = std::make_shared<Run>();
  SetLoading(0);
  engine::Log::Info("[Initializer]: Wait for localization initialization operation");
  engine::Localization::Get().GetLanguage();  // loads the strings when not yet loaded
  co_await engine::EndOfFrame();

  engine::Log::Info("[Initializer]: Wait for initialization tasks");
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    run->initializationTasks.push_back(
        analytics->Initialize([] { Send(AnalyticsEvent::Analytics_Initialized); }));
  if (services::AdsManagerBase* ads = services::AdsManagerBase::Instance())
    run->initializationTasks.push_back(ads->Initialize([] { Send(AnalyticsEvent::Ads_Initialized); }));
  // Added unconditionally, so there is always at least one task. With an empty list CountCompleted
  // would never set the finished flag.
  run->initializationTasks.push_back(
      services::InternetTime::InitializeTime([] { Send(AnalyticsEvent::Internet_Time_Initialized); }));
  if (_waitUntilBannerIsLoaded)
    run->initializationTasks.push_back(WaitForAd(AnalyticsEvent::Ad_Request_Banner));
  if (_waitUntilInterstitialIsLoaded)
    run->initializationTasks.push_back(WaitForAd(AnalyticsEvent::Ad_Request_Interstitial));
  if (_waitUntilRewardedIsLoaded)
    run->initializationTasks.push_back(WaitForAd(AnalyticsEvent::Ad_Request_Rewarded));
  engine::Storage::Saves().Set<int32_t>("WEBGLControlType",
                                        static_cast<int32_t>(core::ControlTypeNames::Mobile));

  // Must follow the last push_back: CountCompleted indexes this vector by task, so the two need
  // equal sizes.
  run->counted.assign(run->initializationTasks.size(), false);
  // Tasks that finished at once are counted here, so the loop is skipped when nothing is left to
  // wait for.
  CountCompleted(*run);
  core::TimerObject limit;
  // The callback only sets a flag; the loop below sees it on its next check and the sequence
  // finishes there. Without a TimersController there is no limit, and the loop runs until all
  // tasks are done.
  if (core::TimersController* timers = core::TimersController::Instance())
    limit = timers->StartTimer(_maxInitializationTime, 0, engine::Bind(this, [run] {
                                 engine::Log::Info("[Initializer]: Initialization time is over");
                                 run->initializationTimerOver = true;
                               }));
  while (!run->isAllSystemsInitialized && !run->initializationTimerOver) {
    co_await engine::NextFrame();
    CountCompleted(*run);
  }
  // Removes the timer that is still pending when the tasks win the race, so its "time is over"
  // message does not appear later.
  if (run->isAllSystemsInitialized && core::TimersController::Instance()) limit.RemoveTimer(false);

  // After a timeout the progress may have stopped short, say at 3 / 4 = 0.75, so the end value is
  // set explicitly.
  SetLoading(1);
  engine::Log::Info("[Initializer]: Initialization completed");
  // The field is false when the time limit ended the wait, which tells slow starts from complete
  // ones.
  Send(AnalyticsEvent::Game_Initialized,
       services::AnalyticsFields{{"all_systems_initialized", run->isAllSystemsInitialized}});
  _onInitializationEnd.Invoke();
}

}  // namespace game
