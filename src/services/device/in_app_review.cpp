/*
 * Runs the store's review and update flows as routines that start an SDK operation, wait until it
 * is done, and write the outcome into per-world state. A review goes from request to a kept answer
 * to a launch that uses the answer up. An update goes from a query to kept information to the
 * blocking flow. The public functions only read or change that state and start routines, so
 * results arrive later through callbacks.
 */
#include "services/device/in_app_review.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/routines/routine_controller.h"
#include "engine/scene/world.h"

namespace services {

namespace {

// Both flags false means idle. After a successful request isReadyForLaunch and _playReviewInfo are
// set together, and a finished launch clears them together.
struct ReviewState {
  bool isRequesting = false;
  bool isReadyForLaunch = false;
  std::shared_ptr<IReviewManager> _reviewManager;
  std::optional<ReviewFlowInfo> _playReviewInfo;
  std::vector<InAppReview::Callback> _requestCallbacks;
};

struct UpdateState {
  std::shared_ptr<IAppUpdateManager> _appUpdateManager;
  std::optional<AppUpdateInfo> _appUpdateInfo;
  InAppUpdate::Callback _requestCallback;
  std::function<void()> _updateFailedCallback;
};

ReviewState& Review() {
  return engine::World::Current().Get<ReviewState>();
}
UpdateState& Update() {
  return engine::World::Current().Get<UpdateState>();
}

// The condition captures the shared pointer by value, so the operation stays alive for as long as
// the wait does.
template <class Operation>
engine::Wait Done(const std::shared_ptr<Operation>& operation) {
  return engine::Wait::Until([operation] { return operation->IsDone(); });
}

// The manager is taken by value, so the coroutine frame keeps it alive across the wait, whatever
// happens to the state's own pointer.
engine::Routine RequestRoutine(std::shared_ptr<IReviewManager> manager) {
  auto operation = manager->RequestReviewFlow();
  co_yield Done(operation);
  ReviewState& state = Review();
  state.isRequesting = false;
  state.isReadyForLaunch = operation->Error() == ReviewErrorCode::NoError;
  if (state.isReadyForLaunch) state._playReviewInfo = operation->GetResult();
  // The list is moved out before it is walked, because a callback may call RequestReview and
  // append to the state's list. The flags are already updated here, since LaunchReview's callback
  // reads isReadyForLaunch.
  std::vector<InAppReview::Callback> callbacks = std::move(state._requestCallbacks);
  state._requestCallbacks.clear();
  for (auto& callback : callbacks) callback(operation->Error());
}

engine::Routine LaunchRoutine(std::shared_ptr<IReviewManager> manager, ReviewFlowInfo info,
                              InAppReview::Callback callback) {
  auto operation = manager->LaunchReviewFlow(info);
  co_yield Done(operation);
  ReviewState& state = Review();
  // The answer serves one launch. It is dropped whether or not the launch failed, so a later
  // LaunchReview requests a new one.
  state._playReviewInfo.reset();
  state.isReadyForLaunch = false;
  if (callback) callback(operation->Error());
}

engine::Routine QueryRoutine(std::shared_ptr<IAppUpdateManager> manager) {
  auto operation = manager->GetAppUpdateInfo();
  co_yield Done(operation);
  UpdateState& state = Update();
  // A failed query leaves the information of an earlier success in place.
  if (operation->IsSuccessful()) state._appUpdateInfo = operation->GetResult();
  // A newer query replaced this one: its caller is answered by that query, once.
  if (state._appUpdateManager != manager) co_return;
  if (state._requestCallback) state._requestCallback(operation->Error());
}

engine::Routine UpdateRoutine(std::shared_ptr<IAppUpdateManager> manager, AppUpdateInfo info) {
  auto operation = manager->StartImmediateUpdate(info);
  co_yield Done(operation);
  UpdateState& state = Update();
  // Coming back from the wait is itself the sign of failure, so the operation's error is not read.
  if (state._updateFailedCallback) state._updateFailedCallback();
}

void Start(engine::Routine routine) {
  if (auto* controller = core::RoutineController::Instance()) controller->RoutineStart(std::move(routine));
}

}  // namespace

// Calls made during a running request join it: three calls give one SDK operation and three
// answers. Empty callbacks are left out, so RequestRoutine can call each entry unchecked.
void InAppReview::RequestReview(Callback callback) {
  ReviewState& state = Review();
  if (state.isReadyForLaunch) return;
  if (callback) state._requestCallbacks.push_back(std::move(callback));
  if (state.isRequesting) return;
  state.isRequesting = true;
  state._reviewManager = CreateReviewManager();
  Start(RequestRoutine(state._reviewManager));
}

void InAppReview::LaunchReview(Callback callback) {
  ReviewState& state = Review();
  if (state.isReadyForLaunch && state._playReviewInfo) {
    Start(LaunchRoutine(state._reviewManager, *state._playReviewInfo, std::move(callback)));
    return;
  }
  // With no answer held, a request runs first. If it succeeds, this callback enters LaunchReview
  // again and takes the branch above; if not, the caller gets the request's error.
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
  // A new manager for each query doubles as the query's identity. If query B starts while A waits,
  // A finds another pointer in the state and ends without answering.
  state._appUpdateManager = CreateAppUpdateManager();
  state._requestCallback = std::move(callback);
  Start(QueryRoutine(state._appUpdateManager));
}

void InAppUpdate::StartImmediateUpdate(std::function<void()> onUpdateFailed) {
  UpdateState& state = Update();
  state._updateFailedCallback = std::move(onUpdateFailed);
  if (!state._appUpdateManager) state._appUpdateManager = CreateAppUpdateManager();
  Start(UpdateRoutine(state._appUpdateManager, state._appUpdateInfo.value_or(AppUpdateInfo{})));
}

// The pointer leads into the world's state, and a later successful query overwrites the
// information behind it.
const AppUpdateInfo* InAppUpdate::KeptUpdateInfo() {
  UpdateState& state = Update();
  return state._appUpdateInfo ? &*state._appUpdateInfo : nullptr;
}

}  // namespace services
