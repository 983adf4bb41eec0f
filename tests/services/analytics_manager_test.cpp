/*
 * Checks what the analytics manager adds to events, how it folds their fields, and how the local
 * file output copes with limits and failures. A recording implementation of the mobile analytics
 * interface is installed before each test and captures the final name and fields. An event passes
 * through the manager, which shows the caller's fields to an observer and the log, may fold them
 * into one parameter, and appends its own startup time and frame rate. The last two tests leave
 * the recorder aside and look at the files on disk.
 */
#include "services/analytics/analytics_manager.h"

#include <fstream>

#include "core/events/event_controller.h"
#include "engine/storage/storage.h"
#include "services/analytics/fps_counter.h"
#include "services/sdk/mobile_analytics.h"
#include "services_fixture.h"

namespace services::test {
namespace {

struct Report {
  std::string name;
  // Empty when the event came in by name alone, which is different from a set with no entries.
  std::optional<AnalyticsFields> fields;
};

class RecordingAnalytics final : public IMobileAnalytics {
 public:
  void Activate(const MobileAnalyticsConfig&) override {}
  void ResumeSession() override {}
  void PauseSession() override {}
  void ReportEventJson(std::string_view, std::string_view) override {}
  void ReportAdRevenue(const MobileAdRevenue&) override {}
  void SendEventsBuffer() override {}
  void ReportError(std::string_view, std::string_view) override {}
  void ReportEvent(std::string_view eventName) override { reports.push_back({std::string(eventName), {}}); }
  void ReportEvent(std::string_view eventName, const AnalyticsFields& fields) override {
    reports.push_back({std::string(eventName), fields});
  }
  void SetUserProfileID(std::string_view id) override { profile = id; }
  std::vector<Report> reports;
  std::string profile;
};

class AnalyticsManagerTest : public ServicesTest {
 protected:
  // Runs before a test creates the manager. The sdk member is already built here, because members
  // are initialized before the constructor body.
  AnalyticsManagerTest() { SetMobileAnalytics(sdk); }
  // Returns the keys in the order they were stored, so the tests check order as well as presence.
  std::vector<std::string> Keys(const Report& report) {
    std::vector<std::string> keys;
    if (report.fields)
      for (const auto& [key, value] : report.fields->Entries()) keys.push_back(key);
    return keys;
  }
  std::shared_ptr<RecordingAnalytics> sdk = std::make_shared<RecordingAnalytics>();
};

TEST_F(AnalyticsManagerTest, FieldsAddedFoldedAndLogged) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  // Gives the frame rate counter something to average. These frames run at 60 per second, hence
  // the 60.0 expected below.
  Frames(3);
  analytics->SendEvent("Plain");
  analytics->SendEvent("One", AnalyticsFields{{"level_id", 3}}, true);
  analytics->SendEvent("Two", AnalyticsFields{{"b", "x"}, {"a", 1.5}}, true);
  analytics->SendEvent("TwoUnfolded", AnalyticsFields{{"b", "x"}, {"a", true}}, false);
  ASSERT_EQ(sdk->reports.size(), 4u);
  EXPECT_EQ(Keys(sdk->reports[0]), (std::vector<std::string>{"time_since_startup", "average_fps"}));
  // Folding was requested, but a single field is left under its own name.
  EXPECT_EQ(Keys(sdk->reports[1]),
            (std::vector<std::string>{"level_id", "time_since_startup", "average_fps"}));
  EXPECT_EQ(Keys(sdk->reports[2]),
            (std::vector<std::string>{"parameters", "time_since_startup", "average_fps"}));
  // Two fields become one JSON string in the order they were given, with b before a. The manager's
  // additions stay outside it.
  EXPECT_EQ(std::get<std::string>(*sdk->reports[2].fields->Find("parameters")), R"({"b":"x","a":1.5})");
  EXPECT_EQ(Keys(sdk->reports[3]), (std::vector<std::string>{"b", "a", "time_since_startup", "average_fps"}));
  EXPECT_NEAR(std::get<float>(*sdk->reports[0].fields->Find("average_fps")), 60.0f, 0.01f);
  EXPECT_TRUE(log.Contains(R"([Analytics]: SendEvent | eventName = Two | customFields = {"b":"x","a":1.5})"));
  // The log shows the caller's fields only, so the added ones must not turn up in it.
  EXPECT_FALSE(log.Contains("time_since_startup"));
}

TEST_F(AnalyticsManagerTest, AnObserverSeesEachEventWithTheCallersFieldsOnly) {
  std::vector<std::string> seen;
  AnalyticsManager::SetEventObserver([&](std::string_view name, const AnalyticsFields* fields) {
    seen.push_back(std::string(name) + (fields ? " " + fields->ToJson() : ""));
  });
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  analytics->SendEvent(core::DefaultAnalyticsEventName::Level_Start, AnalyticsFields{{"level_id", 1}});
  analytics->SendEvent("Plain");
  // Cleared before the test ends, since the observer refers to a local vector. The event after it
  // still reaches the SDK, which makes three reports but two sightings.
  AnalyticsManager::SetEventObserver(nullptr);
  analytics->SendEvent("Unseen");
  EXPECT_EQ(seen, (std::vector<std::string>{R"(Level_Start {"level_id":1})", "Plain"}));
  EXPECT_EQ(sdk->reports.size(), 3u);
}

TEST_F(AnalyticsManagerTest, WithoutAdditionsEmptyEventsGoByNameAlone) {
  // The options have to be set before activation, when the manager decides whether to start the
  // frame rate counter.
  engine::SceneObject* object = world->CreateSceneObject("Analytics", nullptr, false);
  auto* analytics = object->AddComponent<AnalyticsManager>();
  analytics->_addAverageFPSParameter = false;
  analytics->_addRealTimeSinceStartupParameter = false;
  analytics->_mergeInSingleParameterByDefault = true;
  object->SetActive(true);
  EXPECT_FALSE(FPSCounter::IsRunning());
  analytics->SendEvent(core::DefaultAnalyticsEventName::Analytics_Initialized);
  // An empty field set with nothing added ends up as a plain named event, the same as passing no
  // fields.
  analytics->SendEvent("Empty", AnalyticsFields{});
  // No third argument is given, so the default set above applies and both fields are folded.
  analytics->SendEvent("Folded", AnalyticsFields{{"a", 1}, {"b", 2}});
  ASSERT_EQ(sdk->reports.size(), 3u);
  EXPECT_EQ(sdk->reports[0].name, "Analytics_Initialized");
  EXPECT_FALSE(sdk->reports[0].fields);
  EXPECT_FALSE(sdk->reports[1].fields);
  EXPECT_EQ(Keys(sdk->reports[2]), std::vector<std::string>{"parameters"});
}

TEST_F(AnalyticsManagerTest, BusInitializeAndCustomId) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  // The manager has to exist before this message is sent, as it is the one that turns it into an
  // event.
  core::EventController::Invoke(core::DefaultEventMessage::SendAnalyticsEvent, std::string("FromBus"));
  ASSERT_EQ(sdk->reports.size(), 1u);
  EXPECT_EQ(sdk->reports[0].name, "FromBus");

  bool called = false;
  engine::Task<> done = analytics->Initialize([&] { called = true; });
  EXPECT_TRUE(done.IsDone() && called && analytics->IsInitialized());
  EXPECT_TRUE(log.Contains("[Analytics]: Initialized"));
  // A callback that throws must not break start-up: the call returns normally and its task is
  // finished.
  engine::Task<> faulted = analytics->Initialize([] { throw std::runtime_error("x"); });
  EXPECT_TRUE(faulted.IsDone());

  // An empty second part leaves the id bare, without the separator. UserID() keeps returning the
  // first part in both cases.
  analytics->SetCustomId("abc", "");
  EXPECT_EQ(sdk->profile, "abc");
  analytics->SetCustomId("abc", "x");
  EXPECT_EQ(sdk->profile, "abc | x");
  EXPECT_EQ(analytics->UserID(), "abc");
}

TEST_F(AnalyticsManagerTest, StandInWritesBoundedJsonLinesBesideTheSaves) {
  SetMobileAnalytics(nullptr);  // back to the local stand-in
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  // Frame rate is left out to keep the line predictable. No frame has run, so the startup time in
  // it is 0.
  analytics->_addAverageFPSParameter = false;
  analytics->SendEvent("Level_Start", AnalyticsFields{{"level_id", 1}, {"name", "a\"b"}});
  auto path = engine::Storage::Saves().GetPath().parent_path() / "mobile_analytics.jsonl";
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line,
            R"({"event":"Level_Start","parameters":{"level_id":1,"name":"a\"b","time_since_startup":0}})");
  JsonLinesFile small("bounded.jsonl", 100);
  // Each line has 18 characters, so fifty of them make 900, nine times the limit. The main file
  // must stay within 100 bytes, with a second file ending in .1 beside it.
  for (int i = 0; i < 50; ++i) small.Append(R"({"n":"0123456789"})");
  EXPECT_LE(std::filesystem::file_size(small.Path()), 100u);
  EXPECT_TRUE(std::filesystem::exists(small.Path().string() + ".1"));
}

TEST_F(AnalyticsManagerTest, AFailingFileIsReportedOnceUntilALineIsWrittenAgain) {
  namespace fs = std::filesystem;
  // The two obstacles fail at different points: on Linux /dev/full can be opened but refuses the
  // data, while a folder cannot be opened for writing at all.
  const struct {
    const char* why;
    void (*make)(const fs::path& file);
  } cases[] = {
      {"a full disk", [](const fs::path& file) { fs::create_symlink("/dev/full", file); }},
      {"a folder where the file goes", [](const fs::path& file) { fs::create_directory(file); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    JsonLinesFile file("failing.jsonl", 1000);
    // Nothing has been written yet, so the parent folder may not exist, and the obstacles could
    // not be created without it.
    fs::create_directories(file.Path().parent_path());
    // Clears whatever stands at the path and puts the obstacle there. For the symlink, remove_all
    // deletes the link and not its target.
    auto fail = [&] {
      fs::remove_all(file.Path());
      c.make(file.Path());
    };
    // Each case counts warnings from zero, so those of the case before must go.
    log.Clear();
    fail();
    // Sixteen failed writes may give one warning, otherwise a full disk would flood the log.
    for (int i = 0; i < 16; ++i) file.Append(R"({"n":1})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("failing.jsonl: could not write", engine::LogLevel::Warning));

    // With the obstacle gone this write succeeds. It logs nothing itself but allows the next
    // failure to be reported.
    fs::remove_all(file.Path());
    file.Append(R"({"n":2})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    fail();
    file.Append(R"({"n":3})");
    file.Append(R"({"n":4})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "it worked in between";
    // Leaves the path free for the next case, which uses the same file name.
    fs::remove_all(file.Path());
  }
}

}  // namespace
}  // namespace services::test
