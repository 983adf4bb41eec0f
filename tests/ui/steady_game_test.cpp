// The shipped game from its first scene, without a window: a level standing still allocates
// nothing, reloading it again and again leaves as many objects, routines, timers and listeners
// alive as before, and a win, a loss and a button each sound through the players wired in data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/selectable.h"
#include "engine/device/network.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "game/flow/level_finisher.h"
#include "game/flow/scene_loader.h"
#include "general/self_instancing.h"
#include "support/allocations.h"
#include "support/source_path.h"

namespace ui::test {
namespace {

struct SteadyGame : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;

  SteadyGame() {
    // Offline, as the game is started in tests: a reply from outside could land in any frame.
    engine::Network::SetOffline(true);
    app::RegisterAllTypes();
    world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
    world.Get<engine::AudioDataFolder>().root = test_support::SourcePath("data");
    engine::Storage::Open(world, saves.path);
    core::EventController::SetObserver([this](const std::string& key) {
      if (key == "OnLevelLoaded") ++levelsLoaded;
    });
    general::SelfInstancingComponent::CreateInstances();
    engine::Scenes::Load(world, "first");
  }
  ~SteadyGame() override {
    core::EventController::SetObserver(nullptr);
    world.Quit();
  }

  bool FramesUntilLoaded(int limit = 600) {
    int wanted = levelsLoaded + 1;
    for (int i = 0; i < limit && levelsLoaded < wanted; ++i) world.RunFrame(kFrame);
    return levelsLoaded >= wanted;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  void Reload() {
    ASSERT_NE(game::SceneLoader::Instance(), nullptr);
    game::SceneLoader::Instance()->ReloadScene(false);
    ASSERT_TRUE(FramesUntilLoaded());
  }

  struct Census {
    size_t objects, routines, tasks, timers, listeners;
  };
  Census Take() {
    core::TimersController* timers = core::TimersController::Instance();
    return {world.Objects().LiveCount(), world.GetScheduler().RoutineCount(),
            world.GetScheduler().ParkedTaskCount(), timers ? timers->TimerCount() : 0,
            core::EventController::ListenerTotal()};
  }

  // A fresh save folder, removed after the world that writes into it.
  struct Saves {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("steady-game-" + std::to_string(::getpid()));
    ~Saves() { std::filesystem::remove_all(path); }
  } saves;
  engine::World world;
  int levelsLoaded = 0;
};

TEST_F(SteadyGame, AFrameInWhichNothingStartsOrEndsAllocatesNothing) {
  ASSERT_TRUE(FramesUntilLoaded());
  Frames(600);  // the start popup, the figures settling
  core::EventController::SetObserver(nullptr);
  int allocations;
  {
    test_support::CountAllocations counter;
    Frames(60);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(SteadyGame, ReloadsLeaveWhatLivesLevel) {
  ASSERT_TRUE(FramesUntilLoaded());
  // Counted once the level has settled: loads finish on worker threads, so what is in flight
  // just after a reload depends on the machine.
  for (int i = 0; i < 5; ++i) Reload();
  Frames(300);
  Census before = Take();
  for (int i = 0; i < 20; ++i) Reload();
  Frames(300);
  Census after = Take();
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.routines, before.routines);
  EXPECT_EQ(after.tasks, before.tasks);
  EXPECT_EQ(after.timers, before.timers);
  EXPECT_EQ(after.listeners, before.listeners);
}

TEST_F(SteadyGame, AWinALossAndAButtonEachSound) {
  ASSERT_TRUE(FramesUntilLoaded());
  std::vector<std::string> clips;
  world.Get<engine::FeedbackOutputs>().playSound =
      engine::Unowned([&clips](const engine::FeedbackSound& sound) { clips.push_back(sound.clip); });
  auto heard = [&clips](const char* clip) { return std::count(clips.begin(), clips.end(), clip); };
  auto finisher = [this] {
    engine::SceneObject* flow = world.ActiveScene().Find("Level Flow");
    return flow ? flow->GetComponent<game::LevelFinisher>() : nullptr;
  };
  engine::SceneObject* pause = world.ActiveScene().Find("HUD/Pause");
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(finisher(), nullptr);

  pause->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(heard("Sounds/click"), 1);
  finisher()->OnLevelFinish();
  Frames(120);
  EXPECT_EQ(heard("Sounds/win"), 1);
  Reload();
  ASSERT_NE(finisher(), nullptr);
  finisher()->OnPlayerLose("");
  Frames(120);
  EXPECT_EQ(heard("Sounds/lose"), 1);
}

}  // namespace
}  // namespace ui::test
