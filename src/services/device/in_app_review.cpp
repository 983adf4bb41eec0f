#include "services/device/in_app_review.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/timing/routine_controller.h"
#include "engine/scene/world.h"

namespace services {

namespace {

struct ReviewState {
  bool isRequesting = false;
  bool isReadyForLaunch = false;
  std::shared_ptr<IReviewManager> reviewManager;
  std::optional<ReviewFlowInfo> playReviewInfo;
  std::vector<InAppReview::Callback> requestCallbacks;
};

struct UpdateState {
  std::shared_ptr<IAppUpdateManager> appUpdateManager;
  std::optional<AppUpdateInfo> appUpdateInfo;
  InAppUpdate::Callback requestCallback;
  std::function<void()> updateFailedCallback;
};

ReviewState& Review() {
  return engine::World::Current().Get<ReviewState>();
}
UpdateState& Update() {
  return engine::World::Current().Get<UpdateState>();
}

template <class Operation>
engine::Wait Done(const std::shared_ptr<Operation>& operation) {
  return engine::Wait::Until([operation] { return operation->IsDone(); });
}

engine::Routine RequestRoutine(std::shared_ptr<IReviewManager> manager) {
  auto operation = manager->RequestReviewFlow();
  co_yield Done(operation);
  ReviewState& state = Review();
  state.isRequesting = false;
  state.isReadyForLaunch = operation->Error() == ReviewErrorCode::NoError;
  if (state.isReadyForLaunch) state.playReviewInfo = operation->GetResult();
  std::vector<InAppReview::Callback> callbacks = std::move(state.requestCallbacks);
  state.requestCallbacks.clear();
  for (auto& callback : callbacks) callback(operation->Error());
}

engine::Routine LaunchRoutine(std::shared_ptr<IReviewManager> manager, ReviewFlowInfo info,
                              InAppReview::Callback callback) {
  auto operation = manager->LaunchReviewFlow(info);
  co_yield Done(operation);
  ReviewState& state = Review();
  state.playReviewInfo.reset();
  state.isReadyForLaunch = false;
  if (callback) callback(operation->Error());
}

engine::Routine QueryRoutine(std::shared_ptr<IAppUpdateManager> manager) {
  auto operation = manager->GetAppUpdateInfo();
  co_yield Done(operation);
  UpdateState& state = Update();
  if (operation->IsSuccessful()) state.appUpdateInfo = operation->GetResult();
  // A newer query replaced this one: its caller is answered by that query, once.
  if (state.appUpdateManager != manager) co_return;
  if (state.requestCallback) state.requestCallback(operation->Error());
}

engine::Routine UpdateRoutine(std::shared_ptr<IAppUpdateManager> manager, AppUpdateInfo info) {
  auto operation = manager->StartImmediateUpdate(info);
  co_yield Done(operation);
  UpdateState& state = Update();
  if (state.updateFailedCallback) state.updateFailedCallback();
}

void Start(engine::Routine routine) {
  if (auto* controller = core::RoutineController::Instance()) controller->RoutineStart(std::move(routine));
}

}  // namespace

void InAppReview::RequestReview(Callback callback) {
  ReviewState& state = Review();
  if (state.isReadyForLaunch) return;
  if (callback) state.requestCallbacks.push_back(std::move(callback));
  if (state.isRequesting) return;
  state.isRequesting = true;
  state.reviewManager = CreateReviewManager();
  Start(RequestRoutine(state.reviewManager));
}

void InAppReview::LaunchReview(Callback callback) {
  ReviewState& state = Review();
  if (state.isReadyForLaunch && state.playReviewInfo) {
    Start(LaunchRoutine(state.reviewManager, *state.playReviewInfo, std::move(callback)));
    return;
  }
  RequestReview([callback = std::move(callback)](ReviewErrorCode code) {
    if (Review().isReadyForLaunch)
      LaunchReview(callback);
    else if (callback)
      callback(code);
  });
}

bool InAppReview::IsRequesting() {
  return Review().isRequesting;
}
bool InAppReview::IsReadyForLaunch() {
  return Review().isReadyForLaunch;
}

void InAppUpdate::CheckForUpdateAvailability(Callback callback) {
  UpdateState& state = Update();
  state.appUpdateManager = CreateAppUpdateManager();
  state.requestCallback = std::move(callback);
  Start(QueryRoutine(state.appUpdateManager));
}

void InAppUpdate::StartImmediateUpdate(std::function<void()> onUpdateFailed) {
  UpdateState& state = Update();
  state.updateFailedCallback = std::move(onUpdateFailed);
  if (!state.appUpdateManager) state.appUpdateManager = CreateAppUpdateManager();
  Start(UpdateRoutine(state.appUpdateManager, state.appUpdateInfo.value_or(AppUpdateInfo{})));
}

const AppUpdateInfo* InAppUpdate::KeptUpdateInfo() {
  UpdateState& state = Update();
  return state.appUpdateInfo ? &*state.appUpdateInfo : nullptr;
}

}  // namespace services
