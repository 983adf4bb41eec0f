// InternetChecker: whether the internet can be reached, renewed in cycles.
//
// A persistent singleton. Its routine starts a cycle of probes (HTTP GETs of `_websitesToPing`,
// each within the settings' probe time limit), waits `_checkTimeGap` seconds of game time, then
// waits for that cycle's report, and starts again. A device without any network reports
// NetworkCardDisabled at once. Each cycle keeps its own count, so a late answer of an older
// cycle changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/singleton.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/base/task.h"

namespace services {

class InternetChecker final : public core::Singleton<InternetChecker> {
 public:
  enum class ConnectionResult { Working = 0, NetworkCardDisabled = 1, CannotReachWebsite = 2 };

  static void Describe(engine::TypeBuilder<InternetChecker>& type);

  bool IsInternetAvailable() const { return _isInternetAvailable; }
  /// Raised when a report changes the availability.
  engine::Event<ConnectionResult> OnInternetStateChanged;

  /// Starts one cycle; `completeMethod` gets its reports (Working once per working probe).
  void CheckConnection(std::function<void(ConnectionResult)> completeMethod);
  /// A cycle of its own that sets IsInternetAvailable; ends once it has reported.
  engine::Task<> CheckConnectionAsync();

  float _checkTimeGap = 5;
  std::vector<std::string> _websitesToPing = {"https://www.google.com", "http://www.bing.com"};

 protected:
  void OnAwake() override;

 private:
  struct Cycle;
  engine::Routine CheckingRoutine();

  bool _isInternetAvailable = false;
  int _availableServers = 0;
  bool _isCheckingCompleted = false;
  int _cycleNumber = 0;
};

}  // namespace services
