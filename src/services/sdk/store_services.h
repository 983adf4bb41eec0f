// The store's in-app review and update services, as the device services use them, and their
// local stand-ins.
//
// Every store operation is an awaitable: poll IsDone() each frame (a routine waits on it). The
// stand-ins answer after `_answerDelaySeconds` of real time with the codes their settings name
// (StoreStandInSettings, from "Services/StoreStandInSettings" when present, else the defaults:
// everything succeeds, no update available).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"

namespace services {

enum class ReviewErrorCode {
  NoError = 0,
  ErrorRequestingFlow = 1,
  ErrorLaunchingFlow = 2,
  PlayStoreNotFound = 3
};

enum class AppUpdateErrorCode {
  NoError = 0,
  NoErrorPartiallyAllowed = 1,
  ErrorUnknown = 2,
  ErrorApiNotAvailable = 3,
  ErrorInvalidRequest = 4,
  ErrorUpdateUnavailable = 5,
  ErrorUpdateNotAllowed = 6,
  ErrorDownloadNotPresent = 7,
  ErrorUpdateInProgress = 8,
  ErrorInternalError = 9,
  ErrorUserCanceled = 10,
  ErrorUpdateFailed = 11,
  ErrorPlayStoreNotFound = 12,
  ErrorAppNotOwned = 13,
};

/// An operation of the store: done once, then its error code (and result) hold.
template <class Code, class Result = int>
class StoreOperation {
 public:
  virtual ~StoreOperation() = default;
  virtual bool IsDone() const = 0;
  virtual Code Error() const = 0;
  virtual bool IsSuccessful() const { return Error() == Code{}; }
  virtual Result GetResult() const = 0;
};

/// The store's answer to a review-flow request (opaque to callers).
struct ReviewFlowInfo {
  int64_t flow = 0;
};

/// The store's update information for this app.
struct AppUpdateInfo {
  bool updateAvailable = false;
  int64_t availableVersionCode = 0;
};

class IReviewManager {
 public:
  virtual ~IReviewManager() = default;
  virtual std::shared_ptr<StoreOperation<ReviewErrorCode, ReviewFlowInfo>> RequestReviewFlow() = 0;
  virtual std::shared_ptr<StoreOperation<ReviewErrorCode>> LaunchReviewFlow(const ReviewFlowInfo& info) = 0;
};

class IAppUpdateManager {
 public:
  virtual ~IAppUpdateManager() = default;
  virtual std::shared_ptr<StoreOperation<AppUpdateErrorCode, AppUpdateInfo>> GetAppUpdateInfo() = 0;
  /// Immediate update; asset-pack deletion is never allowed.
  virtual std::shared_ptr<StoreOperation<AppUpdateErrorCode>> StartImmediateUpdate(
      const AppUpdateInfo& info) = 0;
};

/// What the stand-ins answer.
class StoreStandInSettings : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<StoreStandInSettings>& type);

  double _answerDelaySeconds = 0.2;
  ReviewErrorCode _reviewRequestResult = ReviewErrorCode::NoError;
  ReviewErrorCode _reviewLaunchResult = ReviewErrorCode::NoError;
  AppUpdateErrorCode _updateInfoResult = AppUpdateErrorCode::NoError;
  bool _updateAvailable = false;
  AppUpdateErrorCode _updateStartResult = AppUpdateErrorCode::ErrorUserCanceled;
};

/// Fresh managers (a new one per request, as the store wants).
std::unique_ptr<IReviewManager> CreateReviewManager();
std::unique_ptr<IAppUpdateManager> CreateAppUpdateManager();
/// The settings the stand-ins read now (loaded once per world; tests may change them).
StoreStandInSettings& StoreStandIn();
/// Counts what the stand-ins were asked, for tools and tests.
struct StoreStandInCounts {
  int reviewRequests = 0, reviewLaunches = 0, updateQueries = 0, updateStarts = 0;
};
StoreStandInCounts& StoreStandInCalls();

}  // namespace services
