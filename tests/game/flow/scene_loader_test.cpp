/*
 * Checks how SceneLoader handles scene requests, from the first message to the events and
 * analytics that follow a load. Loading takes several frames, so the tests make a request, step
 * the world and then compare the recorded order. The fixture reaches the game scene by way of the
 * first scene and clears the records, leaving only what a test itself causes. The last test covers
 * the focus and pause reports.
 */
#include "game/flow/scene_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/event_controller.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "game/flow/flow_fixture.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using Message = core::DefaultEventMessage;

struct Loader : FlowTest {
  Loader() {
    engine::Scenes::Load(world, "first");
    // Enough frames for the first scene to start and for the game scene it requests to finish
    // loading; the tests rely on beginning there.
    Frames(5);
    loader = SceneLoader::Instance();
    analytics.clear();
    messages.clear();
  }
  SceneLoader* loader;
};

TEST_F(Loader, RequestsWhileLoadingAreDroppedAndGameplayStopsBeforeTheNewScene) {
  core::EventController::Invoke(Message::ReloadScene, true);
  core::EventController::Invoke(Message::ReloadScene, false);
  core::EventController::Invoke(Message::LoadScene, std::string("first"));
  EXPECT_TRUE(loader->GetIsLoading());
  Frames(5);
  EXPECT_FALSE(loader->GetIsLoading());
  EXPECT_EQ(world.ActiveScene().GetName(), "game");
  // One stop for three requests shows that only the first was carried out.
  EXPECT_EQ(Count("OnGameplayStop"), 1);
  EXPECT_EQ(EventNames().front(), "Scene_Loaded");
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "OnGameplayStop"), 1);
  EXPECT_LT(std::find(messages.begin(), messages.end(), "OnGameplayStop") - messages.begin(),
            std::find(messages.begin(), messages.end(), "OnLevelLoaded") - messages.begin());
}

TEST_F(Loader, AnUnknownSceneIsRefusedWithAnErrorAndLeavesTheLoaderFree) {
  engine::LogCapture log;
  loader->LoadScene("missing");
  EXPECT_TRUE(log.Contains("No such scene", engine::LogLevel::Error));
  EXPECT_FALSE(loader->GetIsLoading());
  EXPECT_EQ(world.ActiveScene().GetName(), "game");
  // A valid request straight after the refused one proves that the failure did not leave the
  // loader marked as loading.
  loader->LoadScene("game");
  Frames(3);
  EXPECT_THAT(EventNames(), ElementsAre("Scene_Loaded", "Level_Loaded", "Level_Start"));
}

TEST_F(Loader, SceneEventsGoToThePairNamingTheSceneEvenBeforeItIsLoaded) {
  std::vector<std::string> raised;
  // Fills a list with a pair for each name, each with a listener that logs the tag and the name.
  // The label is captured by value because it ends with the loop pass, while the shared log is
  // captured by reference.
  auto pairs = [&](std::vector<SceneLoader::ScenePair>& list, const char* tag) {
    // The unnamed pair comes first because the first pair is the fallback for names that are not
    // in the list. Both real scenes have their own pair, so "first pair" must not appear in the
    // log.
    for (const char* name : {"", "game", "first"}) {
      list.emplace_back(std::string(name));
      std::string label = std::string(tag) + ":" + (*name ? name : "first pair");
      list.back().GetEvent().AddListener(engine::Bind(loader, [&raised, label] { raised.push_back(label); }));
    }
  };
  pairs(loader->_onSceneStartLoading, "start");
  pairs(loader->_onSceneUnloaded, "unloaded");
  pairs(loader->_onSceneLoaded, "loaded");
  // The first scene asks for the game scene again as it starts; its own loader goes away.
  loader->LoadScene("first");
  Frames(8);
  EXPECT_THAT(raised, ElementsAre("start:first", "unloaded:game", "loaded:first", "start:game",
                                  "unloaded:first", "loaded:game"));
  EXPECT_EQ(SceneLoader::Instance(), loader);
  std::vector<SceneLoader::ScenePair> none;
  // An empty list has no first pair to fall back on, so the result is null and a caller has to
  // check for it.
  EXPECT_EQ(SceneLoader::GetSceneEvent(none, "first"), nullptr);
  EXPECT_EQ(SceneLoader::GetSceneEvent(loader->_onSceneLoaded, "other"), &loader->_onSceneLoaded.front());
}

TEST_F(Loader, FocusAndPauseChangesAreReportedInOrder) {
  auto& application = world.Get<engine::Application>();
  application.SetPaused(true);
  application.SetFocused(false);
  application.SetFocused(true);
  application.SetPaused(false);
  EXPECT_THAT(EventNames(), ElementsAre("Application_Pause", "Application_HasNotFocus",
                                        "Application_HasFocus", "Application_Resume"));
}

}  // namespace
}  // namespace game::test
