/*
 * Accepts loopback connections on one thread and runs the handler for each on a thread of its own.
 * Waits are cut into short steps that look at the stop flag, so Stop can join the threads soon
 * after setting it. The factory functions build handlers from the socket helpers at the top.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace test {

namespace {
// send may take just part of the text, so the loop goes on from `sent`. MSG_NOSIGNAL turns a
// closed peer into an error instead of a signal that would end the test program.
void WriteAll(int socket, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

void WaitForStop(const std::atomic<bool>& stop) {
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Collects input until the blank line that ends the head, searching the whole text because that
// mark can be split between two reads. Returns false if the peer closes, reading fails or the
// server stops.
bool ReadHead(int socket, const std::atomic<bool>& stop) {
  std::string head;
  char buffer[512];
  while (!stop && head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    pollfd wait{socket, POLLIN, 0};
    if (poll(&wait, 1, 20) <= 0) continue;
    ssize_t n = recv(socket, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    head.append(buffer, static_cast<size_t>(n));
  }
  return !stop;
}
}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : _handler(std::move(handler)) {
  _listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in `address` is still 0, so bind picks a free one and getsockname reads it back.
  socklen_t length = sizeof address;
  if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(_listener, 16) != 0 ||
      getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the loopback server could not listen");
  _port = ntohs(address.sin_port);
  // Started last, when the listener and port are ready.
  _thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
  Stop();
}

void LoopbackServer::Stop() {
  // The exchange lets the first call do the work, so the destructor may follow an explicit Stop.
  if (_stop.exchange(true)) return;
  // Once the accepting thread has ended, `_connections` can't grow, so the loop below needs no
  // lock.
  _thread.join();
  for (std::thread& connection : _connections) connection.join();
  close(_listener);
}

void LoopbackServer::Run() {
  while (!_stop) {
    pollfd wait{_listener, POLLIN, 0};
    if (poll(&wait, 1, 20) <= 0) continue;
    int connection = accept(_listener, nullptr, nullptr);
    if (connection < 0) continue;
    ++_accepted;
    std::lock_guard guard(_lock);
    _connections.emplace_back([this, connection] {
      _handler(connection, _stop);
      close(connection);
    });
  }
}

LoopbackServer::Handler LoopbackServer::Reply(std::string text) {
  // Answers without reading what the peer sent.
  return [text](int socket, const std::atomic<bool>&) { WriteAll(socket, text); };
}

LoopbackServer::Handler LoopbackServer::Endless(std::string chunk) {
  return [chunk](int socket, const std::atomic<bool>& stop) {
    while (!stop && send(socket, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
    }
  };
}

LoopbackServer::Handler LoopbackServer::Silent() {
  return [](int, const std::atomic<bool>& stop) { WaitForStop(stop); };
}

LoopbackServer::Handler LoopbackServer::Http(int status) {
  return [status](int socket, const std::atomic<bool>& stop) {
    // The request is read first, since closing a socket with unread input can reset the connection
    // and lose the reply.
    if (!ReadHead(socket, stop)) return;
    std::string body = status < 400 ? "ok" : "failed";
    WriteAll(socket, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  };
}

LoopbackServer::Handler LoopbackServer::HttpHang() {
  return [](int socket, const std::atomic<bool>& stop) {
    // The connection stays open without an answer, so the client has to end the wait itself.
    if (ReadHead(socket, stop)) WaitForStop(stop);
  };
}

}  // namespace test
