/*
 * Checks how version strings become numbers, and how the stored and the running version decide
 * which change handlers run. Start saves the old version, sets the running one and initializes a
 * VersionHandler; the recording handlers then add their name and the new number to a HandlerRuns
 * object held by the world, which the tests read back. The stored version moves on only when the
 * handling succeeds, so a failure leaves it as it was. The restart test repeats this with a new
 * world for each run over one save folder.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/storage/storage.h"
#include "general/application_info.h"
#include "general/resources.h"
#include "general/version_handler.h"
#include "general_test.h"

namespace general::testing {

// Held by the world and not in a static, so each simulated start begins with an empty list.
struct HandlerRuns {
  std::vector<std::string> names;
};

class RecordingHandler : public engine::DataAsset, public IVersionChangeHandler {
 public:
  VersionComparer comparer = VersionComparer::Always;
  bool throws = false;
  VersionComparer GetVersionComparer() const override { return comparer; }
  void Execute(const VersionChangeInfo& info) override {
    // Thrown before the name is recorded, so a failing handler leaves no entry.
    if (throws) throw std::runtime_error("migration failed");
    engine::World::Current().Get<HandlerRuns>().names.push_back(GetName() + "@" +
                                                                std::to_string(info.CurrentVersionNumber));
  }
  static void Describe(engine::TypeBuilder<RecordingHandler>& type) {
    type.Base<engine::DataAsset>().Interface<IVersionChangeHandler>();
  }
};

class VersionTest : public GeneralTest {
 protected:
  VersionTest() { engine::Register<RecordingHandler>(); }

  // One handler per comparer, in the settings the resources hand out.
  void InstallHandlers(std::vector<std::pair<std::string, VersionComparer>> handlers,
                       bool lastThrows = false) {
    auto* settings = MakeAsset<VersionHandlerSettings>();
    for (auto& [name, comparer] : handlers) {
      auto* handler = MakeAsset<RecordingHandler>();
      handler->SetName(name);
      handler->comparer = comparer;
      settings->handlers.emplace_back(handler);
    }
    // Needs at least one handler, since back() on an empty list is undefined.
    if (lastThrows) static_cast<RecordingHandler*>(settings->handlers.back().Get())->throws = true;
    Resources::SetLoader([settings](std::string_view name) -> engine::Object* {
      return name == "VersionHandlerSettings" ? settings : nullptr;
    });
  }

  // An empty stored string leaves the saved version unset, as on a first start. The stored and
  // running versions must both be in place before Initialize, which compares them and runs the
  // handlers before it returns.
  std::vector<std::string> Start(const std::string& stored, const std::string& running) {
    if (!stored.empty()) VersionHandler::SetLastVersion(stored);
    ApplicationInfo::Get().version = running;
    world.CreateSceneObject("Version")->AddComponent<VersionHandler>()->Initialize();
    return world.Get<HandlerRuns>().names;
  }

  // Each handler is named after its comparer, so the recorded names tell which comparers matched,
  // in list order.
  const std::vector<std::pair<std::string, VersionComparer>> all = {{"NotEqual", VersionComparer::NotEqual},
                                                                    {"Greater", VersionComparer::Greater},
                                                                    {"Less", VersionComparer::Less},
                                                                    {"Always", VersionComparer::Always}};
};

// The first three parts are joined as digits, the second and third padded to three: 2.10.0 gives
// 2|010|000. A fourth part is dropped, and an empty or unreadable part counts as 0. A longer part
// is not cut, so 1.2.1000 gives 1|002|1000, and numbers sort like versions only while parts stay
// below 1000.
TEST(AppVersionToIntTest, PartsArePaddedToThreeDigits) {
  struct Case {
    const char* version;
    int32_t number;
  } cases[] = {
      {"1.2.3", 1002003},     {"0.0.0", 0}, {"2.10.0", 2010000}, {"1.2.3.4", 1002003}, {"1.2.x", 1002000},
      {"1.2.1000", 10021000}, {"", 0},      {"1..3", 1000003}};
  for (const Case& c : cases) EXPECT_EQ(VersionHandler::AppVersionToInt(c.version), c.number) << c.version;
  // Too few parts throw, unlike the empty string, which gives 0. 3000.0.0 would be 3000000000,
  // above the int32_t limit of 2147483647.
  EXPECT_THROW(VersionHandler::AppVersionToInt("1.2"), std::out_of_range);
  EXPECT_THROW(VersionHandler::AppVersionToInt("3000.0.0"), std::out_of_range);
  EXPECT_THROW(VersionHandler::AppVersionToInt("1.-1.0"), std::invalid_argument);
}

TEST_F(VersionTest, TheBuildGivesTheProductAndAThreePartVersion) {
  ApplicationInfo info;
  EXPECT_EQ(info.productName, "Tumbleshot");
  // Two dots mean three parts, the least that AppVersionToInt accepts.
  EXPECT_EQ(std::count(info.version.begin(), info.version.end(), '.'), 2) << info.version;
  EXPECT_GT(VersionHandler::AppVersionToInt(info.version), 0);
  // The key contains the product name, so a renamed product would not find its stored version.
  EXPECT_EQ(VersionHandler::VersionPrefsKey(), "Tumbleshot_VERSION");
}

TEST_F(VersionTest, AnUpgradeRunsTheMatchingHandlers) {
  InstallHandlers(all);
  // 1000001 is above 1000000, so Less is the one comparer that does not match.
  EXPECT_EQ(Start("1.0.0", "1.0.1"),
            (std::vector<std::string>{"NotEqual@1000001", "Greater@1000001", "Always@1000001"}));
  EXPECT_EQ(VersionHandler::GetVersionComparisonResult(), VersionComparisonResult::Upgrade);
  // The number still describes the version before the upgrade, while LastVersion below already
  // returns the newly saved string.
  EXPECT_EQ(VersionHandler::LastVersionNumber(), 1000000);
  EXPECT_TRUE(VersionHandler::TryCompare(VersionComparer::Greater));
  EXPECT_FALSE(VersionHandler::TryCompare(static_cast<VersionComparer>(9)));
  EXPECT_EQ(VersionHandler::LastVersion(), "1.0.1");
}

TEST_F(VersionTest, ADowngradeRunsLess) {
  InstallHandlers(all);
  EXPECT_EQ(Start("1.0.1", "1.0.0"),
            (std::vector<std::string>{"NotEqual@1000000", "Less@1000000", "Always@1000000"}));
  EXPECT_EQ(VersionHandler::GetVersionComparisonResult(), VersionComparisonResult::Downgrade);
}

TEST_F(VersionTest, TheSameVersionRunsNothingAndIsStoredAgain) {
  InstallHandlers(all);
  // Even Always stays out: handlers run only after a change of version.
  EXPECT_TRUE(Start("2.0.0", "2.0.0").empty());
  EXPECT_EQ(VersionHandler::GetVersionComparisonResult(), VersionComparisonResult::Same);
  EXPECT_EQ(VersionHandler::LastVersion(), "2.0.0");
}

TEST_F(VersionTest, ANoneComparerIsReportedAndSkipped) {
  engine::LogCapture log;
  // The broken handler comes first to show that the one behind it still runs.
  InstallHandlers({{"Broken", VersionComparer::None}, {"Always", VersionComparer::Always}});
  EXPECT_EQ(Start("", "1.0.0"), std::vector<std::string>{"Always@1000000"});  // a first start is an upgrade
  EXPECT_TRUE(
      log.Contains("Game Version Processor <b>general::testing::RecordingHandler</b> has "
                   "<b>None</b> comparer!",
                   engine::LogLevel::Error));
}

TEST_F(VersionTest, AFailedHandlingKeepsTheStoredVersion) {
  InstallHandlers({{"Always", VersionComparer::Always}}, /*lastThrows=*/true);
  // The exception leaves Initialize before the new version is saved, so the next start sees the
  // same upgrade and can run the handlers again.
  EXPECT_THROW(Start("1.0.0", "1.1.0"), std::runtime_error);
  EXPECT_EQ(VersionHandler::LastVersion(), "1.0.0");
}

TEST_F(VersionTest, AMalformedVersionKeepsTheStoredVersion) {
  InstallHandlers(all);
  // "1.2" has two parts, so the conversion throws before a handler is run or the version saved.
  EXPECT_THROW(Start("1.0.0", "1.2"), std::out_of_range);
  EXPECT_EQ(VersionHandler::LastVersion(), "1.0.0");
  EXPECT_TRUE(world.Get<HandlerRuns>().names.empty());
}

TEST(VersionRestartTest, ARaisedVersionRunsItsHandlersOnceAcrossRestarts) {
  engine::RegisterEngineTypes();
  RegisterGeneralTypes();
  engine::Register<RecordingHandler>();
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("general_version_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto run = [&folder](const std::string& version) {
    engine::World world;
    engine::Storage::Open(world, folder);
    auto* settings =
        world.Adopt(std::make_unique<VersionHandlerSettings>(), &engine::TypeOf<VersionHandlerSettings>());
    auto* handler = world.Adopt(std::make_unique<RecordingHandler>(), &engine::TypeOf<RecordingHandler>());
    handler->comparer = VersionComparer::Greater;
    settings->handlers.emplace_back(handler);
    Resources::SetLoader([settings](std::string_view) -> engine::Object* { return settings; });
    // Set before the instances are created, so the handler compares this run's version.
    ApplicationInfo::Get().version = version;
    SelfInstancingComponent::CreateInstances();
    world.RunFrame(1.0 / 60);
    engine::Storage::Flush();
    // The list belongs to this run's world, so the size counts this run alone.
    return world.Get<HandlerRuns>().names.size();
  };
  // With nothing stored, the first start counts as an upgrade and Greater matches. The second and
  // fourth runs find their own version already saved.
  EXPECT_EQ(run("1.0.0"), 1u);  // first start
  EXPECT_EQ(run("1.0.0"), 0u);
  EXPECT_EQ(run("1.1.0"), 1u);
  EXPECT_EQ(run("1.1.0"), 0u);
  std::filesystem::remove_all(folder);
}

}  // namespace general::testing
