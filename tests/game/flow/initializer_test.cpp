/*
 * Takes an Initializer through a complete startup with the network offline and checks what reaches
 * the loading variable, the saves, the analytics and the end event. The fixture wires the
 * component while its object is inactive, so each test can still change settings; activating the
 * object starts the run and RunSeconds moves the clock. The tests cover a normal start, a wait
 * that only the time limit ends, and the update check with and without an error.
 */
#include "game/flow/initializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/device/network.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/flow/flow_fixture.h"
#include "services/ads/ads_manager_base.h"
#include "services/sdk/store_services.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Startup : FlowTest {
  Startup() {
    engine::Network::SetOffline(true);
    // A count of 4 in the saves makes the reset visible: the first test reads 0 afterwards, and
    // its default of -1 would show up if the key were missing.
    engine::Storage::Saves().Set<int32_t>("LosesCount", 4);
    loading = world.Adopt(std::make_unique<core::VariableFloat>(), engine::FindTypeOf<core::VariableFloat>());
    loading->OnChange().AddListener(
        engine::Bind(loading, [this](float value) { progress.push_back(value); }));
    object = world.CreateSceneObject("Initializer", nullptr, false);
    initializer = object->AddComponent<Initializer>();
    initializer->_loadingVariable = loading;
    initializer->_onInitializationEnd.AddListener(engine::Bind(loading, [this] { ++ended; }));
  }
  core::VariableFloat* loading;
  engine::SceneObject* object;
  Initializer* initializer;
  std::vector<float> progress;
  int ended = 0;
};

TEST_F(Startup, ReadyServicesReportProgressInThirdsAndEndOnce) {
  engine::LogCapture log;
  object->SetActive(true);
  RunSeconds(1);
  // Three steps give 0, 1/3, 2/3 and 1, and the end of the run reports 1 once more, hence five
  // values.
  EXPECT_THAT(progress, ElementsAre(0.0f, 1 / 3.0f, 2 / 3.0f, 1.0f, 1.0f));
  EXPECT_THAT(FieldsOf("Game_Initialized"), HasSubstr("\"all_systems_initialized\":true"));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("LosesCount", -1), 0);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("WEBGLControlType", -1), 1);
  // Runs on to about 7 s, past the limit that the next test sees expire before 5.5 s, so a
  // finished startup must not trip it.
  RunSeconds(6);
  EXPECT_FALSE(log.Contains("Initialization time is over"));
}

// An ad manager whose rewarded ad never loads.
struct NoRewardedAds final : services::AdsManagerBase {
  bool IsRewardedLoaded() override { return false; }
};

TEST_F(Startup, AWaitThatNeverEndsIsCutByTheTimeLimitEvenWithGameTimeStopped) {
  auto* ads = world.CreateSceneObject("Ads")->AddComponent<NoRewardedAds>();
  static_cast<core::Singleton<services::AdsManagerBase>*>(ads)->Initialize();
  initializer->_waitUntilRewardedIsLoaded = true;
  // Game time stands still at scale 0, so the limit can only expire if it is counted in unscaled
  // time.
  world.Time().timeScale = 0;
  engine::LogCapture log;
  object->SetActive(true);
  RunSeconds(1);
  // The rewarded ad wait is a fourth step, so each step counts a quarter and progress stays at
  // 3/4.
  EXPECT_THAT(progress, ElementsAre(0.0f, 0.25f, 0.5f, 0.75f));
  EXPECT_EQ(ended, 0);
  RunSeconds(4.5);
  EXPECT_TRUE(log.Contains("[Initializer]: Initialization time is over"));
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_THAT(FieldsOf("Game_Initialized"), HasSubstr("\"all_systems_initialized\":false"));
  EXPECT_EQ(ended, 1);
}

TEST_F(Startup, TheUpdateCheckReportsAnErrorByNameOrStartsTheUpdate) {
  initializer->_checkUpdates = true;
  services::StoreStandIn()._updateInfoResult = services::AppUpdateErrorCode::ErrorApiNotAvailable;
  object->SetActive(true);
  RunSeconds(1);
  // Position 1 is directly after the opening brace: the error code is the first field, written as
  // a name instead of a number.
  EXPECT_EQ(FieldsOf("In_App_Update_Start_Error").find("\"error_code\":\"ErrorApiNotAvailable\""), 1u);
  EXPECT_EQ(services::StoreStandInCalls().updateStarts, 0);

  services::StoreStandIn()._updateInfoResult = services::AppUpdateErrorCode::NoError;
  services::StoreStandIn()._updateAvailable = true;
  analytics.clear();
  initializer->CheckForUpdates();
  RunSeconds(1);
  EXPECT_EQ(services::StoreStandInCalls().updateStarts, 1);
  EXPECT_EQ(FieldsOf("In_App_Update_Start_Error"), "{}") << "the update flow came back to the game";
}

}  // namespace
}  // namespace game::test
