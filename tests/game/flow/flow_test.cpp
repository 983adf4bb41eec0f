#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/events/event_controller.h"
#include "core/events/event_invoker.h"
#include "core/popups/popup_bus_components.h"
#include "core/saves/currency_helper.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/flow/flow_fixture.h"
#include "game/flow/level_finisher.h"
#include "game/flow/scene_loader.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_rules.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Stands in for the finish popup: takes what the finisher sends it.
struct FinishPopup : engine::Object {
  // Names pile up over the test, but the values are those of the latest call. Arguments that
  // aren't boxed 32-bit integers are skipped, so positions in values can differ from positions in
  // the arguments.
  void Show(std::string name, core::BusArguments args) {
    shown.push_back(name);
    values.clear();
    for (const auto& arg : args)
      if (auto* box = dynamic_cast<core::BoxedValue<int32_t>*>(arg.Get())) values.push_back(box->Value);
  }
  std::vector<std::string> shown;
  std::vector<int32_t> values;
};

struct LevelFlow : FlowTest {
  LevelFlow() {
    // The world owns the popup from here on and the fixture keeps a plain pointer. The listener is
    // added before a test loads a scene, so no request to show a popup is missed.
    popup = world.Adopt(std::make_unique<FinishPopup>(), nullptr);
    core::EventController::AddListener(core::DefaultEventMessage::ShowPopupByName,
                                       engine::Bind(popup, &FinishPopup::Show));
  }
  void Complete(const char* path) {
    engine::SceneObject* target = world.ActiveScene().Find(path);
    ASSERT_NE(target, nullptr) << path;
    target->GetComponent<core::EventInvokerBase>()->Raise();
  }
  // Looked up afresh on each call, because a reload replaces the scene and a stored pointer would
  // refer to the old rule.
  TargetCompletionLevelRule* Rule() {
    return world.ActiveScene().Find("Flow/Rules")->GetComponent<TargetCompletionLevelRule>();
  }
  FinishPopup* popup;
};

TEST_F(LevelFlow, ALevelLoadsCountsItsTargetsFinishesSavesAndTheNextOneFollows) {
  engine::Scenes::Load(world, "first");
  Frames(5);
  EXPECT_EQ(world.ActiveScene().GetName(), "game");
  // Scene_Loaded comes twice, once for the first scene and once for the game scene it leads to.
  EXPECT_THAT(EventNames(), ElementsAre("Scene_Loaded", "Scene_Loaded", "Level_Loaded", "Level_Start"));
  EXPECT_THAT(FieldsOf("Scene_Loaded"), HasSubstr("\"scene\":\"game\""));
  EXPECT_THAT(FieldsOf("Level_Loaded"), HasSubstr("\"level_id\":1"));
  EXPECT_EQ(Rule()->GetTargetsLeft(), 1);
  EXPECT_EQ(Count("OnLevelLoaded"), 1);

  // Earned before the target is completed, so the finisher can pass the 50 on to the popup.
  core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Soft, 50);
  Complete("Level0/Target");
  // Level_Finish comes ahead of the Target_Complete that caused it: the level finishes while the
  // last target is still being handled.
  EXPECT_THAT(EventNames(), ElementsAre("Scene_Loaded", "Scene_Loaded", "Level_Loaded", "Level_Start",
                                        "Level_Finish", "Target_Complete"));
  EXPECT_THAT(FieldsOf("Target_Complete"), HasSubstr("\"targets_left\":0"));
  EXPECT_EQ(Count("OnLevelFinish"), 1);
  EXPECT_TRUE(popup->shown.empty()) << "the popup waits a second";
  RunSeconds(1.1);
  EXPECT_THAT(popup->shown, ElementsAre("LevelFinishCurrencyPopup"));
  EXPECT_THAT(popup->values, ElementsAre(50, 0));

  // What leaving the finish popup does.
  analytics.clear();
  // The progress has to move on before the reload, since the reloaded scene picks its level from
  // the save.
  LevelItemHelper::LevelComplete();
  core::EventController::Invoke(core::DefaultEventMessage::ReloadScene, false);
  EXPECT_EQ(world.ActiveScene().Find("Level0")->GetName(), "Level0") << "the scene changes next frame";
  Frames(5);
  EXPECT_THAT(EventNames(), ElementsAre("Scene_Loaded", "Level_Loaded", "Level_Start"));
  EXPECT_THAT(FieldsOf("Level_Start"), HasSubstr("\"level_id\":2"));
  EXPECT_EQ(Rule()->GetTargetsLeft(), 2);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("CurrentLevelID", -1), 1);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(0), core::LevelItemStates::Completed);
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 50)
      << "a won level keeps its coins";

  Complete("Level1/Left");
  // Completing Left again must not count for the second target, so one of the two stays open. The
  // finish count of 1 is still that of the first level, as the recorded messages are never
  // cleared.
  Complete("Level1/Left");
  EXPECT_EQ(Rule()->GetTargetsLeft(), 1) << "a target counts once";
  EXPECT_EQ(Count("OnLevelFinish"), 1);
}

TEST_F(LevelFlow, ALossTakesTheEarningsBackAndReloadsTheSameLevel) {
  engine::Scenes::Load(world, "first");
  Frames(5);
  core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Soft, 30);
  // The reason travels in a message of its own, sent before the loss so that Level_Fail can
  // include it.
  core::EventController::Invoke(core::DefaultEventMessage::OnPlayerLoseReason, std::string("laser"));
  core::EventController::Invoke(core::DefaultEventMessage::OnPlayerLose);
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 0);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("LosesCount", -1), 1) << "a second loss is dropped";
  EXPECT_THAT(FieldsOf("Level_Fail"), HasSubstr("\"reason\":\"laser\""));
  analytics.clear();
  // At 0.02 s a frame this is 60 frames, enough for the delayed reload. The level id is 1 again,
  // so a loss doesn't advance the progress.
  RunSeconds(1.2);
  EXPECT_THAT(EventNames(), ElementsAre("Scene_Loaded", "Level_Loaded", "Level_Start"));
  EXPECT_THAT(FieldsOf("Level_Start"), HasSubstr("\"level_id\":1"));
}

TEST_F(LevelFlow, AfterARestartTheNextLevelAndTheCoinsAreThere) {
  // The process id keeps test runs going on at the same time out of each other's saves, and a
  // folder left by an earlier run is removed first.
  std::filesystem::path saves =
      std::filesystem::temp_directory_path() / fmt::format("flow-restart-{}", getpid());
  std::filesystem::remove_all(saves);
  engine::Storage::Open(world, saves);
  engine::Scenes::Load(world, "first");
  Frames(5);
  core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Soft, 40);
  Complete("Level0/Target");
  RunSeconds(1.1);
  LevelItemHelper::LevelComplete();
  Frames(1);
  // Written out now, because the second world reads the same folder while the first is still
  // alive.
  engine::Storage::Flush();
  {
    engine::World restarted;
    restarted.Get<engine::DataFolder>().SetRoot(world.Get<engine::DataFolder>().GetRoot());
    engine::Storage::Open(restarted, saves);
    engine::Scenes::Load(restarted, "first");
    // Frames() drives the fixture's world, so this one is stepped by hand.
    for (int i = 0; i < 5; ++i) restarted.RunFrame(kFrame);
    EXPECT_NE(restarted.ActiveScene().Find("Level1"), nullptr);
    EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 40);
    restarted.Quit();
  }
  // The second world is gone by now, so the fixture's own is made current again before its
  // teardown.
  world.MakeCurrent();
  std::filesystem::remove_all(saves);
}

}  // namespace
}  // namespace game::test
