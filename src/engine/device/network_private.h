// The network's per-world state and the blocking transfers its workers run.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "engine/device/network.h"

namespace engine {

struct NetworkRequest::State {
  std::atomic<bool> cancelled{false};
  bool done = false;  // main thread only: delivered or cancelled
};

/// Polled by a transfer: true once its request is cancelled or the network is stopping.
struct AbortCheck {
  const std::atomic<bool>* stopping;
  const std::atomic<bool>* cancelled;
  bool Requested() const { return stopping->load() || cancelled->load(); }
};

/// What a worker and the main thread share; workers keep it alive while they run.
struct NetworkShared {
  using Result = std::variant<HttpResponse, TcpReadResult>;
  std::mutex lock;
  std::vector<std::pair<uint64_t, Result>> finished;  // guarded by `lock`
  std::atomic<bool> stopping{false};
};

/// Owned by the world's services; the main thread alone touches everything but `shared`.
class NetworkState {
 public:
  NetworkState();
  ~NetworkState();
  void Stop();  // cancels and joins every worker; results are dropped
  uint64_t Start(std::shared_ptr<NetworkRequest::State> state,
                 std::function<NetworkShared::Result(const AbortCheck& abort)> work,
                 std::function<void(const NetworkShared::Result&)> deliver);
  void Fail(std::shared_ptr<NetworkRequest::State> state, NetworkShared::Result result,
            std::function<void(const NetworkShared::Result&)> deliver);
  void Deliver();
  int Pending() const;

  bool offline = false;
  std::optional<Reachability> reachabilityOverride;

 private:
  struct Entry {
    std::shared_ptr<NetworkRequest::State> state;
    std::function<void(const NetworkShared::Result&)> deliver;
    std::thread worker;
  };
  std::shared_ptr<NetworkShared> _shared = std::make_shared<NetworkShared>();
  std::map<uint64_t, Entry> _entries;
  uint64_t _nextId = 1;
  bool _stopped = false;
};

/// Blocking transfers, run on workers. `abort` is polled often; once it holds they return soon.
HttpResponse RunHttpGet(const HttpRequest& request, const AbortCheck& abort);
TcpReadResult RunTcpRead(const TcpReadRequest& request, const AbortCheck& abort);
/// Whether any interface besides loopback is up and has an address.
bool DeviceHasNetwork();

}  // namespace engine
