/*
 * Simulates a ragdoll figure on a lit stage and saves PNG pictures of it at chosen moments, with a
 * few height and motion checks along the way. Each test calls Stage for ground, light and camera,
 * then instantiates the figure and stores its rig, because Shot aims the camera through both.
 * Frames advances the world and Shot renders on demand, so pictures appear only where a test asks
 * for them. Dropping the rig's pin and muscle weights makes the figure fall; raising them again
 * brings it back to its animation.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/animation_mixer.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/assets.h"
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
#include "support/drawing_test.h"

namespace engine {
namespace {

// A target struck by a ball, falling and getting up again, drawn frame by frame into the test's
// temporary folder (TUMBLESHOT_PICTURES names another folder) so the motion can be looked at.
struct RagdollPictures : test_support::DrawingTest {
  void SetUp() override {
    DrawingTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the renderer is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Renderer::Get().SetDrawEveryFrame(false);
    const char* out = std::getenv("TUMBLESHOT_PICTURES");
    folder =
        out ? std::filesystem::path(out) : std::filesystem::path(testing::TempDir()) / "ragdoll_pictures";
    std::filesystem::create_directories(folder);
  }

  void Stage() {
    SceneObject* ground = world->CreateSceneObject("Ground");
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0, the height the hip
    // checks are measured from.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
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
    eye->SetTag("MainCamera");
    eye->GetTransform().SetRotation(math::Euler({8, 0, 0}));
    camera = eye->AddComponent<Camera>();
  }
  // Frames the figure around its hips.
  void Shot(const std::string& name) {
    Vector3 hips = rig->GetHipsMuscle()->GetTransform().GetPosition();
    // Only x follows the hips. Height and depth stay fixed, so a fall shows as movement down the
    // picture instead of being cancelled by the camera.
    camera->FitRectangle({hips.x, 0.9f, 0}, {2.6f, 2.6f});
    Renderer::Get().Render();
    // A failed save ends Shot alone; the calling test carries on and is reported as failed.
    ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / (name + ".png")).string()));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(1.0 / 60);
  }

  std::filesystem::path folder;
  Camera* camera = nullptr;
  // Must be set by the test before the first Shot, which reads the hips through it.
  RagdollRig* rig = nullptr;
};

TEST_F(RagdollPictures, HitFallAndGetUp) {
  Stage();
  SceneObject* target = InstantiateTemplate(*world, "templates/target_figure");
  target->GetTransform().SetRotation(math::Euler({0, 180, 0}));
  Transform& body = *target->GetTransform().Find("Body");
  auto* mixer = body.GetSceneObject().GetComponent<AnimationMixer>();
  rig = target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<RagdollRig>();
  Assets& assets = world->Get<Assets>();
  mixer->Play(assets.Load<AnimationClip>("animations/target_idle"), 0);
  Frames(60);
  Shot("00_idle");
  Frames(45);
  Shot("01_idle");

  SceneObject* ball = world->CreateSceneObject("Ball");
  ball->GetTransform().SetPosition({-1.6f, 1.25f, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.15f);
  auto* ballMesh = ball->AddComponent<MeshRenderer>();
  ballMesh->SetShape(PrimitiveShape::Sphere);
  ballMesh->SetSize({0.3f, 0.3f, 0.3f});
  auto* ballBody = ball->AddComponent<Rigidbody>();
  ballBody->SetMass(5);
  // At 16 m/s the ball covers about 0.27 m per frame, nearly its own 0.3 m diameter, so discrete
  // checks could miss a thin limb.
  ballBody->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  ballBody->SetVelocity({16, 0, 0});
  // Five frames carry the ball up to 1.33 m, from x = -1.6 to about -0.27, where it meets the
  // figure.
  Frames(5);
  // With no pin or muscle weight the doll goes limp, and full mapping weight makes the drawn body
  // follow it.
  rig->SetPinWeight(0);
  rig->SetMuscleWeight(0);
  rig->SetMappingWeight(1);
  rig->FindMuscle("Chest")->GetRigidbody()->AddForce({60, 25, 0}, ForceMode::Impulse);
  int shot = 2;
  // The gaps widen as the motion slows: pictures fall 3, 9, 18, 30, 50, 80, 140 and 260 frames
  // after the push.
  for (int frames : {3, 6, 9, 12, 20, 30, 60, 120}) {
    Frames(frames);
    Shot((shot < 10 ? "0" : "") + std::to_string(shot) + "_fall");
    ++shot;
  }
  EXPECT_LT(rig->GetHipsMuscle()->GetTransform().GetPosition().y, 0.4f);

  // Stand the body where the hips lie, facing so that the get-up clip starts from the same pose.
  Transform& hips = rig->GetHipsMuscle()->GetTransform();
  Vector3 up = hips.GetUp();
  // Hips whose forward axis points upward mean the figure lies on its back. The hips' up axis runs
  // towards the head, so on the back the figure faces away from it. With up = (1, 0, 0) and
  // forward = (0, 1, 0), facing becomes (-1, 0, 0).
  bool onBack = glm::dot(hips.GetForward(), math::kUp) >= 0;
  Vector3 facing = math::Normalized(math::ProjectOnPlane(onBack ? -up : up, math::kUp));
  Vector3 at = hips.GetPosition();
  target->GetTransform().SetPositionAndRotation({at.x, 0, at.z}, math::LookRotation(facing));
  body.SetLocalPosition(Vector3(0));
  body.SetLocalRotation(math::Identity());
  mixer->Play(
      assets.Load<AnimationClip>(onBack ? "animations/target_getup_back" : "animations/target_getup_front"),
      0);
  // Sixteen frames hand control back gradually, with both ends included: at i = 6, t is 0.4 and
  // mapping is 0.6. A sudden switch would snap the limbs to the clip.
  for (int i = 0; i <= 15; ++i) {
    float t = i / 15.0f;
    rig->SetPinWeight(t);
    rig->SetMuscleWeight(t);
    rig->SetMappingWeight(1 - t);
    Frames(1);
  }
  for (int frames : {10, 20, 20, 20, 20, 20}) {
    Frames(frames);
    Shot(std::to_string(shot) + "_getup");
    ++shot;
  }
  mixer->Play(assets.Load<AnimationClip>("animations/target_idle"), 0.3f);
  Frames(60);
  Shot(std::to_string(shot) + "_stood");
  // The hips reference still points at the live transform, so this reads the height after the
  // get-up.
  EXPECT_GT(hips.GetPosition().y, 0.8f) << "it stood up again";
}

TEST_F(RagdollPictures, HitInSlowMotion) {
  Stage();
  SceneObject* target = InstantiateTemplate(*world, "templates/target_figure");
  target->GetTransform().SetRotation(math::Euler({0, 180, 0}));
  rig = target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<RagdollRig>();
  Frames(30);
  // Each 1/60 s frame now advances the simulation by about 1/300 s.
  world->Time().timeScale = 0.2f;
  rig->SetPinWeight(0);
  rig->SetMuscleWeight(0);
  rig->SetMappingWeight(1);
  rig->FindMuscle("Chest")->GetRigidbody()->AddForce({60, 25, 0}, ForceMode::Impulse);
  Vector3 last = rig->FindMuscle("Head")->GetTransform().GetPosition();
  float worstStep = 0;
  for (int i = 0; i < 8; ++i) {
    Frames(4);
    Shot("slow_" + std::to_string(i));
    Vector3 head = rig->FindMuscle("Head")->GetTransform().GetPosition();
    // Measured from picture to picture, so one step spans four frames of head movement.
    worstStep = std::max(worstStep, glm::length(head - last));
    last = head;
  }
  // Drawn poses move on every frame in slow motion, never in whole-step jumps.
  EXPECT_LT(worstStep, 0.12f);
}

}  // namespace
}  // namespace engine
