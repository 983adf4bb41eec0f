/*
 * Drives a rule that counts completed targets, and the manager that starts it, by sending the
 * level messages a running game would send. The fixture puts both on one inactive object, so each
 * test sets the fields first and then activates it. Results are read from the messages and the
 * event fields that were recorded. The last test loads the game scene and checks how the loader
 * treats a test level.
 */
#include "game/levels/level_rules.h"

#include <gtest/gtest.h>

#include "core/events/event_controller.h"
#include "engine/assets/scenes.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/flow/flow_fixture.h"
#include "game/levels/level_loader.h"

namespace game::test {
namespace {

using Message = core::DefaultEventMessage;

struct Rules : FlowTest {
  Rules() {
    object = world.CreateSceneObject("Rules", nullptr, false);
    rule = object->AddComponent<TargetCompletionLevelRule>();
    manager = object->AddComponent<LevelRulesManager>();
    // The manager runs only the rules in this list, so the rule has to be entered even though it
    // sits on the same object.
    manager->_levelRules = {rule};
  }
  engine::SceneObject* object;
  TargetCompletionLevelRule* rule;
  LevelRulesManager* manager;
};

TEST_F(Rules, FixedModeFinishesAfterItsCountAndIgnoresTargetsAndExtraCompletions) {
  rule->_fixedTargetsCount = true;
  rule->_targetsCount = 5;
  object->SetActive(true);
  // This message makes the manager start its rules, and gameplay starts with it.
  core::EventController::Invoke(Message::OnLevelLoaded);
  EXPECT_EQ(Count("OnGameplayStart"), 1);
  core::EventController::Invoke(Message::OnGameObjectTargetCompleted, object);
  EXPECT_EQ(rule->GetTargetsLeft(), 5) << "objects do not count in fixed mode";
  // Six completions for five targets. The sixth must neither take the count to -1 nor finish the
  // level a second time.
  for (int i = 0; i < 6; ++i) core::EventController::Invoke(Message::OnTargetCompleted);
  EXPECT_EQ(rule->GetTargetsLeft(), 0);
  EXPECT_EQ(Count("OnLevelFinish"), 1);
  EXPECT_NE(FieldsOf("Target_Complete").find("\"targets_left\":0"), std::string::npos);
  // These completions came without an object, so the recorded event has no target to identify.
  EXPECT_EQ(FieldsOf("Target_Complete").find("target_id"), std::string::npos);
}

TEST_F(Rules, ATagWithoutObjectsNeverFinishesAndTheTargetsPopupClosesWithTheScene) {
  // A new tag that no object carries, so the rule finds zero targets. Zero left from the start
  // must not be taken for a finished level.
  auto* tag = world.Adopt(std::make_unique<core::Tag>(), engine::FindTypeOf<core::Tag>());
  auto* popup = world.Adopt(std::make_unique<core::PopupInfo>(), engine::FindTypeOf<core::PopupInfo>());
  rule->_targetsTag = tag;
  rule->_showTargetsPopup = true;
  rule->_closeOnTargetsCompleted = true;
  rule->_targetPopupInfo = popup;
  // The rules start with the component, so no level message is needed, only a frame.
  manager->_initializeType = LevelRulesManager::InitializeTypes::OnComponentStart;
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(Count("ShowPopupByInfoWithParams"), 1);
  core::EventController::Invoke(Message::OnTargetCompleted);
  EXPECT_EQ(Count("OnLevelFinish"), 0);
  // The targets were never completed, so it is the removal of the rule that has to close the
  // popup.
  world.Destroy(object);
  Frames(1);
  EXPECT_EQ(Count("ClosePopupByInfo"), 1);
}

TEST_F(Rules, InDebugModeTheLoaderPlaysItsTestLevelWithoutMakingItCurrent) {
  engine::Scenes::Load(world, "game");
  // Switched off before the first frame, so the loader reads the test level only after it is set.
  world.ActiveScene().Find("Flow")->SetActive(false);
  auto* loader = world.ActiveScene().Find("Flow")->GetComponent<LevelLoader>();
  loader->_testLevelID = 1;
  world.ActiveScene().Find("Flow")->SetActive(true);
  Frames(2);
  EXPECT_NE(world.ActiveScene().Find("Level1"), nullptr);
  EXPECT_EQ(loader->GetCurrentLevelID(), 1);
  // The loader reports level 1 while the save holds 0. The default of -1 shows that 0 was really
  // stored.
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("CurrentLevelID", -1), 0);
  EXPECT_NE(FieldsOf("Level_Loaded").find("\"level_id\":1"), std::string::npos);
}

}  // namespace
}  // namespace game::test
