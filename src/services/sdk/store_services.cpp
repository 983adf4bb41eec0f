#include "services/sdk/store_services.h"

#include "engine/assets/resources.h"
#include "engine/scene/world.h"

namespace services {

namespace {

template <class Code, class Result = int>
class TimedOperation final : public StoreOperation<Code, Result> {
 public:
  // The end time is fixed here: with a delay of 0.2, an operation made at 10.0 is done from 10.2
  // on.
  TimedOperation(Code code, Result result)
      : _code(code), _result(result), _doneAt(Now() + StoreStandIn()._answerDelaySeconds) {}
  // Done is purely a matter of time. Error and GetResult give their final values even earlier, so
  // a caller has to poll this first.
  bool IsDone() const override { return Now() >= _doneAt; }
  Code Error() const override { return _code; }
  Result GetResult() const override { return _result; }

 private:
  // Unscaled time keeps the answer coming while the game is paused or slowed by its time scale.
  static double Now() { return engine::World::Current().Time().unscaledTime; }
  Code _code;
  Result _result;
  double _doneAt;
};

class LocalReviewManager final : public IReviewManager {
 public:
  std::shared_ptr<StoreOperation<ReviewErrorCode, ReviewFlowInfo>> RequestReviewFlow() override {
    StoreStandInCounts& counts = StoreStandInCalls();
    ++counts.reviewRequests;
    // The running count doubles as the flow number, so a world's first request gets flow 1 and its
    // second flow 2, unless the counts are reset.
    return std::make_shared<TimedOperation<ReviewErrorCode, ReviewFlowInfo>>(
        StoreStandIn()._reviewRequestResult, ReviewFlowInfo{counts.reviewRequests});
  }
  std::shared_ptr<StoreOperation<ReviewErrorCode>> LaunchReviewFlow(const ReviewFlowInfo&) override {
    ++StoreStandInCalls().reviewLaunches;
    return std::make_shared<TimedOperation<ReviewErrorCode>>(StoreStandIn()._reviewLaunchResult, 0);
  }
};

class LocalAppUpdateManager final : public IAppUpdateManager {
 public:
  std::shared_ptr<StoreOperation<AppUpdateErrorCode, AppUpdateInfo>> GetAppUpdateInfo() override {
    ++StoreStandInCalls().updateQueries;
    const StoreStandInSettings& settings = StoreStandIn();
    // Filled from `_updateAvailable` alone, whatever the result code, so an operation that reports
    // an error still carries this information.
    AppUpdateInfo info{settings._updateAvailable, settings._updateAvailable ? 2 : 1};
    return std::make_shared<TimedOperation<AppUpdateErrorCode, AppUpdateInfo>>(settings._updateInfoResult,
                                                                               info);
  }
  std::shared_ptr<StoreOperation<AppUpdateErrorCode>> StartImmediateUpdate(const AppUpdateInfo&) override {
    ++StoreStandInCalls().updateStarts;
    return std::make_shared<TimedOperation<AppUpdateErrorCode>>(StoreStandIn()._updateStartResult, 0);
  }
};

// `loaded` refers to an asset held elsewhere, while `fallback` owns default settings made here.
struct StoreStandInState {
  engine::Ref<StoreStandInSettings> loaded;
  std::unique_ptr<StoreStandInSettings> fallback;
  StoreStandInCounts counts;
};

}  // namespace

void StoreStandInSettings::Describe(engine::TypeBuilder<StoreStandInSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("_answerDelaySeconds", &StoreStandInSettings::_answerDelaySeconds)
      .Note("How long the store stand-ins take to answer, in seconds.")
      .Field("_reviewRequestResult", &StoreStandInSettings::_reviewRequestResult)
      .Note("What the stand-in answers to a review request.")
      .Field("_reviewLaunchResult", &StoreStandInSettings::_reviewLaunchResult)
      .Note("What the stand-in answers to launching the review.")
      .Field("_updateInfoResult", &StoreStandInSettings::_updateInfoResult)
      .Note("What the stand-in answers to a request for update information.")
      .Field("_updateAvailable", &StoreStandInSettings::_updateAvailable)
      .Note("Whether the stand-in reports an update available.")
      .Field("_updateStartResult", &StoreStandInSettings::_updateStartResult)
      .Note("What the stand-in answers to starting an update; by default the user cancels.");
}

std::unique_ptr<IReviewManager> CreateReviewManager() {
  return std::make_unique<LocalReviewManager>();
}
std::unique_ptr<IAppUpdateManager> CreateAppUpdateManager() {
  return std::make_unique<LocalAppUpdateManager>();
}

StoreStandInSettings& StoreStandIn() {
  engine::World& world = engine::World::Current();
  auto& state = world.Get<StoreStandInState>();
  // The reference is checked on each call, so an asset that has gone away leads to another load
  // below instead of a stale pointer.
  if (StoreStandInSettings* live = state.loaded.Get()) return *live;
  // Once the defaults exist the asset is not looked for again, so a missing asset costs one lookup
  // and changes made to the defaults last.
  if (!state.fallback) {
    if (auto* asset = engine::Resources::Load<StoreStandInSettings>(world, "Services/StoreStandInSettings")) {
      state.loaded = asset;
      return *asset;
    }
    state.fallback = std::make_unique<StoreStandInSettings>();
  }
  return *state.fallback;
}

// The returned reference is the world's own record, so callers can reset the counts as well as
// read them.
StoreStandInCounts& StoreStandInCalls() {
  return engine::World::Current().Get<StoreStandInState>().counts;
}

}  // namespace services
