// InAppReview: the store's in-app rating dialog (the store review SDK behind IReviewManager).
//
// Request first, keep the answer, then launch it. Waits run as untracked routines of
// core::RoutineController. State is per world. Every LaunchReview callback is called exactly
// once; a RequestReview callback given while an answer is already held is never called.
#pragma once

#include <functional>

#include "services/sdk/store_services.h"

namespace services {

class InAppReview {
 public:
  using Callback = std::function<void(ReviewErrorCode)>;
  InAppReview() = delete;

  static void RequestReview(Callback callback);
  static void LaunchReview(Callback callback);
  static bool IsRequesting();
  static bool IsReadyForLaunch();
};

/// InAppUpdate: asks the store for an update and starts the immediate (blocking) update flow.
/// Only the last caller of CheckForUpdateAvailability is answered.
class InAppUpdate {
 public:
  using Callback = std::function<void(AppUpdateErrorCode)>;
  InAppUpdate() = delete;

  static void CheckForUpdateAvailability(Callback callback);
  /// Uses the manager and information of the last successful query; `onUpdateFailed` runs when
  /// the flow comes back to the app (a successful update restarts the app instead).
  static void StartImmediateUpdate(std::function<void()> onUpdateFailed);
  /// The information kept from the last successful query, if any.
  static const AppUpdateInfo* KeptUpdateInfo();
};

}  // namespace services
