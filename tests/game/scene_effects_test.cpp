// The scene effects on the shipped sample: fog and lighting on the world's light, flickering,
// the scrolling texture and the pooled jump texts.
#include <gtest/gtest.h>

#include "engine/assets/scenes.h"
#include "engine/generation/model_builder.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/behaviours/fog_setter.h"
#include "game/behaviours/jump_text_spawner.h"
#include "game/behaviours/lightning_setter.h"
#include "game/behaviours/mesh_build_on_start.h"
#include "game/behaviours/simple_light_flickering.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

// Loads the sample scene afresh for each test and gives short ways to reach its components, press
// keys and read the visible jump texts.
struct SceneEffectsTest : GameTest {
  SceneEffectsTest() {
    scene = &engine::Scenes::Load(world, "samples/scene_effects");
    // One frame lets the scene's behaviours start; the first test expects fog and lighting to be
    // set already.
    Frames(1);
  }
  // The path must exist, since the found object is dereferenced unchecked.
  template <class T>
  T* Find(const char* path) {
    return scene->Find(path)->GetComponent<T>();
  }
  // The key is down for one frame and up for the next, so each call is a complete press and later
  // calls start from a released key.
  void Press(engine::KeyCode key) {
    input.FeedKey(key, true);
    Frames(1);
    input.FeedKey(key, false);
    Frames(1);
  }
  // Texts come in pool order, not in the order they were started, and slots whose object is
  // inactive are skipped.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& ref : Find<JumpTextSpawner>("Jump Texts")->GetPool())
      if (ref->GetSceneObject().IsActiveSelf()) texts.push_back(ref->GetText());
    return texts;
  }
  engine::Scene* scene;
  engine::Input& input = world.Get<engine::Input>();
};

TEST_F(SceneEffectsTest, FogAndLightingAreSetOnTheWorldsLightAndPutBack) {
  engine::Light& light = engine::Light::GetLighting();
  EXPECT_EQ(&light, Find<engine::Light>("Sun"));
  EXPECT_TRUE(light.fog);
  EXPECT_EQ(light.fogMode, engine::Light::FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(light.fogDensity, 0.045f);
  // The tolerance of 0.001 is below one step of an 8-bit channel, 1/255 or about 0.004, so even a
  // neighbouring byte value would fail.
  EXPECT_NEAR(light.GetFogColor().r, 0xcd / 255.0f, 1e-3f);
  EXPECT_NEAR(light.shadowColor.b, 0xa8 / 255.0f, 1e-3f);
  EXPECT_NEAR(light.ambientSkyColor.g, 0xa6 / 255.0f, 1e-3f);
  EXPECT_NEAR(Find<engine::Camera>("Main Camera")->GetBackgroundColor().r, 0xcd / 255.0f, 1e-3f);

  Press(engine::KeyCode::S);  // both resets
  // A freshly constructed Light supplies the expected values, so the test follows the engine's
  // defaults instead of repeating them.
  const engine::Light defaults;
  EXPECT_EQ(light.fogMode, engine::Light::FogMode::Linear);
  // After the reset the fog colour is expected to match the default horizon colour of the sky.
  EXPECT_EQ(light.GetFogColor(), defaults.skyHorizonColor);
  EXPECT_FLOAT_EQ(light.fogEnd, defaults.fogEnd);
  EXPECT_EQ(light.shadowColor, defaults.shadowColor);
  EXPECT_EQ(light.ambientSkyColor, defaults.ambientSkyColor);

  // A second set saves the first's values, so a reset goes back one step only.
  auto* lighting = Find<LightningSetter>("Look");
  lighting->SetLightning();
  lighting->SetLightning();
  lighting->ResetLightning();
  EXPECT_NEAR(light.shadowColor.b, 0xa8 / 255.0f, 1e-3f);
}

TEST_F(SceneEffectsTest, AResetBeforeAnySaveLeavesTheFogAlone) {
  engine::SceneObject* object = world.CreateSceneObject("Fresh");
  auto* fog = object->AddComponent<FogSetter>();
  engine::Light& light = engine::Light::GetLighting();
  // This setter has never set any fog and so has saved nothing; writing its unsaved values back
  // would wipe out the fog the scene has put on the light.
  fog->ResetFog();
  EXPECT_TRUE(light.fog);
  EXPECT_EQ(light.fogMode, engine::Light::FogMode::ExponentialSquared);
}

TEST_F(SceneEffectsTest, TheLightFlickersWithinItsRangeWhateverTheSmoothing) {
  auto* flicker = Find<SimpleLightFlickering>("Sun");
  engine::Light* sun = Find<engine::Light>("Sun");
  // Zero and a negative smoothing are included because they must neither stop the flickering nor
  // push it out of range.
  for (int smoothing : {6, 1, 0, -3}) {
    flicker->smoothing = smoothing;
    // Both start outside the allowed range on the wrong side, so the first frame replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      low = std::min(low, sun->intensity);
      high = std::max(high, sun->intensity);
    }
    EXPECT_GE(low, 0.75f) << smoothing;
    EXPECT_LE(high, 1.25f) << smoothing;
    // A light stuck at one intensity would pass both limits above; the spread shows that it really
    // changes.
    EXPECT_GT(high - low, 0.02f) << smoothing;
  }
}

TEST_F(SceneEffectsTest, TheTextureScrollsDownAndWrapsAtMinusOne) {
  engine::Material* material = Find<engine::MeshRenderer>("Circuit")->GetMaterial();
  // The offset is measured from here because the fixture has already run a frame.
  float start = material->GetOffset().y;
  Frames(50);  // one second at -0.5
  EXPECT_NEAR(material->GetOffset().y - start, -0.5f, 1e-3f);
  // That makes 99 frames of 0.01 each, about 0.99 down and just short of the wrap that the next
  // frame brings.
  Frames(49);
  EXPECT_LT(material->GetOffset().y, -0.95f);
  Frames(1);
  EXPECT_NEAR(material->GetOffset().y, 0, 1e-3f) << "wrapped";
}

TEST_F(SceneEffectsTest, JumpTextsShowSignedRoundedNumbersFromAPoolThatRunsOut) {
  auto* spawner = Find<JumpTextSpawner>("Jump Texts");
  // The pool has three slots and the template fills the first, so it is reused as a text and not
  // kept aside.
  ASSERT_EQ(spawner->GetPool().size(), 3u);
  EXPECT_EQ(spawner->GetPool()[0]->GetSceneObject().GetName(), "Jump Text") << "the template itself";
  EXPECT_TRUE(Shown().empty());

  Press(engine::KeyCode::J);  // 5
  // Rounding goes away from zero: -2.3 becomes -3, and 2.3 becomes +3 further down.
  Press(engine::KeyCode::K);  // -2.3
  spawner->StartJumpText(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"+5", "-3", "-0"}));
  EXPECT_GT(spawner->GetPool()[0]->GetColor().g, 0.8f) << "positive";
  EXPECT_GT(spawner->GetPool()[1]->GetColor().r, 0.9f) << "negative";
  EXPECT_GT(spawner->GetPool()[2]->GetColor().r, 0.9f) << "0 counts as negative";
  // With all three slots busy the call is dropped: the pool does not grow and no running text is
  // cut off.
  spawner->StartJumpText(2.3f);
  EXPECT_EQ(Shown().size(), 3u) << "the pool is used up";

  Frames(60);  // the jumps end and free their texts
  EXPECT_TRUE(Shown().empty());
  spawner->StartJumpText(2.3f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"+3"}));
  spawner->StartJumpText(1e30f);  // too big for a whole number: the largest one, not garbage
  // The +3 is still showing in the first slot, so the new text takes the second and is the last
  // one listed.
  EXPECT_EQ(Shown().back(), "+9223372036854775807");

  engine::SceneObject& spawnerObject = spawner->GetSceneObject();
  world.Destroy(&spawnerObject);
  Frames(1);
  EXPECT_EQ(scene->Find("Jump Text"), nullptr) << "the pool goes with the spawner";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Models below the builder, an inactive one too, are built at start and collide as built.
TEST_F(GameTest, MeshBuildOnStartBuildsEveryModelBelowItAndGivesEachItsMeshAsCollider) {
  // The root starts inactive so that the builder does not run before the models below it exist.
  engine::SceneObject* root = world.CreateSceneObject("Level", nullptr, false);
  root->AddComponent<MeshBuildOnStart>();
  std::vector<engine::ModelBuilder*> models;
  for (const char* name : {"Floor", "Hidden Ramp"}) {
    engine::SceneObject* child = world.CreateSceneObject(name, &root->GetTransform(), false);
    auto* model = child->AddComponent<engine::ModelBuilder>();
    // With the model's own collider switched off, a collider found later must come from
    // MeshBuildOnStart.
    model->_addCollider = false;
    model->_parts.push_back({engine::ModelBuilder::PartShape::Box, {0, 0, 0}, {0, 0, 0}, {4, 1, 2}});
    models.push_back(model);
  }
  root->SetActive(true);
  models[1]->GetSceneObject().SetActive(false);
  Frames(1);
  for (engine::ModelBuilder* model : models) {
    SCOPED_TRACE(model->GetSceneObject().GetName());
    ASSERT_NE(model->GetMesh(), nullptr);
    auto* collider = model->GetSceneObject().GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // Checked before the comparison, since two empty vertex lists would also be equal.
    EXPECT_FALSE(collider->GetVertices().empty());
    EXPECT_EQ(collider->GetVertices(), model->GetMesh()->GetVertices());
    EXPECT_EQ(collider->GetTriangles(), model->GetMesh()->GetTriangles());
  }
}

}  // namespace
}  // namespace game::test
