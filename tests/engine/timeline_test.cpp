/*
 * Drives a TimelinePlayer through the Hold, Loop and None wrap modes and checks which markers
 * fire, where time stands and when playing stops. The fixture builds a one-second timeline and its
 * player, and the test advances the world in 0.02 s frames while listeners record marker names and
 * stops. These records are shared by the players made in one test, so it clears the markers or
 * compares with an earlier stop count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/timeline_player.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct TimelineTest : ::testing::Test {
  TimelineTest() { RegisterEngineTypes(); }
  TimelinePlayer& Player(TimelinePlayer::WrapMode mode) {
    auto asset = std::make_unique<TimelineAsset>();
    TimelineTrack track;
    track._markers = {{"start", 0}, {"hit", 0.5}};
    track._clips = {{"swing", 0.2, 0.8}};  // ends at 1 s
    asset->Tracks().push_back(track);
    Ref<TimelineAsset> held = world.Adopt(std::move(asset), &TypeOf<TimelineAsset>());
    SceneObject* object = world.CreateSceneObject("Player");
    // The object stays inactive until asset and wrap mode are set, so activation finds the player
    // configured.
    object->SetActive(false);
    auto* player = object->AddComponent<TimelinePlayer>();
    player->SetAsset(held.Get());
    player->SetWrapMode(mode);
    object->SetActive(true);
    player->OnMarker.AddListener(Unowned([this](std::string name) { markers.push_back(name); }));
    player->OnStopped.AddListener(Unowned([this] { ++stops; }));
    return *player;
  }
  void Seconds(double seconds) {
    // Adding 0.5 before truncating rounds to the nearest frame: 0.3 s gives 15 frames, 2.2 s gives
    // 110.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) world.RunFrame(0.02);
  }

  World world;
  std::vector<std::string> markers;
  int stops = 0;
};

TEST_F(TimelineTest, MarkersFireAsTimePassesThemAndEachWrapModeEndsItsOwnWay) {
  TimelinePlayer& hold = Player(TimelinePlayer::WrapMode::Hold);
  EXPECT_DOUBLE_EQ(hold.GetDuration(), 1);
  Seconds(0.3);
  EXPECT_EQ(markers, (std::vector<std::string>{"start"}));
  Seconds(1);
  EXPECT_EQ(markers, (std::vector<std::string>{"start", "hit"}));
  EXPECT_EQ(hold.GetState(), TimelinePlayer::PlayState::Playing);
  EXPECT_DOUBLE_EQ(hold.GetTime(), 1);
  hold.Stop();
  EXPECT_DOUBLE_EQ(hold.GetTime(), 0);
  world.Destroy(&hold.GetSceneObject(), true);

  markers.clear();
  TimelinePlayer& loop = Player(TimelinePlayer::WrapMode::Loop);
  // Passes start at 0, 1 and 2 s and hits fall at 0.5 and 1.5 s, hence five markers.
  Seconds(2.2);
  EXPECT_EQ(markers, (std::vector<std::string>{"start", "hit", "start", "hit", "start"}));
  EXPECT_NEAR(loop.GetTime(), 0.2, 0.03);
  world.Destroy(&loop.GetSceneObject(), true);

  TimelinePlayer& once = Player(TimelinePlayer::WrapMode::None);
  int before = stops;
  Seconds(1.5);
  EXPECT_EQ(stops, before + 1);
  EXPECT_EQ(once.GetState(), TimelinePlayer::PlayState::Paused);
}

}  // namespace
}  // namespace engine
