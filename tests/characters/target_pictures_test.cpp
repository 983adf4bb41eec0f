/*
 * Plays one scripted scene and saves numbered pictures of it: the target idles, is hit by a ball,
 * falls, gets up and stands, then is hit again in slow motion. Stage builds the floor, light and
 * camera, Strike launches a ball from beside the hips, and Shot frames, renders and saves the
 * current moment. Besides saving pictures, the test requires that the figure gets up and ends in
 * its normal state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "characters/abilities/puppet_ability.h"
#include "characters/register.h"
#include "core/register.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/device/window.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "items/register.h"
#include "picture_fixture.h"

namespace characters::test {
namespace {

using namespace engine;

// The shipped target struck by a ball, falling and getting up by itself, drawn into the test's
// temporary folder (TUMBLESHOT_PICTURES names another folder), at full speed and in slow motion.
struct TargetPictures : PictureTest {
  void SetUp() override { OpenPictureWorld("target_pictures"); }

  void Stage() {
    SceneObject* ground = world->CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    // One metre thick and centred at -0.5, so the top face lies at height 0.
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 10});
    auto* mesh = ground->AddComponent<MeshRenderer>();
    mesh->SetSize({40, 1, 10});
    auto* green = world->Adopt(std::make_unique<Material>(), &TypeOf<Material>());
    green->SetColor({0.62f, 0.86f, 0.6f, 1});
    mesh->SetMaterial(green);
    SceneObject* sun = world->CreateSceneObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({0.5f, -0.7f, 0.5f})));
    sun->AddComponent<Light>();
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->GetTransform().SetRotation(math::Euler({8, 0, 0}));
    camera = eye->AddComponent<Camera>();
  }
  void Shot(const std::string& name) {
    Vector3 hips = rig->GetHipsMuscle()->GetTransform().GetPosition();
    // The view follows the hips sideways only. Its height is fixed, from 0.9 - 1.4 = -0.5 to 2.3
    // m, so a falling figure sinks within the picture.
    camera->FitRectangle({hips.x, 0.9f, 0}, {2.8f, 2.8f});
    Renderer::Get().Render();
    // A failed save ends only this helper; the test goes on to its next step.
    ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / (name + ".png")).string()));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(1.0 / 60);
  }
  void Strike(float speed) {
    SceneObject* ball = world->CreateSceneObject("Ball");
    ball->SetLayer(10);
    const Vector3 hips = rig->GetHipsMuscle()->GetTransform().GetPosition();
    ball->GetTransform().SetPosition({hips.x - 0.9f, 1.25f, hips.z});
    ball->AddComponent<SphereCollider>()->SetRadius(0.15f);
    auto* ballMesh = ball->AddComponent<MeshRenderer>();
    ballMesh->SetShape(PrimitiveShape::Sphere);
    ballMesh->SetSize({0.3f, 0.3f, 0.3f});
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetMass(5);
    // At 14 m/s the ball moves 0.23 m in a sixtieth of a second, close to its 0.3 m width;
    // continuous detection keeps it from skipping past a thin limb.
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body->SetVelocity({speed, 0, 0});
  }

  // Stage sets the camera and the test sets rig and puppet. Shot and Strike use them unchecked, so
  // both must come after that.
  Camera* camera = nullptr;
  RagdollRig* rig = nullptr;
  PuppetAbility* puppet = nullptr;
};

TEST_F(TargetPictures, HitFallAndGetUpByItself) {
  Stage();
  SceneObject* target = InstantiateTemplate(*world, "templates/target");
  target->GetTransform().SetRotation(math::Euler({0, 180, 0}));
  rig = target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<RagdollRig>();
  puppet = target->GetTransform().Find("Body")->GetSceneObject().GetComponent<PuppetAbility>();
  Frames(60);
  Shot("00_idle");
  Strike(14);
  int shot = 1;
  bool gotUp = false;
  puppet->OnGetUp.AddListener(Unowned([&gotUp] { gotUp = true; }));
  for (int frames : {4, 4, 6, 8, 12, 20, 30, 40}) {
    Frames(frames);
    Shot((shot < 10 ? "0" : "") + std::to_string(shot) + "_fall");
    ++shot;
  }
  // The fall pictures span 124 frames. This waits up to 600 more, 10 s, and ends at once if the
  // figure rose meanwhile.
  for (int i = 0; i < 600 && !gotUp; ++i) Frames(1);
  ASSERT_TRUE(gotUp);
  for (int frames : {1, 10, 20, 20, 20, 20, 20, 20, 40}) {
    Frames(frames);
    Shot(std::to_string(shot) + "_getup");
    ++shot;
  }
  Frames(60);
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Normal);
  Shot(std::to_string(shot) + "_stood");

  // The same hit in slow motion: a tenth of the speed, a picture every few frames.
  world->Time().timeScale = 0.1;
  Strike(14);
  for (int i = 0; i < 8; ++i) {
    // Twelve frames are 0.2 s unscaled but 0.02 s of game time, in which a ball at 14 m/s flies
    // about 0.28 m.
    Frames(12);
    Shot("slow_" + std::to_string(i));
  }
}

}  // namespace
}  // namespace characters::test
