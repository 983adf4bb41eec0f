// Network: HTTP GETs and short TCP reads that never hold up a frame, and the device's
// reachability.
//
// Each request runs on a worker thread of its own; its result is handed back on the main thread
// in the Input phase of a later frame, never inside the call that started it. State is per world
// (NetworkState): destroying the world, or quitting, cancels what is in flight, joins the
// workers and drops their results undelivered. Offline (`--offline`, SetOffline) fails every
// request at once (still on a later frame) without opening anything, and reports the device
// unreachable. HTTPS certificates and host names are always verified.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// How a request ended.
enum class NetworkOutcome {
  Success,              // the transfer completed (for HTTP: a status below 400)
  ConnectionError,      // no connection, refused, timed out, offline, bad address
  ProtocolError,        // an HTTP error status (400 or above)
  DataProcessingError,  // the reply was larger than the request allows
  Cancelled,            // Cancel() or the world went away (never delivered)
};

struct HttpRequest {
  std::string url;                // http:// or https:// only
  double timeoutSeconds = 10;     // the whole transfer; <= 0 means 10
  size_t maxBodyBytes = 1 << 20;  // a longer body ends in DataProcessingError
};

struct HttpResponse {
  NetworkOutcome outcome = NetworkOutcome::ConnectionError;
  long status = 0;  // HTTP status, 0 when none arrived
  std::string body;
  std::string error;  // empty exactly when outcome is Success
  bool Succeeded() const { return outcome == NetworkOutcome::Success; }
};

/// Connects, sends nothing, and reads until the peer closes the connection.
struct TcpReadRequest {
  std::string host;
  int port = 0;
  double timeoutSeconds = 10;  // connect and read together; <= 0 means 10
  size_t maxBytes = 256;       // a longer reply ends in DataProcessingError
};

struct TcpReadResult {
  NetworkOutcome outcome = NetworkOutcome::ConnectionError;
  std::string data;
  std::string error;  // empty exactly when outcome is Success
  bool Succeeded() const { return outcome == NetworkOutcome::Success; }
};

enum class Reachability { NotReachable = 0, ReachableViaCarrier = 1, ReachableViaLocalArea = 2 };

/// A request in flight. Dropping the handle does not cancel; Cancel() does, and its callback is
/// then never called.
class NetworkRequest {
 public:
  struct State;
  NetworkRequest() = default;
  explicit NetworkRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
  void Cancel();
  bool IsDone() const;

 private:
  std::shared_ptr<State> _state;
};

class Network {
 public:
  Network() = delete;
  /// Called on the main thread once, in a later frame's Input phase, unless cancelled.
  static NetworkRequest Get(HttpRequest request, std::function<void(const HttpResponse&)> done);
  static NetworkRequest ReadTcp(TcpReadRequest request, std::function<void(const TcpReadResult&)> done);

  /// Per world. Offline requests fail with ConnectionError "offline".
  static void SetOffline(bool offline);
  static bool IsOffline();
  /// NotReachable when offline or when no network interface but loopback is up.
  static Reachability GetReachability();
  /// Replaces the device's answer for this world (tools, tests); cleared by Clear...().
  static void OverrideReachability(Reachability reachability);
  static void ClearReachabilityOverride();
  /// Requests started and not yet delivered or cancelled.
  static int PendingCount();
};

}  // namespace engine
