/*
 * Probes a list of sites and turns their answers into one availability flag and a change event.
 * CheckConnection does the probing and reports through a callback. CheckingRoutine calls it
 * repeatedly from OnAwake on, and CheckConnectionAsync wraps a single run for callers that can
 * wait. Replies may come after the object is gone or a newer cycle has begun, so the callbacks
 * check both where it matters.
 */
#include "services/device/internet_checker.h"

#include "engine/base/log.h"
#include "engine/device/network.h"
#include "engine/scene/scene_object.h"
#include "services/device/network_settings.h"

namespace services {

// Shared by the callbacks of one cycle's probes and freed with the last of them. The count holds
// the probes that have not failed, answered or not.
struct InternetChecker::Cycle {
  int availableServers = 0;
  std::function<void(ConnectionResult)> report;
};

void InternetChecker::Describe(engine::TypeBuilder<InternetChecker>& type) {
  type.Base<core::Singleton<InternetChecker>>()
      .Field("_checkTimeGap", &InternetChecker::_checkTimeGap)
      .Note("Seconds of game time between the start of one cycle of probes and the next.")
      .Field("_websitesToPing", &InternetChecker::_websitesToPing)
      .Note(
          "The addresses probed with an HTTP GET each cycle; one that answers means the internet is "
          "available.")
      .Property("IsInternetAvailable", &InternetChecker::IsInternetAvailable)
      .Note("Whether the last cycle's report found the internet reachable.");
}

void InternetChecker::OnAwake() {
  Singleton::OnAwake();
  StartRoutine(CheckingRoutine());
}

// The callback may run before this returns, when there is no network or no site. With two sites,
// two failures take the count from 2 to 0 and report CannotReachWebsite once; one failure and one
// success report only Working.
void InternetChecker::CheckConnection(std::function<void(ConnectionResult)> completeMethod) {
  if (engine::Network::GetReachability() == engine::Reachability::NotReachable) {
    if (completeMethod) completeMethod(ConnectionResult::NetworkCardDisabled);
    return;
  }
  if (_websitesToPing.empty()) {
    // No probe would ever report, and the checking routine would wait for this cycle for good.
    engine::Log::Error("[InternetChecker]: CheckConnection | _websitesToPing is empty | Object = {}",
                       GetSceneObject().GetPath());
    if (completeMethod) completeMethod(ConnectionResult::CannotReachWebsite);
    return;
  }
  auto cycle = std::make_shared<Cycle>();
  cycle->availableServers = static_cast<int>(_websitesToPing.size());
  cycle->report = std::move(completeMethod);
  _availableServers = cycle->availableServers;
  double timeout = NetworkServiceSettings::Current()._probeTimeoutSeconds;
  engine::Ref<InternetChecker> self(this);
  for (const std::string& site : _websitesToPing) {
    engine::Network::Get({site, timeout, 8u << 20}, [cycle, self](const engine::HttpResponse& response) {
      if (response.Succeeded() && response.error.empty()) {
        if (cycle->report) cycle->report(ConnectionResult::Working);
        // A success leaves the count alone, so it can no longer reach zero and this cycle cannot
        // report CannotReachWebsite.
        return;
      }
      if (--cycle->availableServers == 0 && cycle->report)
        cycle->report(ConnectionResult::CannotReachWebsite);
      if (InternetChecker* checker = self.Get()) checker->_availableServers = cycle->availableServers;
    });
  }
}

engine::Task<> InternetChecker::CheckConnectionAsync() {
  // Shared because a second working probe can report after this task has ended.
  auto reported = std::make_shared<bool>(false);
  engine::Ref<InternetChecker> self(this);
  CheckConnection([self, reported](ConnectionResult result) {
    if (InternetChecker* checker = self.Get())
      checker->_isInternetAvailable = result == ConnectionResult::Working;
    *reported = true;
  });
  co_await engine::WaitUntil([reported] { return *reported; });
}

engine::Routine InternetChecker::CheckingRoutine() {
  while (true) {
    // Cleared before the call, since CheckConnection may report at once and set it.
    _isCheckingCompleted = false;
    int cycle = ++_cycleNumber;
    engine::Ref<InternetChecker> self(this);
    CheckConnection([self, cycle](ConnectionResult result) {
      InternetChecker* checker = self.Get();
      // If a probe of cycle 4 answers once cycle 5 has begun, 4 differs from 5 and the answer is
      // dropped.
      if (!checker || cycle != checker->_cycleNumber) return;
      bool available = result == ConnectionResult::Working;
      // Listeners run before the flag changes, so they should rely on the result passed to them,
      // not on IsInternetAvailable. The flag starts false, so a first failed cycle raises nothing.
      if (available != checker->_isInternetAvailable) checker->OnInternetStateChanged.Invoke(result);
      checker->_isInternetAvailable = available;
      checker->_isCheckingCompleted = true;
    });
    co_yield engine::Wait::Seconds(_checkTimeGap);
    // The slower of gap and report sets the pace: with a gap of 5 seconds, a report after 2 still
    // means a restart at 5, and one after 7 means a restart at 7.
    co_yield engine::Wait::Until([this] { return _isCheckingCompleted; });
  }
}

}  // namespace services
