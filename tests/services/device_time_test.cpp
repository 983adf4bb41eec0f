/*
 * Checks that the internet clock starts from a time server's text reply and keeps the device time
 * if the reply is unusable or the network is offline. A loopback server plays the time server; the
 * settings are pointed at it and frames are pumped until the fetch task ends. The clock reads as a
 * start time plus the world's unscaled time, so expected values add that elapsed time. A failed
 * fetch still runs the callback.
 */
#include <optional>

#include "engine/device/network.h"
#include "services/device/internet_time.h"
#include "services/device/network_settings.h"
#include "services_fixture.h"
#include "support/loopback_server.h"

namespace services::test {
namespace {

using ::test::LoopbackServer;
using namespace std::chrono;

class InternetTimeTest : public ServicesTest {
 protected:
  // Fetches from a loopback server that answers with `handler`; returns whether the callback ran.
  bool FetchFrom(LoopbackServer::Handler handler) {
    // The server lives until this function returns, which covers the whole wait for the task
    // below.
    LoopbackServer server(std::move(handler));
    NetworkServiceSettings& settings = NetworkServiceSettings::Current();
    settings._timeServerHost = "127.0.0.1";
    settings._timeServerPort = server.Port();
    // A short timeout keeps the case of a silent server from stalling the test.
    settings._timeServerTimeoutSeconds = 0.5;
    bool called = false;
    engine::Task<> task = InternetTime::InitializeTime([&] { called = true; });
    EXPECT_FALSE(called) << "the fetch finishes on a later frame";
    EXPECT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(log.Contains("[InternetTime]: Initialized"));
    return called;
  }
  // Lies years away from the 2026 replies, so a result shows at once which source the clock used.
  const InternetTime::TimePoint kDevice = sys_days(2030y / 1 / 1);
};

TEST_F(InternetTimeTest, GoodReplySetsTheClock) {
  InternetTime::SetStartTime(kDevice);
  EXPECT_TRUE(FetchFrom(LoopbackServer::Reply("\n61038 26-01-12 10:20:30 00 0 0  50.0 UTC(NIST) * \n")));
  auto expected = sys_days(2026y / 1 / 12) + 10h + 20min + 30s;
  // Converted to clock ticks so that the comparison below can be exact.
  auto elapsed = duration_cast<system_clock::duration>(duration<double>(world->Time().unscaledTime));
  EXPECT_EQ(InternetTime::UtcNow(), expected + elapsed);
  EXPECT_FALSE(log.Contains("Exception"));
}

// Each reply breaks a different rule: too short, wrong separators, a 30 February that has the
// right shape but is no real day, more than 256 bytes, or no answer at all. In each case the clock
// must go on from the device time.
TEST_F(InternetTimeTest, BadRepliesKeepTheDeviceClockAndStillCallBack) {
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
    const char* logged;
  };
  std::vector<Case> cases = {
      {"short", LoopbackServer::Reply("\n61038 26-01-12 10:20"), "24 are needed"},
      {"garbled", LoopbackServer::Reply("\n61038 26/01/12 10:20:30 00 0 0 UTC\n"), "not in the form"},
      {"impossible date", LoopbackServer::Reply("\n61038 26-02-30 10:20:30 00 0 0 UTC\n"), "not in the form"},
      {"endless", LoopbackServer::Endless("\n61038 26-01-12 10:20:30"), "longer than 256 bytes"},
      {"silent", LoopbackServer::Silent(), "[InternetTime]: Exception = "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, a message from an earlier case could satisfy the checks of this one.
    log.Clear();
    InternetTime::SetStartTime(kDevice);
    EXPECT_TRUE(FetchFrom(c.handler));
    EXPECT_TRUE(log.Contains(c.logged));
    auto elapsed = duration_cast<system_clock::duration>(duration<double>(world->Time().unscaledTime));
    EXPECT_EQ(InternetTime::UtcNow(), kDevice + elapsed);
  }
}

// The server offers a good reply on a valid port, so zero accepted connections shows that the
// offline check comes before any attempt to connect.
TEST_F(InternetTimeTest, OfflineFailsWithoutConnecting) {
  engine::Network::SetOffline(true);
  LoopbackServer server(LoopbackServer::Reply("\n61038 26-01-12 10:20:30 00 0 0 UTC\n"));
  NetworkServiceSettings::Current()._timeServerHost = "127.0.0.1";
  NetworkServiceSettings::Current()._timeServerPort = server.Port();
  bool called = false;
  engine::Task<> task = InternetTime::InitializeTime([&] { called = true; });
  Frames(2);
  EXPECT_TRUE(task.IsDone());
  EXPECT_TRUE(called);
  EXPECT_EQ(server.Accepted(), 0);
}

// Two-digit years are split between centuries: 99 becomes 1999, while 26 is read as 2026 in the
// test above. Month 13 and hour 24 give no value instead of rolling over.
TEST_F(InternetTimeTest, ParsingAndUnixSeconds) {
  EXPECT_EQ(InternetTime::ParseDaytimeReply("\n61038 99-12-31 23:59:59 xx"),
            sys_days(1999y / 12 / 31) + 23h + 59min + 59s);
  EXPECT_EQ(InternetTime::ParseDaytimeReply("\n61038 26-13-01 00:00:00 xx"), std::nullopt);
  EXPECT_EQ(InternetTime::ParseDaytimeReply("\n61038 26-01-01 24:00:00 xx"), std::nullopt);
  // Subtracting the elapsed time places the current moment exactly 900 ms after the epoch. The
  // result must be 0, so partial seconds are cut off, not rounded up.
  InternetTime::SetStartTime(
      InternetTime::UnixEpoch + milliseconds(900) -
      duration_cast<system_clock::duration>(duration<double>(world->Time().unscaledTime)));
  EXPECT_EQ(InternetTime::UnixSecondsNow(), 0);
}

// An exception from the callback must be kept in the task and thrown again to whoever awaits it,
// not escape into the frame loop.
TEST_F(InternetTimeTest, ThrowingCallbackFaultsTheTask) {
  engine::Network::SetOffline(true);
  engine::Task<> task = InternetTime::InitializeTime([] { throw std::runtime_error("boom"); });
  Frames(2);
  ASSERT_TRUE(task.IsDone());
  // A plain test body cannot await, so this coroutine does so and turns the outcome into a bool.
  // It uses its captures by reference, so the lambda is kept in a named variable that outlives the
  // coroutine.
  auto awaitIt = [&]() -> engine::Task<bool> {
    try {
      co_await std::move(task);
    } catch (const std::runtime_error&) {
      co_return true;
    }
    co_return false;
  };
  engine::Task<bool> check = awaitIt();
  // The awaited task has already finished, so the wrapper runs to its end within the call and
  // needs no frame.
  ASSERT_TRUE(check.IsDone());
  EXPECT_TRUE(check.Result());
}

}  // namespace
}  // namespace services::test
