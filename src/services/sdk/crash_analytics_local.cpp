#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/scene/world.h"
#include "services/sdk/crash_analytics.h"
#include "services/sdk/json_lines_file.h"

namespace services {

namespace {

class LocalCrashAnalytics final : public ICrashAnalyticsSdk {
 public:
  LocalCrashAnalytics() : _file("crash_analytics.jsonl", 1 << 20) {}
  // The flag is raised before joining, so waiting workers leave at their next poll instead of
  // sitting out the delay. A `done` already running is waited for. If that `done` itself dropped
  // the last reference, this runs on the worker's own thread, which cannot join itself; detaching
  // works because the worker uses no member after `done` returns.
  ~LocalCrashAnalytics() override {
    _stopping = true;
    std::lock_guard guard(_lock);
    for (std::thread& worker : _workers) {
      // The last reference may be dropped by a check's own completion.
      if (worker.get_id() == std::this_thread::get_id())
        worker.detach();
      else if (worker.joinable())
        worker.join();
    }
  }
  void CheckAndFixDependencies(std::function<void(int)> done) override {
    const CrashAnalyticsStandInSettings& settings = CrashAnalyticsStandIn();
    int status = settings._dependencyStatus;
    auto delay = std::chrono::duration<double>(settings._checkSeconds);
    // Guards _workers, as checks may be started from several threads.
    std::lock_guard guard(_lock);
    _workers.emplace_back([this, status, delay, done = std::move(done)] {
      auto end = std::chrono::steady_clock::now() + delay;
      // Sleeping in steps of 5 ms bounds how long the destructor waits for a check.
      while (!_stopping && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // A check cut short by the destructor drops its `done` without calling it.
      if (!_stopping) done(status);
    });
  }
  void ReportUncaughtExceptionsAsFatal() override { _file.Append(R"({"uncaught_exceptions":"fatal"})"); }
  void SetAnalyticsCollectionEnabled(bool enabled) override {
    _file.Append(std::string(R"({"analytics_collection":)") + (enabled ? "true" : "false") + "}");
  }
  void LogEvent(std::string_view name) override { _file.Append("{\"event\":" + JsonQuote(name) + "}"); }
  void LogEvent(std::string_view name, const AnalyticsFields& parameters) override {
    _file.Append("{\"event\":" + JsonQuote(name) + ",\"parameters\":" + parameters.ToJson() + "}");
  }

 private:
  JsonLinesFile _file;
  std::atomic<bool> _stopping{false};
  std::mutex _lock;
  std::vector<std::thread> _workers;
};

struct CrashAnalyticsSlot {
  std::shared_ptr<ICrashAnalyticsSdk> sdk;
  engine::Ref<CrashAnalyticsStandInSettings> loaded;
  std::unique_ptr<CrashAnalyticsStandInSettings> fallback;
};

}  // namespace

void CrashAnalyticsStandInSettings::Describe(engine::TypeBuilder<CrashAnalyticsStandInSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("_dependencyStatus", &CrashAnalyticsStandInSettings::_dependencyStatus)
      .Note("The status the stand-in's dependency check answers; 0 is available.")
      .Field("_checkSeconds", &CrashAnalyticsStandInSettings::_checkSeconds)
      .Note("How long the stand-in's dependency check takes, in seconds.");
}

std::shared_ptr<ICrashAnalyticsSdk> CrashAnalytics() {
  auto& slot = engine::World::Current().Get<CrashAnalyticsSlot>();
  if (!slot.sdk) slot.sdk = std::make_shared<LocalCrashAnalytics>();
  return slot.sdk;
}

void SetCrashAnalytics(std::shared_ptr<ICrashAnalyticsSdk> sdk) {
  engine::World::Current().Get<CrashAnalyticsSlot>().sdk = std::move(sdk);
}

CrashAnalyticsStandInSettings& CrashAnalyticsStandIn() {
  engine::World& world = engine::World::Current();
  auto& slot = world.Get<CrashAnalyticsSlot>();
  // A loaded asset is used while it lives and looked up again once it is gone. After the fallback
  // has been made no further load is tried, so changes made to the fallback's fields stay in
  // effect.
  if (CrashAnalyticsStandInSettings* live = slot.loaded.Get()) return *live;
  if (!slot.fallback) {
    if (auto* asset = engine::Resources::Load<CrashAnalyticsStandInSettings>(
            world, "Services/CrashAnalyticsStandInSettings")) {
      slot.loaded = asset;
      return *asset;
    }
    slot.fallback = std::make_unique<CrashAnalyticsStandInSettings>();
  }
  return *slot.fallback;
}

}  // namespace services
