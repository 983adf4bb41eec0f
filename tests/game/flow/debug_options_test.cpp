/*
 * Drives the game's debug options through the engine console by name and text value, then checks
 * what they did to the saves, the message bus and the loaded scene. Most tests start from a
 * fixture that loads the first scene, runs it for five frames and sets up the console with an
 * entry code. The last two cover neighbouring parts of the flow: an object kept across scene
 * loads, and the setter for the fixed time step.
 */
#include "game/flow/debug_options.h"

#include <gtest/gtest.h>

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/assets/scenes.h"
#include "engine/console/debug_console.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/flow/fixed_time_step_setter.h"
#include "game/flow/flow_fixture.h"
#include "game/flow/persistent_scene_object.h"
#include "game/levels/level_item_helper.h"

namespace game::test {
namespace {

using core::LevelItemStates;

struct Options : FlowTest {
  Options() {
    engine::Scenes::Load(world, "first");
    Frames(5);
    invoker = world.CreateSceneObject("Console")->AddComponent<DebugConsoleInvoker>();
    // Set before InitializeDebugger, so that the console is locked with this code from the start.
    invoker->_entryCode = "4321";
    invoker->InitializeDebugger();
  }
  engine::DebugConsole& Console() { return engine::DebugConsole::Get(); }
  // The option is dereferenced unchecked, so the name must be one the console lists.
  std::string Read(const char* name) { return engine::DebugConsole::ValueText(*Console().FindOption(name)); }
  // Leaving out the value passes no value at all, which is not the same as an empty text; actions
  // such as NextLevel are called this way. A failed assertion returns from this helper, not from
  // the test.
  void Apply(const char* name, const char* value = nullptr) {
    std::string error;
    ASSERT_TRUE(Console().Apply(name, value ? std::optional<std::string_view>(value) : std::nullopt, &error))
        << name << ": " << error;
  }
  DebugConsoleInvoker* invoker;
};

using AnyConsole = FlowTest;

// Runs on the plain flow fixture, with no scene loaded and no invoker, so the options must be
// registered by the console's own start.
TEST_F(AnyConsole, ListsTheGameOptionsHoweverItStarts) {
  engine::DebugConsole::Get().Initialize();
  EXPECT_NE(engine::DebugConsole::Get().FindOption("Levels/LevelFinish"), nullptr);
  EXPECT_NE(DebugOptions::Current(), nullptr);
}

TEST_F(Options, TheConsoleListsTheOptionsBehindItsEntryCode) {
  ASSERT_NE(DebugOptions::Current(), nullptr);
  EXPECT_TRUE(Console().IsLocked());
  EXPECT_FALSE(Console().Unlock("0000"));
  EXPECT_TRUE(Console().Unlock("4321"));
  EXPECT_NE(Console().FindOption("Levels/CurrentLevelID"), nullptr);
  EXPECT_NE(Console().FindOption("Debug/EnemyHealth"), nullptr);
}

TEST_F(Options, LevelOptionsMoveTheProgressionAndReload) {
  EXPECT_EQ(Read("ClosedLevels"), "2") << "a fresh save, counted up to the list's length";
  // What is written is a level's index, but what is read back is a count: opening index 1 makes
  // the option read 2.
  Apply("OpenedLevels", "1");
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(1), LevelItemStates::Opened);
  EXPECT_EQ(Read("OpenedLevels"), "2");

  // The console counts levels from 1 and the save from 0, so 5 is stored as 4. The levels before
  // it become completed, and level 4 itself stays closed.
  Apply("CurrentLevelID", "5");
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(0), LevelItemStates::Completed);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(3), LevelItemStates::Completed);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(4), LevelItemStates::Closed);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("CurrentLevelID", -1), 4);
  // Emptied so that the first name seen below comes from the reload and not from the fixture's own
  // loading.
  analytics.clear();
  Frames(5);
  EXPECT_EQ(EventNames().front(), "Scene_Loaded") << "the scene reloads";

  // Level 4 is past the end of a finished two-level list, so play starts again at level 0.
  Apply("NextLevel");
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("CurrentLevelID", -1), 1);
  Apply("RemoveAllSaves");
  EXPECT_FALSE(engine::Storage::Saves().HasKey("Level__0"));
}

TEST_F(Options, CurrencyAndTunablesGoToTheBus) {
  std::vector<float> forces;
  core::EventController::AddListener(
      "TargetBounceForce",
      engine::Delegate<float>(engine::Bind(invoker, [&forces](float value) { forces.push_back(value); })));
  // The text is parsed to a float that must reach both places: the bus, exactly once, and the
  // field of the current options.
  Apply("TargetBounceForce", "2.5");
  EXPECT_EQ(forces, std::vector<float>{2.5f});
  EXPECT_EQ(DebugOptions::Current()->targetBounceForce, 2.5f);
  Apply("SoftCurrency", "120");
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 120);
  EXPECT_EQ(Count("SetCurrencyUI"), 1);
  Apply("LevelFinish");
  EXPECT_EQ(Count("OnLevelFinish"), 1);
}

TEST_F(Options, AKeptObjectIsNotDuplicatedWhenItsSceneLoadsAgain) {
  // Created inactive, so the component is in place before the object first becomes active.
  auto keep = [&] {
    engine::SceneObject* object = world.CreateSceneObject("Music", nullptr, false);
    object->AddComponent<PersistentSceneObject>();
    object->SetActive(true);
    return object;
  };
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. Of two
  // objects with the same name, the earlier survives.
  engine::Ref<engine::SceneObject> first = keep();
  engine::Ref<engine::SceneObject> second = keep();
  Frames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  engine::Scenes::Load(world, "game");
  Frames(1);
  EXPECT_TRUE(first) << "kept across the load";
}

TEST_F(Options, TheFixedStepSetterAppliesOnlyWhatItIsToldTo) {
  engine::SceneObject* object = world.CreateSceneObject("Step", nullptr, false);
  auto* setter = object->AddComponent<FixedTimeStepSetter>();
  setter->_setOnCreation = false;
  object->SetActive(true);
  // With an argument the setter just stores the step, and the world keeps its 0.02. The call
  // without one applies the stored value, to the maximum step as well.
  setter->SetFixedTimeStep(0.01f);
  EXPECT_EQ(world.Time().fixedDeltaTime, 0.02);
  setter->SetFixedTimeStep();
  EXPECT_FLOAT_EQ(static_cast<float>(world.Time().fixedDeltaTime), 0.01f);
  EXPECT_FLOAT_EQ(static_cast<float>(world.Time().maximumDeltaTime), 0.01f);
}

}  // namespace
}  // namespace game::test
