/*
 * Plays clips, cross-fades, masked layers and blend spaces through an AnimationMixer and reads the
 * result from the bones' transforms. Clip and Hold build the animation data in memory, Play starts
 * it, and Run advances the world so that the mixer can write the pose. A last test binds a
 * skeleton from a template file instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_mixer.h"
#include "engine/animation/blend_assets.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A two-bone skeleton ("Hips", "Hips/Arm") with a mixer on its root.
struct AnimationTest : ::testing::Test {
  AnimationTest() {
    RegisterEngineTypes();
    root = world.CreateSceneObject("Figure");
    hips = world.CreateSceneObject("Hips", &root->GetTransform());
    arm = world.CreateSceneObject("Arm", &hips->GetTransform());
    root->AddComponent<Skeleton>();
    mixer = root->AddComponent<AnimationMixer>();
  }
  // A position key lists its time first and then x, y and z. The world owns the clip.
  AnimationClip* Clip(float length, bool loop, std::vector<BoneCurve> curves,
                      std::vector<ClipEvent> events = {}) {
    auto* clip = world.Adopt(std::make_unique<AnimationClip>(), &TypeOf<AnimationClip>());
    clip->Set(length, loop, std::move(curves), std::move(events));
    return clip;
  }
  AnimationClip* Hold(const char* bone, Vector3 position) {
    // With a single key there is nothing to interpolate, so the bone stays at this position
    // throughout.
    return Clip(1, true, {{bone, {{0, position.x, position.y, position.z}}, {}}});
  }
  void Run(int frames) {
    // A frame lasts 0.1 s, so ten of them play one second.
    for (int i = 0; i < frames; ++i) world.RunFrame(0.1);
  }
  World world;
  SceneObject *root, *hips, *arm;
  AnimationMixer* mixer;
};

TEST_F(AnimationTest, ClipsInterpolateLoopAndRaiseEventsAsPlaybackPassesThem) {
  AnimationClip* clip =
      Clip(1, true, {{"Hips", {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}, {}}}, {{"Step", 0.25f}});
  int steps = 0;
  mixer->OnAnimationEvent.AddListener(Unowned([&](std::string name) { steps += name == "Step"; }));
  mixer->Play(clip, 0);
  // 0.5 s lands on the middle key, where x peaks at 1.
  Run(5);
  EXPECT_NEAR(hips->GetTransform().GetLocalPosition().x, 1, 1e-3f);
  Run(20);  // 2.5 s in all
  // The event at 0.25 s is passed at 0.25, 1.25 and 2.25 s, once per lap.
  EXPECT_EQ(steps, 3);
  // Key times must not run backwards, as from 0.5 to 0.2 here.
  EXPECT_THROW(Clip(1, false, {{"Hips", {{0.5f, 0, 0, 0}, {0.2f, 0, 0, 0}}, {}}}), DataError);
}

TEST_F(AnimationTest, CrossFadesBlendByWeightAndMaskedLayersActOnlyOnTheirBones) {
  mixer->Play(Hold("Hips", {0, 0, 0}), 0);
  Run(1);
  mixer->Play(Hold("Hips", {2, 0, 0}), 0.4f);
  // 0.2 s of a 0.4 s fade weighs both clips by one half: 0.5 * 0 + 0.5 * 2 = 1.
  Run(2);  // half-way through the fade
  EXPECT_NEAR(hips->GetTransform().GetLocalPosition().x, 1, 0.05f);
  Run(3);
  EXPECT_NEAR(hips->GetTransform().GetLocalPosition().x, 2, 1e-3f);

  auto* mask = world.Adopt(std::make_unique<AvatarMask>(), &TypeOf<AvatarMask>());
  mask->bones = {"Hips/Arm"};
  // The clip moves both bones, but the mask lets only the arm through: the hips keep 2 from the
  // base layer, and the arm goes half-way from 0 to 3.
  AnimationClip* both = Clip(1, true, {{"Hips", {{0, 5, 0, 0}}, {}}, {"Hips/Arm", {{0, 0, 3, 0}}, {}}});
  mixer->GetLayer(1).SetMask(mask);
  mixer->GetLayer(1).SetWeight(0.5f);
  mixer->Play(both, 0, 1);
  Run(1);
  EXPECT_NEAR(hips->GetTransform().GetLocalPosition().x, 2, 1e-3f);
  EXPECT_NEAR(arm->GetTransform().GetLocalPosition().y, 1.5f, 1e-3f);
}

TEST_F(AnimationTest, BlendSpacePlaysThePointUnderItsParameterAndRootMotionMovesTheObject) {
  auto* space = world.Adopt(std::make_unique<MixerTransition2D>(), &TypeOf<MixerTransition2D>());
  space->points = {{Hold("Hips", {0, 1, 0}), {0, 0}}, {Hold("Hips", {0, 3, 0}), {0, 1}}};
  AnimationState* state = mixer->Play(space, 0);
  ASSERT_NE(state, nullptr);
  state->SetParameter({0, 1});
  Run(1);
  EXPECT_NEAR(hips->GetTransform().GetLocalPosition().y, 3, 1e-3f);
  // Midway between the two points their clips mix equally: (1 + 3) / 2 = 2.
  state->SetParameter({0, 0.5f});
  Run(1);
  EXPECT_NEAR(hips->GetTransform().GetLocalPosition().y, 2, 1e-3f);

  AnimationClip* walk = Clip(1, true, {{"Hips", {{0, 0, 1, 0}, {1, 0, 1, 2}}, {}}});
  // The travel of this bone is handed to the object, so the hips stay at z = 0. At each loop the
  // clip jumps from 2 back to 0, and the object must not follow that jump.
  walk->SetRootBone("Hips");
  mixer->SetApplyRootMotion(true);
  mixer->Play(walk, 0);
  Run(15);  // 1.5 s: one and a half laps of 2 m
  EXPECT_NEAR(root->GetTransform().GetPosition().z, 3, 0.1f);
  EXPECT_NEAR(hips->GetTransform().GetLocalPosition().z, 0, 1e-3f);
}

TEST_F(AnimationTest, ASkeletonBoneThatIsNotThereIsAnErrorThatNamesIt) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("animation_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "templates");
  std::ofstream(root / "templates" / "figure.json")
      << R"({ "components": [ { "type": "Skeleton", "_bones": ["Hips", "Hips/Tail"] } ],
             "children": [ { "name": "Hips" } ] })";
  world.Get<DataFolder>().SetRoot(root);
  LogCapture log;
  // The missing bone is logged and not thrown, so the figure is still built and returned.
  SceneObject* figure = InstantiateTemplate(world, "templates/figure");
  EXPECT_TRUE(log.Contains("/figure: Skeleton: no bone \"Hips/Tail\"", LogLevel::Error));
  // A mixer on a skeleton that failed to bind moves none of its bones.
  auto* figureMixer = figure->AddComponent<AnimationMixer>();
  // Hips does exist, yet it must not move: one missing bone leaves the whole skeleton unbound.
  figureMixer->Play(Hold("Hips", {1, 0, 0}), 0);
  Run(1);
  EXPECT_EQ(figure->GetTransform().Find("Hips")->GetLocalPosition(), Vector3(0));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
