// LoopbackServer: a TCP server on 127.0.0.1 for tests, on a free port, each connection served
// by its own thread with the given handler. Stopping (or destruction) closes the listener, tells
// handlers to end through `stop`, and joins them all.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
 public:
  /// Serves one accepted connection; the socket is closed when it returns.
  using Handler = std::function<void(int socket, const std::atomic<bool>& stop)>;
  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  int Port() const { return _port; }
  int Accepted() const { return _accepted; }
  void Stop();

  /// Writes `text` and closes.
  static Handler Reply(std::string text);
  /// Writes `chunk` again and again until the peer goes or the server stops.
  static Handler Endless(std::string chunk);
  /// Accepts and says nothing until the server stops.
  static Handler Silent();
  /// Reads an HTTP request head, then answers with `status` and a short body.
  static Handler Http(int status);
  /// Reads an HTTP request head and then never answers.
  static Handler HttpHang();

 private:
  void Run();
  Handler _handler;
  int _listener = -1;
  int _port = 0;
  std::atomic<int> _accepted{0};
  std::atomic<bool> _stop{false};
  std::mutex _lock;
  std::vector<std::thread> _connections;
  std::thread _thread;
};

}  // namespace test
