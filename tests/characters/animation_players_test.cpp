#include "characters/animation_players.h"

#include <string>

#include "characters/animation_monitor.h"
#include "characters_fixture.h"
#include "engine/animation/animation_mixer.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace characters::test {

/// A wired target that counts its calls.
struct Tally final : engine::Component {
  static void Describe(engine::TypeBuilder<Tally>& type) { type.Operation("Hit", &Tally::Hit); }
  void Hit() { ++hits; }
  int hits = 0;
};

namespace {

// Props animated the way a level places them: a one-bone figure with a mixer, clips and the
// player components in a scene file, the events wired to tallies.
struct AnimationPlayersTest : CharactersDataTest {
  AnimationPlayersTest() {
    engine::Register<Tally>();
    Write("animations/sway", Clip(1, true, R"([{"name": "Step", "time": 0.25}, {"name": "Other", "time": 0.5},
                                               {"name": "Clap", "time": 0.75}])"));
    Write("animations/shrug", Clip(0.2f, false, "[]"));
    Write("animations/wave", Clip(1, false, "[]"));
  }

  static std::string Clip(float length, bool loop, const std::string& events) {
    return R"({"type": "AnimationClip", "_length": )" + std::to_string(length) + R"(, "_loop": )" +
           (loop ? "true" : "false") +
           R"(, "_curves": [{"bone": "Hips", "positions": [[0, 0, 1, 0], [0.1, 0, 1.1, 0]]}], "_events": )" +
           events + "}";
  }
  /// Loads a scene of tallies A and B and a figure "Prop" holding `player`.
  engine::Scene& Load(const std::string& player) {
    Write("scenes/props", R"({"objects": [
      {"name": "A", "components": [{"type": "Tally"}]},
      {"name": "B", "components": [{"type": "Tally"}]},
      {"name": "Prop", "components": [
        {"type": "Skeleton", "_bones": ["Hips"]}, {"type": "AnimationMixer", "_skeleton": "."}, )" +
                              player + R"(],
       "children": [{"name": "Hips"}]}]})");
    return engine::Scenes::Load(world, "props");
  }
  int Hits(engine::Scene& scene, const char* path) { return scene.Find(path)->GetComponent<Tally>()->hits; }
  engine::AnimationLayer& Layer(engine::Scene& scene, int index) {
    return scene.Find("/Prop")->GetComponent<engine::AnimationMixer>()->GetLayer(index);
  }
  std::string Playing(engine::Scene& scene) {
    const engine::AnimationState* state = Layer(scene, 0).GetCurrentState();
    return state ? std::string(state->GetClip()->GetName()) : "";
  }
};

TEST_F(AnimationPlayersTest, AnAnimatedObjectRaisesTheEventWiredAtTheSamePositionAsTheClipEventsName) {
  engine::Scene& scene = Load(R"({"type": "AnimatedObject", "_animationComponent": ".", "_playOnStart": true,
    "_mainAnimation": {"Clip": "animations/sway", "FadeDuration": 0},
    "_eventNames": ["Clap", "Step"],
    "_events": [[{"target": "/A", "type": "Tally", "call": "Hit"}],
                [{"target": "/B", "type": "Tally", "call": "Hit"}]]})");
  Frames(75);  // one and a half laps of the main clip: Step twice, Clap once
  EXPECT_EQ(Playing(scene), "sway");
  EXPECT_EQ(Hits(scene, "/A"), 1) << "Clap, the first name, raises the first event";
  EXPECT_EQ(Hits(scene, "/B"), 2) << "Step, the second name, the second";
}

TEST_F(AnimationPlayersTest, AnAnimatedObjectPlaysAnExtraClipAfterAGapCountedInPhysicsStepsPerFrame) {
  engine::Scene& scene = Load(R"({"type": "AnimatedObject", "_animationComponent": ".", "_playOnStart": true,
    "_mainAnimation": {"Clip": "animations/sway", "FadeDuration": 0},
    "_randomAnimations": [{"Clip": "animations/shrug", "FadeDuration": 0}],
    "_minTimeBetweenRandomAnimations": 1, "_maxTimeBetweenRandomAnimations": 1})");
  // Frames of half a physics step: the gap of 1 counts 0.02 a frame, so it passes after 0.5 s.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(0.01);
  };
  frames(40);
  EXPECT_EQ(Playing(scene), "sway");
  frames(15);
  EXPECT_EQ(Playing(scene), "shrug") << "the extra clip came after 50 frames";
  frames(25);
  EXPECT_EQ(Playing(scene), "sway") << "and its end brought the main clip back";
  frames(25);
  EXPECT_EQ(Playing(scene), "shrug") << "the next gap began when the extra clip started";
}

TEST_F(AnimationPlayersTest, ALoopingExtraClipHandsBackToTheMainClipAtTheEndOfItsFirstLap) {
  Write("animations/bob", Clip(0.2f, true, "[]"));
  engine::Scene& scene = Load(R"({"type": "AnimatedObject", "_animationComponent": ".", "_playOnStart": true,
    "_mainAnimation": {"Clip": "animations/sway", "FadeDuration": 0},
    "_randomAnimations": [{"Clip": "animations/bob", "FadeDuration": 0}],
    "_minTimeBetweenRandomAnimations": 3, "_maxTimeBetweenRandomAnimations": 3})");
  Frames(155);  // the gap of 3 passes after 150 frames of one physics step each
  EXPECT_EQ(Playing(scene), "bob");
  Frames(15);
  EXPECT_EQ(Playing(scene), "sway") << "0.2 s into the extra clip its first lap has ended";
}

TEST_F(AnimationPlayersTest, AnInfoPlayerFadesItsClipOutAtTheScaledEndAndThenReportsCompletion) {
  engine::Scene& scene =
      Load(R"({"type": "AnimationInfoPlayer", "_animationComponent": ".", "_playOnStart": true,
    "_animationSpeed": {"_normalValue": 2},
    "_animationInfo": {"ClipTransition": {"Clip": "animations/wave", "FadeDuration": 0}, "LayerIndex": 1,
                       "OnStartFadeTime": 0.2, "OnEndFadeTime": 0, "ReplaceSameAnimation": false},
    "OnAnimationCompleted": [{"target": "/A", "type": "Tally", "call": "Hit"}]})");
  auto* player = scene.Find("/Prop")->GetComponent<AnimationInfoPlayer>();
  int callbacks = 0;
  Frames(10);
  // The same clip asked for again while it plays joins the running end rather than restarting it.
  player->PlayAnimation(player->_animationInfo, engine::Unowned([&callbacks] { ++callbacks; }));
  Frames(12);  // 0.44 s: the clip of 1 s at speed 2 has not ended
  EXPECT_TRUE(player->IsAnimationPlaying(player->_animationInfo));
  EXPECT_EQ(Hits(scene, "/A"), 0);
  Frames(5);  // 0.54 s
  EXPECT_EQ(Hits(scene, "/A"), 2) << "one completion for each request of the play";
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(player->IsAnimationPlaying(player->_animationInfo)) << "faded out at the end";
  EXPECT_EQ(Layer(scene, 1).GetWeight(), 0);

  // A layer without weight is faded in over the start fade.
  player->PlayStartAnimation();
  Frames(5);
  EXPECT_NEAR(Layer(scene, 1).GetWeight(), 0.5f, 0.11f);
  Frames(10);
  EXPECT_EQ(Layer(scene, 1).GetWeight(), 1);
}

TEST_F(AnimationPlayersTest, PausingAMonitorsLayerAlwaysLogs) {
  engine::Scene& scene = Load(R"({"type": "AnimationMonitor", "_animationComponent": "."})");
  Frames(1);
  auto* monitor = scene.Find("/Prop")->GetComponent<AnimationMonitor>();
  Layer(scene, 0);  // made on first use
  engine::LogCapture log;
  monitor->PauseAnimation(0, true);
  EXPECT_EQ(Layer(scene, 0).GetSpeed(), 0);
  monitor->PauseAnimation(0, false);
  EXPECT_EQ(Layer(scene, 0).GetSpeed(), 1);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text,
            "[AnimationMonitor]: PauseAnimation | Owner name = Prop | Layer index = 0 | Pause = true");
  EXPECT_EQ(log.Lines()[1].text,
            "[AnimationMonitor]: PauseAnimation | Owner name = Prop | Layer index = 0 | Pause = false");
}

}  // namespace
}  // namespace characters::test
