/*
 * Tests the internet checker against loopback servers that answer, fail or hang, so the results
 * don't depend on a real network. Some tests call CheckConnection or CheckConnectionAsync on an
 * inactive object and see one cycle alone. Others activate the object through MakeChecker, which
 * starts the repeating routine, and watch the change event. Probes finish outside the frame loop,
 * so the tests pump frames until no request is pending before they compare reports.
 */
#include "services/device/internet_checker.h"

#include "engine/base/log.h"
#include "engine/device/network.h"
#include "engine/scene/scene_object.h"
#include "services/device/network_settings.h"
#include "services_fixture.h"
#include "support/loopback_server.h"

namespace services::test {
namespace {

using ::test::LoopbackServer;
using Result = InternetChecker::ConnectionResult;

// The port is picked when the server is constructed, so the server must exist before its URL is
// built.
std::string Url(const LoopbackServer& server) {
  return "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
}

// Holds the short probe limit and the list of raised changes that the routine tests compare.
class InternetCheckerTest : public ServicesTest {
 protected:
  InternetCheckerTest() {
    engine::Network::OverrideReachability(engine::Reachability::ReachableViaLocalArea);
    // A hanging probe ends after 0.3 s, which keeps the tests with silent servers short.
    NetworkServiceSettings::Current()._probeTimeoutSeconds = 0.3;
  }
  // A checker over the two servers, made before it awakes so that it never probes elsewhere.
  InternetChecker* MakeChecker(const LoopbackServer& first, const LoopbackServer& second) {
    engine::SceneObject* object = world->CreateSceneObject("InternetChecker", nullptr, false);
    InternetChecker* checker = object->AddComponent<InternetChecker>();
    checker->_websitesToPing = {Url(first), Url(second)};
    // The listener is added before activation so that the first change is recorded as well.
    checker->OnInternetStateChanged.AddListener(engine::Unowned([this](Result r) { changes.push_back(r); }));
    object->SetActive(true);
    return checker;
  }
  std::vector<Result> changes;
};

// Successes are reported per probe, but failures just once and only if no probe worked: 200 and
// 200 give two Working, 500 and 200 give one Working, and two failures give a single
// CannotReachWebsite.
TEST_F(InternetCheckerTest, OneCycleReportsPerProbe) {
  struct Case {
    const char* name;
    LoopbackServer::Handler first, second;
    std::vector<Result> reports;
  };
  std::vector<Case> cases = {
      {"both work", LoopbackServer::Http(200), LoopbackServer::Http(200), {Result::Working, Result::Working}},
      {"one answers 500", LoopbackServer::Http(500), LoopbackServer::Http(200), {Result::Working}},
      {"both fail", LoopbackServer::Http(500), LoopbackServer::HttpHang(), {Result::CannotReachWebsite}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer first(c.first), second(c.second);
    // The object stays inactive, so the explicit CheckConnection below is the sole source of
    // probes.
    engine::SceneObject* object = world->CreateSceneObject("probe", nullptr, false);
    auto* checker = object->AddComponent<InternetChecker>();
    checker->_websitesToPing = {Url(first), Url(second)};
    std::vector<Result> reports;
    checker->CheckConnection([&](Result r) { reports.push_back(r); });
    // With a network present the reports arrive in later frames, not inside the call.
    EXPECT_TRUE(reports.empty());
    // The callback writes to the local `reports`, so the requests are drained before it goes out
    // of scope.
    PumpUntil([&] { return engine::Network::PendingCount() == 0; });
    // Probes may finish in either order, so the reports are sorted before the comparison.
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, c.reports);
  }
}

// A second cycle started while the first one's probes are still out counts only its own failures.
TEST_F(InternetCheckerTest, OverlappingCyclesEachReportTheirOwnFailure) {
  // Both servers hang so that the first cycle is still waiting when the second starts two frames
  // later.
  LoopbackServer first(LoopbackServer::HttpHang()), second(LoopbackServer::HttpHang());
  engine::SceneObject* object = world->CreateSceneObject("probe", nullptr, false);
  auto* checker = object->AddComponent<InternetChecker>();
  checker->_websitesToPing = {Url(first), Url(second)};
  std::vector<Result> earlier, later;
  checker->CheckConnection([&](Result r) { earlier.push_back(r); });
  Frames(2);
  checker->CheckConnection([&](Result r) { later.push_back(r); });
  PumpUntil([&] { return engine::Network::PendingCount() == 0; });
  // Four probes fail, two in each cycle, and each callback must still get exactly one report. A
  // failure count shared by the cycles would mix them up.
  EXPECT_EQ(earlier, std::vector<Result>{Result::CannotReachWebsite});
  EXPECT_EQ(later, std::vector<Result>{Result::CannotReachWebsite});
}

TEST_F(InternetCheckerTest, RoutineRaisesOnlyOnChange) {
  LoopbackServer first(LoopbackServer::Http(200)), second(LoopbackServer::Http(200));
  InternetChecker* checker = MakeChecker(first, second);
  // The flag is false until a probe has answered.
  EXPECT_FALSE(checker->IsInternetAvailable());
  ASSERT_TRUE(PumpUntil([&] { return checker->IsInternetAvailable(); }));
  Frames(400);  // several cycles, five seconds of game time apart
  // Lets late probes report first, so that an extra change would be in the list by the time it is
  // compared.
  PumpUntil([&] { return engine::Network::PendingCount() == 0; });
  EXPECT_EQ(changes, std::vector<Result>{Result::Working});
  // At least two connections show that a later cycle ran, so the single change above is not merely
  // the result of a single cycle.
  EXPECT_GE(first.Accepted(), 2);
}

TEST_F(InternetCheckerTest, HangingProbesEndWithinTheirLimit) {
  LoopbackServer first(LoopbackServer::HttpHang()), second(LoopbackServer::HttpHang());
  InternetChecker* checker = MakeChecker(first, second);
  auto start = std::chrono::steady_clock::now();
  // Unavailable stays unavailable: no change is raised, but the cycle must report so the next starts.
  Frames(310);  // a little over five seconds of game time
  // A second connection to the same server proves that the first cycle ended, since its probes got
  // no answer and could end just by their time limit.
  ASSERT_TRUE(PumpUntil([&] { return first.Accepted() >= 2; }));
  // This bound is on real time, which the number of frames run does not measure.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0);
  EXPECT_FALSE(checker->IsInternetAvailable());
  EXPECT_TRUE(changes.empty());
}

TEST_F(InternetCheckerTest, NoNetworkReportsCardDisabledWithoutRequests) {
  // Set before the checker is activated, so that its first cycle already finds no network.
  engine::Network::SetOffline(true);
  LoopbackServer first(LoopbackServer::Http(200)), second(LoopbackServer::Http(200));
  InternetChecker* checker = MakeChecker(first, second);
  std::vector<Result> reports;
  checker->CheckConnection([&](Result r) { reports.push_back(r); });
  // This report comes within the call, with no frame run in between.
  EXPECT_EQ(reports, std::vector<Result>{Result::NetworkCardDisabled});
  Frames(400);
  EXPECT_FALSE(checker->IsInternetAvailable());
  EXPECT_TRUE(changes.empty());
  // The servers would have answered 200, so a count of 0 proves that neither the explicit check
  // nor the routine sent a request.
  EXPECT_EQ(first.Accepted() + second.Accepted(), 0);
}

// A checker set up with no probe pages reports at once with an error, so its routine goes on.
TEST_F(InternetCheckerTest, AnEmptyProbeListIsAnErrorAndReportsUnreachable) {
  engine::SceneObject* object = world->CreateSceneObject("probe", nullptr, false);
  auto* checker = object->AddComponent<InternetChecker>();
  checker->_websitesToPing.clear();
  // Hides the fixture's `log` within this test, so the check below reads a capture that begins
  // here.
  engine::LogCapture log;
  std::vector<Result> reports;
  checker->CheckConnection([&](Result r) { reports.push_back(r); });
  EXPECT_EQ(reports, std::vector<Result>{Result::CannotReachWebsite});
  EXPECT_TRUE(log.Contains("_websitesToPing is empty", engine::LogLevel::Error));
  // The awaited form has to finish as well, or a routine waiting for it would stop for good.
  engine::Task<> task = checker->CheckConnectionAsync();
  EXPECT_TRUE(PumpUntil([&] { return task.IsDone(); }));
  EXPECT_FALSE(checker->IsInternetAvailable());
}

TEST_F(InternetCheckerTest, AwaitedCheckSetsTheFlag) {
  // One working page is enough to set the flag, even though the first in the list fails.
  LoopbackServer first(LoopbackServer::Http(500)), second(LoopbackServer::Http(200));
  engine::SceneObject* object = world->CreateSceneObject("probe", nullptr, false);
  auto* checker = object->AddComponent<InternetChecker>();
  checker->_websitesToPing = {Url(first), Url(second)};
  engine::Task<> task = checker->CheckConnectionAsync();
  ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
  EXPECT_TRUE(checker->IsInternetAvailable());
}

}  // namespace
}  // namespace services::test
