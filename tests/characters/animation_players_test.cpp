// The animation players of props that are not characters, placed from data with their mixer and
// small clips written beside the shipped data.
#include "characters/animation_players.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/scene/scene_object.h"
#include "support/data_overlay.h"

namespace characters::test {
namespace {

struct AnimationPlayersTest : CharactersTest {
  AnimationPlayersTest() {
    // A looping idle that raises "step" halfway and "other" at its end, and two one-shots.
    data.Write("fixtures/idle", R"({"type": "AnimationClip", "_length": 1, "_loop": true,
      "_curves": [{"bone": "Hips", "rotations": [[0, 0, 0, 0], [1, 0, 90, 0]]}],
      "_events": [{"name": "step", "time": 0.5}, {"name": "other", "time": 1}]})");
    data.Write("fixtures/wave", R"({"type": "AnimationClip", "_length": 0.2,
      "_curves": [{"bone": "Hips", "rotations": [[0, 0, 0, 0], [0.2, 0, 0, 45]]}],
      "_events": [{"name": "step", "time": 0.1}]})");
    data.Write("fixtures/bow", R"({"type": "AnimationClip", "_length": 0.4,
      "_curves": [{"bone": "Hips", "rotations": [[0, 0, 0, 0], [0.4, 30, 0, 0]]}]})");
  }
  /// A prop with a one-bone skeleton, its mixer and `component` beside them.
  engine::SceneObject* Place(const std::string& component) {
    data.Write("fixtures/prop", R"({"name": "Prop", "components": [
      {"type": "Skeleton", "_bones": ["Hips"]}, {"type": "AnimationMixer", "_skeleton": "."},
      )" + component + R"(], "children": [{"name": "Hips"}]})");
    return engine::InstantiateTemplate(world, "fixtures/prop");
  }
  engine::AnimationClip* Clip(const std::string& name) {
    return world.Get<engine::Assets>().Load<engine::AnimationClip>("fixtures/" + name);
  }
  static engine::AnimationClip* Playing(engine::SceneObject* prop) {
    engine::AnimationState* state =
        prop->GetComponent<engine::AnimationMixer>()->GetLayer(0).GetCurrentState();
    return state ? state->GetClip() : nullptr;
  }

  test_support::DataOverlay data{world, "animation_players"};
};

TEST_F(AnimationPlayersTest, AnAnimatedObjectLoopsItsMainClipAndPassesOnOnlyTheMainClipsNamedEvents) {
  engine::SceneObject* prop = Place(R"({"type": "AnimatedObject", "_animationComponent": ".",
    "_playOnStart": true, "_mainAnimation": {"Clip": "fixtures/idle", "Speed": 2},
    "_animationSpeedRandomize": 0.5, "_eventNames": ["step", "missing"], "_events": [[], []]})");
  auto* animated = prop->GetComponent<AnimatedObject>();
  int steps = 0, missing = 0;
  animated->_events[0].AddListener(engine::Delegate<>(engine::Unowned([&] { ++steps; })));
  animated->_events[1].AddListener(engine::Delegate<>(engine::Unowned([&] { ++missing; })));
  Frames(1);
  ASSERT_EQ(Playing(prop), Clip("idle"));
  const float speed = prop->GetComponent<engine::AnimationMixer>()->GetLayer(0).GetCurrentState()->GetSpeed();
  EXPECT_GE(speed, 1.5f);
  EXPECT_LE(speed, 2.5f);
  Frames(100);  // two seconds at 1.5 to 2.5 loops a second
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 5);
  EXPECT_EQ(missing, 0);
}

TEST_F(AnimationPlayersTest, AnAnimatedObjectPlaysARandomExtraNowAndThenAndReturnsToItsMainClip) {
  engine::SceneObject* prop = Place(R"({"type": "AnimatedObject", "_animationComponent": ".",
    "_mainAnimation": {"Clip": "fixtures/idle"}, "_randomAnimations": [{"Clip": "fixtures/wave"}],
    "_minTimeBetweenRandomAnimations": 0.3, "_maxTimeBetweenRandomAnimations": 0.3,
    "_eventNames": ["step"], "_events": [[]]})");
  auto* animated = prop->GetComponent<AnimatedObject>();
  int steps = 0;
  animated->_events[0].AddListener(engine::Delegate<>(engine::Unowned([&] { ++steps; })));
  Frames(2);
  EXPECT_EQ(Playing(prop), nullptr);  // without `_playOnStart` it waits to be started
  animated->StartAnimation();
  std::vector<engine::AnimationClip*> seen;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    if (seen.empty() || seen.back() != Playing(prop)) seen.push_back(Playing(prop));
  }
  // The extra's own "step" at 0.1 s is not the main clip's and is not passed on.
  EXPECT_EQ(seen, (std::vector<engine::AnimationClip*>{Clip("idle"), Clip("wave"), Clip("idle")}));
  EXPECT_EQ(steps, 0);
}

TEST_F(AnimationPlayersTest, AnInfoPlayerPlaysItsDescriptionAndReportsTheEndOnce) {
  engine::SceneObject* prop = Place(R"({"type": "AnimationInfoPlayer", "_animationComponent": ".",
    "_playOnStart": true, "_animationSpeed": {"_normalValue": 2},
    "_animationInfo": {"ClipTransition": {"Clip": "fixtures/bow"}, "FadeOutOnAnimationEnd": true}})");
  auto* player = prop->GetComponent<AnimationInfoPlayer>();
  int completed = 0;
  player->OnAnimationCompleted.AddListener(engine::Delegate<>(engine::Unowned([&] { ++completed; })));
  Frames(1);
  ASSERT_EQ(Playing(prop), Clip("bow"));
  EXPECT_TRUE(player->IsAnimationPlaying(player->_animationInfo));
  Frames(11);  // 0.4 s at twice the speed: ended after 0.2 s
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(player->IsAnimationPlaying(player->_animationInfo));
  Frames(20);
  EXPECT_EQ(completed, 1);
}

TEST_F(AnimationPlayersTest, AnInfoPlayerWithoutAClipOrMixerPlaysNothing) {
  engine::SceneObject* prop = Place(R"({"type": "AnimationInfoPlayer", "_playOnStart": true,
    "_randomAnimation": true, "_randomAnimationInfos": []})");
  auto* player = prop->GetComponent<AnimationInfoPlayer>();
  Frames(2);
  EXPECT_EQ(Playing(prop), nullptr);
  core::AnimationInfo info;
  info.ClipTransition.Clip = Clip("bow");
  EXPECT_EQ(player->PlayAnimation(info), nullptr);  // no mixer named
}

}  // namespace
}  // namespace characters::test
