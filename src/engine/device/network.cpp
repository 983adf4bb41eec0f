/*
 * Runs each request on its own thread and hands the result back on the main thread. Start files an
 * entry under a fresh id and launches a worker, which pushes its result under that id into the
 * locked list of the shared block. Deliver, run in the Input phase, takes that list, joins the
 * worker and calls the callback. Fail pushes a ready result without a thread, so offline requests
 * end by the same path. Stop raises the abort flags, joins the workers and empties the table,
 * after which Start launches nothing.
 */
#include "engine/device/network.h"

#include "engine/device/network_private.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
NetworkState& StateOf() {
  return World::Current().Get<NetworkState>();
}
}  // namespace

NetworkState::NetworkState() {
  World& world = World::Current();
  world.AddSystem(FramePhase::Input, [this] { Deliver(); });
  world.QuitHooks().push_back([this] { Stop(); });
}

NetworkState::~NetworkState() {
  Stop();
}

void NetworkState::Stop() {
  // Raised before the first join, so that all workers wind down together and the joins do not add
  // up. Stop runs from the quit hook and again from the destructor; with no entries left the
  // second pass does nothing.
  _shared->stopping = true;
  for (auto& [id, entry] : _entries) {
    entry.state->cancelled = true;
    entry.state->done = true;
    if (entry.worker.joinable()) entry.worker.join();
  }
  _entries.clear();
  _stopped = true;
}

uint64_t NetworkState::Start(std::shared_ptr<NetworkRequest::State> state,
                             std::function<NetworkShared::Result(const AbortCheck& abort)> work,
                             std::function<void(const NetworkShared::Result&)> deliver) {
  uint64_t id = _nextId++;
  Entry& entry = _entries[id];
  entry.state = state;
  entry.deliver = std::move(deliver);
  // After Stop no thread is launched: the handle reads as done at once and Pending skips the
  // entry.
  if (_stopped) {
    state->cancelled = true;
    return id;
  }
  // The worker holds the shared block and its request state, never this object.
  entry.worker = std::thread([shared = _shared, state, work = std::move(work), id] {
    NetworkShared::Result result = work(AbortCheck{&shared->stopping, &state->cancelled});
    std::lock_guard guard(shared->lock);
    shared->finished.emplace_back(id, std::move(result));
  });
  return id;
}

void NetworkState::Fail(std::shared_ptr<NetworkRequest::State> state, NetworkShared::Result result,
                        std::function<void(const NetworkShared::Result&)> deliver) {
  uint64_t id = _nextId++;
  _entries[id] = Entry{std::move(state), std::move(deliver), {}};
  std::lock_guard guard(_shared->lock);
  _shared->finished.emplace_back(id, std::move(result));
}

void NetworkState::Deliver() {
  std::vector<std::pair<uint64_t, NetworkShared::Result>> finished;
  {
    std::lock_guard guard(_shared->lock);
    // Swapping keeps the lock short and leaves it free during the callbacks, so one that starts an
    // offline request can push through Fail without a deadlock; that result waits for the next
    // Deliver.
    finished.swap(_shared->finished);
  }
  for (auto& [id, result] : finished) {
    auto found = _entries.find(id);
    // Stop clears the entries but not the finished list, so a leftover result may find no entry.
    if (found == _entries.end()) continue;
    // Taken out of the map before the callback runs, because the callback may add entries or clear
    // them all.
    Entry entry = std::move(found->second);
    _entries.erase(found);
    if (entry.worker.joinable()) entry.worker.join();  // it has pushed its result: this is brief
    // A cancelled request still gets this far, so that its thread is joined and its entry removed;
    // only the callback is skipped.
    if (entry.state->done || entry.state->cancelled) continue;
    entry.state->done = true;
    entry.deliver(result);
  }
}

int NetworkState::Pending() const {
  int count = 0;
  for (const auto& [id, entry] : _entries)
    if (!entry.state->cancelled && !entry.state->done) ++count;
  return count;
}

void NetworkRequest::Cancel() {
  if (_state) _state->cancelled = true;
}

bool NetworkRequest::IsDone() const {
  // A default-made handle has no state and counts as done.
  return !_state || _state->done || _state->cancelled;
}

NetworkRequest Network::Get(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  NetworkState& network = StateOf();
  auto state = std::make_shared<NetworkRequest::State>();
  auto deliver = [done = std::move(done)](const NetworkShared::Result& result) {
    if (done) done(std::get<HttpResponse>(result));
  };
  if (network.offline) {
    network.Fail(state, HttpResponse{NetworkOutcome::ConnectionError, 0, {}, "offline"}, std::move(deliver));
  } else {
    network.Start(
        state,
        [request = std::move(request)](const AbortCheck& abort) -> NetworkShared::Result {
          return RunHttpGet(request, abort);
        },
        std::move(deliver));
  }
  return NetworkRequest(state);
}

NetworkRequest Network::ReadTcp(TcpReadRequest request, std::function<void(const TcpReadResult&)> done) {
  NetworkState& network = StateOf();
  auto state = std::make_shared<NetworkRequest::State>();
  auto deliver = [done = std::move(done)](const NetworkShared::Result& result) {
    if (done) done(std::get<TcpReadResult>(result));
  };
  if (network.offline) {
    network.Fail(state, TcpReadResult{NetworkOutcome::ConnectionError, {}, "offline"}, std::move(deliver));
  } else {
    network.Start(
        state,
        [request = std::move(request)](const AbortCheck& abort) -> NetworkShared::Result {
          return RunTcpRead(request, abort);
        },
        std::move(deliver));
  }
  return NetworkRequest(state);
}

void Network::SetOffline(bool offline) {
  StateOf().offline = offline;
}
bool Network::IsOffline() {
  return StateOf().offline;
}

Reachability Network::GetReachability() {
  NetworkState& network = StateOf();
  // Offline is tested first and so wins over an override.
  if (network.offline) return Reachability::NotReachable;
  if (network.reachabilityOverride) return *network.reachabilityOverride;
  // The device check does not tell carrier from local links; ReachableViaCarrier can only come
  // from an override.
  return DeviceHasNetwork() ? Reachability::ReachableViaLocalArea : Reachability::NotReachable;
}

void Network::OverrideReachability(Reachability reachability) {
  StateOf().reachabilityOverride = reachability;
}
void Network::ClearReachabilityOverride() {
  StateOf().reachabilityOverride.reset();
}
int Network::PendingCount() {
  return StateOf().Pending();
}

}  // namespace engine
