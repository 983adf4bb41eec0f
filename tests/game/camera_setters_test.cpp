// The small camera setters on a scene of their own, and the drag-to-pan camera on the shipped
// sample with its interface header.
#include "game/camera/camera_setters.h"

#include <gtest/gtest.h>

#include "core/timers/timers_controller.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/feedback/time_scale.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/game_fixture.h"
#include "support/source_path.h"

namespace game::test {
namespace {

// The scene pointer stays null until LoadSetters or a derived constructor sets it, and both Find
// and At go through it, so a test has to load first.
struct CameraSettersTest : GameTest {
  template <class T>
  T* Find(const char* path) {
    // A wrong path gives null here, whereas At dereferences what it finds and needs a path that
    // exists.
    engine::SceneObject* object = scene->Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  void LoadSetters() {
    // The root has to change before the load, because camera_setters is a scene of the test data.
    // The frame run afterwards lets the components start, which the brain test relies on.
    world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("tests/game/data"));
    scene = &engine::Scenes::Load(world, "camera_setters");
    Frames(1);
  }
  engine::Transform* At(const char* path) { return &scene->Find(path)->GetTransform(); }
  engine::Scene* scene = nullptr;
};

TEST_F(CameraSettersTest, TheGroupSetterAddsRemovesLaterEvenWhenPausedAndKeepsTheOriginalMembers) {
  LoadSetters();
  auto* setter = Find<CameraTargetGroupSetter>("Setters");
  auto* group = Find<engine::CameraTargetGroup>("Group");
  ASSERT_EQ(group->GetTargets().size(), 2u);
  // The scene's two members plus these three make five, so index 4 is the last one added, and its
  // weight and radius are those the setter gives.
  setter->SetTargets({At("C"), At("D"), At("E")});
  ASSERT_EQ(group->GetTargets().size(), 5u);
  EXPECT_FLOAT_EQ(group->GetTargets()[4].weight, 1);
  EXPECT_FLOAT_EQ(group->GetTargets()[4].radius, 2);
  // Takes effect at once, with no frame run in between, and leaves the two members that the scene
  // itself put in the group.
  setter->RemoveAllTargets();
  ASSERT_EQ(group->GetTargets().size(), 2u);
  EXPECT_EQ(group->GetTargets()[1].target.Get(), At("B"));

  // Removing waits a second of unscaled time, so a paused game still loses the member.
  setter->AddTarget(At("C"));
  // The request needs frames to reach the clock, so the pause is asserted before the removal
  // starts; otherwise the wait could pass on scaled time and prove nothing.
  world.Get<engine::TimeScaleRequests>().Push(0, 0, 0);
  Frames(2);
  ASSERT_EQ(world.Time().timeScale, 0);
  setter->RemoveTarget(At("C"));
  // At 0.02 s a frame, 45 frames are 0.9 s, and C is still at index 2 behind the two original
  // members. Ten more make 1.1 s, past the delay, and the lookup gives -1.
  Frames(45);
  EXPECT_EQ(group->FindMember(At("C")), 2);
  Frames(10);
  EXPECT_EQ(group->FindMember(At("C")), -1);
  EXPECT_EQ(group->GetTargets().size(), 2u);
}

TEST_F(CameraSettersTest, FovTargetsAndBrainSettersActOnTheirRigAndBrain) {
  LoadSetters();
  auto* brain = Find<engine::CameraBrain>("Main Camera");
  EXPECT_EQ(brain->GetUpdateMethod(), engine::CameraBrain::UpdateMethod::FixedUpdate) << "set at start";
  EXPECT_EQ(brain->GetBlendUpdateMethod(), engine::CameraBrain::BlendUpdateMethod::FixedUpdate);
  auto* switcher = Find<CameraBrainUpdateSwitcher>("Setters");
  using M = engine::CameraBrain::UpdateMethod;
  // The brain starts on FixedUpdate, so that switch is tried last: in this order every call has to
  // change the method, and one that did nothing would fail.
  const std::pair<void (CameraBrainUpdateSwitcher::*)(), M> switches[] = {
      {&CameraBrainUpdateSwitcher::SwitchToManualUpdate, M::ManualUpdate},
      {&CameraBrainUpdateSwitcher::SwitchToSmartUpdate, M::SmartUpdate},
      {&CameraBrainUpdateSwitcher::SwitchToLateUpdate, M::LateUpdate},
      {&CameraBrainUpdateSwitcher::SwitchToFixedUpdate, M::FixedUpdate}};
  for (auto [call, method] : switches) {
    (switcher->*call)();
    EXPECT_EQ(brain->GetUpdateMethod(), method);
  }
  switcher->BlendSwitchToLateUpdate();
  EXPECT_EQ(brain->GetBlendUpdateMethod(), engine::CameraBrain::BlendUpdateMethod::LateUpdate);

  auto* rig = Find<engine::VirtualCamera>("Rig");
  // The value is set on the rig but read from the main camera, and it takes a frame for the brain
  // to carry it across.
  Find<CameraFovSetter>("Setters")->SetFOV(35);
  Frames(1);
  EXPECT_FLOAT_EQ(Find<engine::Camera>("Main Camera")->GetFieldOfView(), 35);
  Find<CameraTargetsResetter>("Setters")->ResetTargets();
  EXPECT_EQ(rig->GetFollow(), nullptr);
  EXPECT_EQ(rig->GetLookAt(), nullptr);
}

// Uses the shipped sample, so it leaves the data root alone and fills in the base fixture's scene
// itself.
struct CameraDragTest : CameraSettersTest {
  CameraDragTest() {
    scene = &engine::Scenes::Load(world, "samples/camera_drag");
    Frames(1);
    camera = &scene->Find("Main Camera")->GetTransform();
  }
  // Screen fractions from the lower left.
  void Drag(engine::Vector2 from, engine::Vector2 to, bool release = true) {
    // Turns fractions into pixels: {0.25, 0.4} becomes (135, 384). The pointer is moved before the
    // button goes down, so the press lands on the starting point, and the frame after it lets the
    // press be seen before the drag.
    engine::Vector2 size{540, 960};
    input.FeedMouseMove(from * size);
    input.FeedMouseButton(engine::MouseButton::Left, true);
    Frames(1);
    input.FeedMouseMove(to * size);
    Frames(1);
    // Without the release the button stays down, and the caller has to feed the release itself.
    if (release) {
      input.FeedMouseButton(engine::MouseButton::Left, false);
      Frames(1);
    }
  }
  engine::Input& input = world.Get<engine::Input>();
  engine::Transform* camera;
};

TEST_F(CameraDragTest, ADragPansTheCameraAcrossTheGroundAgainstTheFinger) {
  engine::Vector3 start = camera->GetPosition();
  Drag({0.5f, 0.4f}, {0.25f, 0.4f});
  engine::Vector3 moved = camera->GetPosition() - start;
  // A quarter of the screen to the left at 14 m a screen: 3.5 m to the right, level.
  EXPECT_NEAR(moved.x, 3.5f, 1e-3f);
  EXPECT_NEAR(moved.y, 0, 1e-4f);
  EXPECT_NEAR(moved.z, 0, 1e-3f);
  EXPECT_FALSE(Find<MouseMoveCameraXZ>("Camera Drag")->IsDragging());

  // Upward on screen moves back along the camera's flat heading.
  start = camera->GetPosition();
  // A tenth of the screen at the same 14 m gives 1.4 m, negative because the camera moves back.
  // The start was read again, so the first drag doesn't count.
  Drag({0.5f, 0.3f}, {0.5f, 0.4f});
  EXPECT_NEAR((camera->GetPosition() - start).z, -1.4f, 1e-3f);
}

TEST_F(CameraDragTest, APressOverTheInterfaceStartsNoDragAndAReleaseThereEndsOne) {
  engine::Vector3 start = camera->GetPosition();
  // The press at 0.96 of the height is on the header. The pointer then leaves it with the button
  // down, and that must not start a drag late.
  Drag({0.5f, 0.96f}, {0.2f, 0.5f});
  EXPECT_EQ(camera->GetPosition(), start) << "pressed on the header";

  // The other way round: pressed on open ground and carried onto the header, the drag goes on
  // until the button is released.
  Drag({0.5f, 0.5f}, {0.5f, 0.96f}, false);
  auto* drag = Find<MouseMoveCameraXZ>("Camera Drag");
  EXPECT_TRUE(drag->IsDragging());
  input.FeedMouseButton(engine::MouseButton::Left, false);
  Frames(1);
  EXPECT_FALSE(drag->IsDragging()) << "released over the header";
}

}  // namespace
}  // namespace game::test
