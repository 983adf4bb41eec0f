/*
 * Renders one picture for each of three marker positions and checks in the same pass that head and
 * hand point at the marker within 2 degrees. Stage builds the scene and sets the camera and marker
 * pointers, the test adds the solvers and runs frames, and Shot draws and saves, so Stage has to
 * come first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/aim_ik.h"
#include "engine/animation/animation_mixer.h"
#include "engine/animation/look_at_ik.h"
#include "engine/assets/assets.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/device/window.h"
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

// The target figure looking and pointing its right arm at a marker, drawn into the test's
// temporary folder (TUMBLESHOT_PICTURES names another folder).
struct IKPictures : test_support::DrawingTest {
  void SetUp() override {
    DrawingTest::SetUp();
    // A skip or fatal failure inside the base SetUp returns only from that function, so it is
    // checked here before the renderer is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    // Frames that merely settle the pose are not drawn; Shot asks for the one image it needs.
    Renderer::Get().SetDrawEveryFrame(false);
    const char* out = std::getenv("TUMBLESHOT_PICTURES");
    folder = out ? std::filesystem::path(out) : std::filesystem::path(testing::TempDir()) / "ik_pictures";
    std::filesystem::create_directories(folder);
  }

  // The world takes ownership, so the returned pointer is good as long as the world is.
  Material* Paint(Color color) {
    auto* material = world->Adopt(std::make_unique<Material>(), &TypeOf<Material>());
    material->SetColor(color);
    return material;
  }
  void Stage() {
    SceneObject* ground = world->CreateSceneObject("Ground");
    // One unit thick and centred at -0.5, the ground has its top at y = 0, where the figure
    // stands.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    auto* mesh = ground->AddComponent<MeshRenderer>();
    mesh->SetSize({40, 1, 10});
    mesh->SetMaterial(Paint({0.62f, 0.86f, 0.6f, 1}));
    SceneObject* sun = world->CreateSceneObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({0.5f, -0.7f, 0.5f})));
    sun->AddComponent<Light>();
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetRotation(math::Euler({8, 0, 0}));
    camera = eye->AddComponent<Camera>();
    marker = world->CreateSceneObject("Marker");
    auto* ball = marker->AddComponent<MeshRenderer>();
    ball->SetShape(PrimitiveShape::Sphere);
    ball->SetSize({0.12f, 0.12f, 0.12f});
    ball->SetMaterial(Paint({0.95f, 0.3f, 0.25f, 1}));
  }
  // The framed rectangle is 2.8 high around y = 1, so about -0.4 to 2.4, which takes in the
  // markers between 0.55 and 2.05. A failed save ends this helper only; the caller goes on to its
  // angle checks.
  void Shot(const std::string& name) {
    camera->FitRectangle({0, 1.0f, 0}, {2.8f, 2.8f});
    Renderer::Get().Render();
    ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / (name + ".png")).string()));
  }

  // The two pointers below belong to the world and stay null until Stage runs.
  std::filesystem::path folder;
  Camera* camera = nullptr;
  SceneObject* marker = nullptr;
};

TEST_F(IKPictures, LooksAndAimsAtAPoint) {
  Stage();
  SceneObject* target = InstantiateTemplate(*world, "templates/target_figure");
  // Turns the figure from +Z to about (0.5, 0, -0.87), mostly toward the camera, with its right
  // arm on the -X side where the markers are.
  target->GetTransform().SetRotation(math::Euler({0, 150, 0}));
  Transform& skeleton = *target->GetTransform().Find("Body/Skeleton");
  auto* mixer = target->GetTransform().Find("Body")->GetSceneObject().GetComponent<AnimationMixer>();
  mixer->Play(world->Get<Assets>().Load<AnimationClip>("animations/target_idle"), 0);
  Transform& chest = *skeleton.Find("Hips/Chest");
  Transform& head = *skeleton.Find("Hips/Chest/Head");
  Transform& hand = *skeleton.Find("Hips/Chest/UpperArm.R/Forearm.R/Hand");
  auto* look = skeleton.GetSceneObject().AddComponent<LookAtIK>();
  look->SetBones({&chest}, &head, {});
  // The look-at also turns the chest, which carries the arm along. The aim has to be solved after
  // that turn, or the hand would be moved off the marker again.
  look->SetBodyWeight(0.3f);
  look->SetTarget(&marker->GetTransform());
  auto* aim = skeleton.GetSceneObject().AddComponent<AimIK>();
  aim->GetBones() = {{Ref<Transform>(skeleton.Find("Hips/Chest/UpperArm.R")), 1}};
  aim->SetAimTransform(&hand);
  // The arm hangs along -Y, so the hand's local -Y is the direction it points in.
  aim->SetAxis({0, -1, 0});
  aim->SetClampWeight(0);
  aim->SetTarget(&marker->GetTransform());

  struct Pose {
    const char* name;
    Vector3 at;
  };
  for (Pose pose : {Pose{"ik_ahead", {-0.7f, 1.45f, -0.9f}}, Pose{"ik_high", {-0.55f, 2.05f, -0.7f}},
                    Pose{"ik_low", {-0.75f, 0.55f, -0.6f}}}) {
    marker->GetTransform().SetPosition(pose.at);
    // A third of a second for the animation and both solvers to settle on the moved marker before
    // the picture and the checks.
    for (int i = 0; i < 20; ++i) world->RunFrame(1.0 / 60);
    Shot(pose.name);
    // Both angles are measured from the bone's own solved position, since turning the arm also
    // moves the hand.
    EXPECT_LT(math::Angle(aim->GetAimDirection(), pose.at - hand.GetPosition()), 2.0f) << pose.name;
    EXPECT_LT(math::Angle(head.GetForward(), pose.at - head.GetPosition()), 2.0f) << pose.name;
  }
}

}  // namespace
}  // namespace engine
