/*
 * Exercises HTTP and raw TCP requests against a loopback server and checks their outcome, data and
 * timing. Each test builds a World, starts requests whose callbacks write to captured locals, and
 * then runs frames, because replies are delivered from RunFrame and not from the call that starts
 * the request. PumpUntil alternates frames with short sleeps so that the workers can make
 * progress, and its longest frame shows whether one ever blocked on the network.
 */
#include "engine/device/network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/scene/world.h"
#include "support/loopback_server.h"

namespace {

using engine::Network;
using engine::NetworkOutcome;
using test::LoopbackServer;

// Runs frames, with real pauses for the workers, until `done` holds or about five seconds pass.
// Returns the longest single frame in seconds.
template <class Done>
double PumpUntil(engine::World& world, Done done) {
  double longest = 0;
  // 500 turns with a 10 ms sleep make up the five seconds. Running out of turns is not reported,
  // so callers must check their condition again afterwards.
  for (int i = 0; i < 500 && !done(); ++i) {
    auto start = std::chrono::steady_clock::now();
    world.RunFrame(1.0 / 60);
    longest =
        std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return longest;
}

std::string Url(const LoopbackServer& server) {
  return "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
}

TEST(NetworkTest, HttpStatusesAndTimeLimit) {
  struct Case {
    LoopbackServer::Handler handler;
    NetworkOutcome outcome;
    long status;
  };
  // A 500 reply still carries its status next to ProtocolError, while a server that never answers
  // runs into the 0.5 s limit and leaves status 0.
  std::vector<Case> cases = {{LoopbackServer::Http(200), NetworkOutcome::Success, 200},
                             {LoopbackServer::Http(500), NetworkOutcome::ProtocolError, 500},
                             {LoopbackServer::HttpHang(), NetworkOutcome::ConnectionError, 0}};
  for (const Case& c : cases) {
    engine::World world;
    LoopbackServer server(c.handler);
    std::optional<engine::HttpResponse> response;
    Network::Get({Url(server), 0.5}, [&](const engine::HttpResponse& r) { response = r; });
    EXPECT_FALSE(response) << "the callback waits for a later frame";
    double longest = PumpUntil(world, [&] { return response.has_value(); });
    ASSERT_TRUE(response);
    EXPECT_EQ(response->outcome, c.outcome) << response->error;
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->error.empty(), c.outcome == NetworkOutcome::Success);
    // 0.25 s is half the request's limit, so a frame that sat out the hanging server would fail
    // here.
    EXPECT_LT(longest, 0.25) << "no frame waits for the network";
  }
}

TEST(NetworkTest, TcpRepliesAreBounded) {
  struct Case {
    LoopbackServer::Handler handler;
    NetworkOutcome outcome;
    std::string data;
  };
  std::vector<Case> cases = {{LoopbackServer::Reply("\n61000 26-12-29 03:30:00 00 0 0 0.0 UTC(NIST) *\n"),
                              NetworkOutcome::Success, "\n61000 26-12-29 03:30:00 00 0 0 0.0 UTC(NIST) *\n"},
                             {LoopbackServer::Reply(""), NetworkOutcome::Success, ""},
                             {LoopbackServer::Endless("0123456789"), NetworkOutcome::DataProcessingError, ""},
                             {LoopbackServer::Silent(), NetworkOutcome::ConnectionError, ""}};
  for (const Case& c : cases) {
    engine::World world;
    LoopbackServer server(c.handler);
    std::optional<engine::TcpReadResult> result;
    // The last value caps the reply at 256 bytes: the endless server exceeds it and yields an
    // error with no partial data, while an empty reply counts as success.
    Network::ReadTcp({"127.0.0.1", server.Port(), 0.5, 256},
                     [&](const engine::TcpReadResult& r) { result = r; });
    double longest = PumpUntil(world, [&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, c.outcome) << result->error;
    EXPECT_EQ(result->data, c.data);
    EXPECT_LT(longest, 0.25);
  }
}

TEST(NetworkTest, RefusedAndBadAddressesFail) {
  engine::World world;
  int port;
  {
    // Borrows a port from a server that is gone by the end of this block, so that the connection
    // below is refused.
    LoopbackServer closed(LoopbackServer::Silent());
    port = closed.Port();
  }
  int answered = 0;
  Network::ReadTcp({"127.0.0.1", port, 1}, [&](const engine::TcpReadResult& r) {
    EXPECT_EQ(r.outcome, NetworkOutcome::ConnectionError);
    ++answered;
  });
  Network::ReadTcp({"127.0.0.1/x@y", 13, 1}, [&](const engine::TcpReadResult& r) {
    EXPECT_FALSE(r.Succeeded());
    ++answered;
  });
  // A file URL must fail like an unreachable host and deliver none of the file's content.
  Network::Get({"file:///etc/passwd"}, [&](const engine::HttpResponse& r) {
    EXPECT_EQ(r.outcome, NetworkOutcome::ConnectionError);
    EXPECT_TRUE(r.body.empty());
    ++answered;
  });
  PumpUntil(world, [&] { return answered == 3; });
  EXPECT_EQ(answered, 3);
}

TEST(NetworkTest, OfflineFailsAtOnceAndOpensNothing) {
  engine::World world;
  LoopbackServer server(LoopbackServer::Http(200));
  Network::SetOffline(true);
  EXPECT_EQ(Network::GetReachability(), engine::Reachability::NotReachable);
  int failed = 0;
  Network::Get({Url(server)}, [&](const engine::HttpResponse& r) {
    failed += r.outcome == NetworkOutcome::ConnectionError;
  });
  Network::ReadTcp({"127.0.0.1", server.Port()},
                   [&](const engine::TcpReadResult& r) { failed += !r.Succeeded(); });
  // Even a failure known at once waits for the next frame, so callers never see their callback run
  // inside Get or ReadTcp.
  EXPECT_EQ(failed, 0);
  world.RunFrame(1.0 / 60);
  EXPECT_EQ(failed, 2);
  // Gives a stray connection time to reach the server before its count is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server.Accepted(), 0);
}

TEST(NetworkTest, CancelledRequestNeverCallsBack) {
  engine::World world;
  LoopbackServer server(LoopbackServer::HttpHang());
  bool called = false;
  // The handle is kept to cancel with; tests that drop it still get their replies.
  engine::NetworkRequest request =
      Network::Get({Url(server), 5}, [&](const engine::HttpResponse&) { called = true; });
  EXPECT_EQ(Network::PendingCount(), 1);
  request.Cancel();
  EXPECT_EQ(Network::PendingCount(), 0);
  for (int i = 0; i < 10; ++i) world.RunFrame(1.0 / 60);
  EXPECT_FALSE(called);
}

TEST(NetworkTest, EndingTheWorldDuringRequestsIsQuick) {
  LoopbackServer hang(LoopbackServer::HttpHang());
  LoopbackServer silent(LoopbackServer::Silent());
  auto start = std::chrono::steady_clock::now();
  bool called = false;
  {
    // The inner scope puts the World's destructor inside the measured time. With 30 s limits on
    // both requests, staying under 3 s proves that shutdown does not wait for them.
    engine::World world;
    Network::Get({Url(hang), 30}, [&](const engine::HttpResponse&) { called = true; });
    Network::ReadTcp({"127.0.0.1", silent.Port(), 30}, [&](const engine::TcpReadResult&) { called = true; });
    // About 100 ms of frames lets both requests get under way before the world ends.
    for (int i = 0; i < 5; ++i) {
      world.RunFrame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    world.Quit();
  }
  EXPECT_FALSE(called);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
}

}  // namespace
