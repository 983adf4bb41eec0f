/*
 * Stages a small level with real templates, feeds it mouse input and game events, and saves a PNG
 * at each stage for a person to look at. Stage builds the scene and fills the pointers that the
 * test and Shot use, Frames moves the world on, and Shot draws it as it stands. The checks cover
 * only that each picture was saved, not what it shows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "characters/register.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/register.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ball/ball_controller.h"
#include "game/behaviours/laser_behaviour.h"
#include "game/behaviours/spikes_behaviour.h"
#include "game/register.h"
#include "general/register.h"
#include "items/register.h"
#include "services/register.h"
#include "support/drawing_test.h"
#include "support/source_path.h"

namespace game::test {
namespace {

using namespace engine;

// The shipped ball, a target and both traps on a floor, drawn into the test's temporary folder
// (TUMBLESHOT_PICTURES names another folder): resting, aiming, flying and after a hit.
struct BallPictures : test_support::DrawingTest {
  // A skip in the base SetUp leaves only that function, so the return here keeps the rest from
  // running without what the base would have set up. The types of all modules are registered
  // before Stage instantiates templates that are built from them.
  void SetUp() override {
    DrawingTest::SetUp();
    if (IsSkipped()) return;
    core::RegisterCoreTypes();
    general::RegisterGeneralTypes();
    items::RegisterItemsTypes();
    characters::RegisterCharactersTypes();
    services::RegisterServicesTypes();
    RegisterGameTypes();
    Renderer::Get().SetDrawEveryFrame(false);
    world->Get<DataFolder>().SetRoot(test_support::SourcePath("data"));
    world->Get<engine::AudioDataFolder>().root = test_support::SourcePath("data");
    const char* out = std::getenv("TUMBLESHOT_PICTURES");
    folder = out ? std::filesystem::path(out) : std::filesystem::path(testing::TempDir()) / "ball_pictures";
    std::filesystem::create_directories(folder);
    world->Get<Input>().SetScreenSize({540, 960});
  }
  // Call this first in a test: Shot needs the camera made here. The floor box is 1 high and
  // centred at y = -0.5, so its top lies at y = 0 and the other heights count from there.
  void Stage() {
    SceneObject* ground = world->CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 6});
    auto* mesh = ground->AddComponent<MeshRenderer>();
    mesh->SetSize({40, 1, 6});
    // The world takes over the unique_ptr, so the mesh holds a plain pointer to a material the
    // world owns.
    auto* green = world->Adopt(std::make_unique<Material>(), &TypeOf<Material>());
    green->SetColor({0.62f, 0.86f, 0.6f, 1});
    mesh->SetMaterial(green);
    SceneObject* sun = world->CreateSceneObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(math::Normalized({0.4f, -0.7f, 0.6f})));
    sun->AddComponent<Light>();
    SceneObject* eye = world->CreateSceneObject("Main Camera");
    eye->GetTransform().SetRotation(math::Euler({6, 0, 0}));
    camera = eye->AddComponent<Camera>();
    ball = InstantiateTemplate(*world, "templates/ball");
    ball->GetTransform().SetPosition({-1.5f, 0.3f, 0});
    SceneObject* target = InstantiateTemplate(*world, "templates/target");
    target->GetTransform().SetPosition({3, 0, 0});
    target->GetTransform().SetRotation(math::Euler({0, 180, 0}));
    laser = InstantiateTemplate(*world, "templates/laser");
    laser->GetTransform().SetPosition({-4, 3.2f, 0});
    spikes = InstantiateTemplate(*world, "templates/spikes");
    spikes->GetTransform().SetPosition({0.8f, 0, 0});
  }
  // Draws without running a frame, so two calls in a row show the same moment in a wide and a
  // close view. A failed save ends only this call; the test goes on to the next picture.
  void Shot(const std::string& name, Vector3 center = {-0.5f, 1.4f, 0}, Vector2 size = {8.5f, 8.5f}) {
    camera->FitRectangle(center, size);
    Renderer::Get().Render();
    ASSERT_TRUE(Renderer::Get().SaveScreenshot((folder / (name + ".png")).string()));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(1.0 / 60);
  }

  std::filesystem::path folder;
  Camera* camera = nullptr;
  SceneObject* ball = nullptr;
  SceneObject* laser = nullptr;
  SceneObject* spikes = nullptr;
};

TEST_F(BallPictures, RestAimFlyAndSmile) {
  Stage();
  Frames(30);
  // Gameplay starts after half a second of frames (30 at 1/60 s), and another half second passes
  // before the first picture.
  core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStart);
  laser->GetComponent<LaserBehaviour>()->Activate(true);
  spikes->GetComponent<SpikesBehaviour>()->Activate(true);
  Frames(30);
  Shot("0_rest");
  Shot("0_traps_close", {-1.6f, 1.6f, 0}, {6.5f, 4});
  Input& input = world->Get<Input>();
  input.FeedMouseMove({200, 300});
  input.FeedMouseButton(MouseButton::Left, true);
  Frames(1);
  // The drag is a share of the 540x960 screen: 0.3 of its width and 0.12 of its height, or 162 and
  // 115.2 pixels. The frame before it lets the press be seen at its own point.
  input.FeedMouseMove({200 + 0.3f * 540, 300 + 0.12f * 960});
  Frames(20);
  Shot("1_aim");
  Shot("1_aim_close", ball->GetTransform().GetPosition() + Vector3(0.8f, 0.4f, 0), {3.2f, 3.2f});
  input.FeedMouseButton(MouseButton::Left, false);
  Frames(14);
  Shot("2_fly");
  Frames(30);
  // The event is sent by hand, so the smile does not depend on where the throw landed.
  core::EventController::Invoke(core::DefaultEventMessage::OnTargetCompleted);
  Frames(2);
  Shot("3_hit");
  Shot("3_smile_close", ball->GetTransform().GetPosition() + Vector3(0, 0.3f, 0), {2, 2});
}

}  // namespace
}  // namespace game::test
