// Virtual cameras driving a real Camera through the brain: following, priorities and blends,
// update methods, the free-look orbits and axes, target groups and noise.
#include <gtest/gtest.h>

#include "engine/cameras/camera_brain.h"
#include "engine/cameras/free_look.h"
#include "engine/cameras/target_group.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Fixture in which a new World holds an eye object, carrying both the real Camera and the brain,
// and a target object at the origin. The raw pointers point at things the world owns, so they are
// valid only while their objects have not been destroyed.
struct CamerasTest : ::testing::Test {
  // Seconds per frame. Frame counts in the tests rest on it: 25 frames are 0.5 s and 50 are 1 s.
  static constexpr double kFrame = 0.02;
  CamerasTest() {
    RegisterEngineTypes();
    SceneObject* eye = world.CreateSceneObject("Main Camera");
    camera = eye->AddComponent<Camera>();
    brain = eye->AddComponent<CameraBrain>();
    target = &world.CreateSceneObject("Target")->GetTransform();
  }
  // Works for any component with the same follow, priority and offset setters, which is how the
  // free-look test makes its rig. The default offset is 2 above and 6 behind the target.
  template <class T = VirtualCamera>
  T* MakeCamera(const char* name, int priority, Vector3 offset = {0, 2, -6}) {
    SceneObject* object = world.CreateSceneObject(name);
    // The object sleeps while its component is set up, so the camera first becomes active with its
    // target, priority and offset already in place.
    object->SetActive(false);
    T* vcam = object->AddComponent<T>();
    vcam->SetFollow(target);
    vcam->SetPriority(priority);
    vcam->SetFollowOffset(offset);
    object->SetActive(true);
    return vcam;
  }
  void Frames(int count, double step = kFrame) {
    for (int i = 0; i < count; ++i) world.RunFrame(step);
  }
  // Reads the real camera's transform, not a virtual one's, so each check covers what the brain
  // finally wrote.
  Vector3 Eye() const { return camera->GetTransform().GetPosition(); }

  World world;
  Camera* camera;
  CameraBrain* brain;
  Transform* target;
};

// Compares axis by axis, so the tolerance bounds each coordinate and not the length of the
// difference.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CamerasTest, TheLiveCameraFollowsInItsTargetsFrameAndAimsAtTheLookAtTarget) {
  VirtualCamera* vcam = MakeCamera("Rig", 10);
  vcam->SetFieldOfView(42);
  // The offset (0, 2, -6) added to (1, 0, 3) gives the eye at (1, 2, -3).
  target->SetPosition({1, 0, 3});
  Frames(1);
  EXPECT_EQ(brain->GetActiveVirtualCamera(), vcam);
  ExpectNear(Eye(), {1, 2, -3});
  EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 42);

  // Turning the target swings the camera round behind it: yaw 90 puts -Z on -X.
  target->SetEulerAngles({0, 90, 0});
  Frames(1);
  // The turned offset is (-6, 2, 0), and adding (1, 0, 3) gives (-5, 2, 3).
  ExpectNear(Eye(), {-5, 2, 3});
  ExpectNear(camera->GetTransform().GetForward(), target->GetForward());

  Transform* point = &world.CreateSceneObject("Point")->GetTransform();
  // The point shares the eye's x and y and lies 7 further along z, so the aim must be exactly +Z
  // although the target still faces +X.
  point->SetPosition({-5, 2, 10});
  vcam->SetLookAt(point);
  Frames(1);
  ExpectNear(camera->GetTransform().GetForward(), {0, 0, 1});

  // Without targets it stays where its object is.
  vcam->SetFollow(nullptr);
  vcam->SetLookAt(nullptr);
  vcam->GetTransform().SetPosition({7, 7, 7});
  Frames(1);
  ExpectNear(Eye(), {7, 7, 7});
}

TEST_F(CamerasTest, APriorityChangeBlendsEasedAndABlendInterruptedStartsFromWhereTheViewIs) {
  // Both cameras sit on the target's z axis, so a blend between them shows in z alone, from -4 to
  // -14.
  VirtualCamera* near = MakeCamera("Near", 10, {0, 0, -4});
  VirtualCamera* far = MakeCamera("Far", 5, {0, 0, -14});
  Frames(1);
  EXPECT_EQ(brain->GetActiveVirtualCamera(), near);
  ExpectNear(Eye(), {0, 0, -4});

  far->SetPriority(20);
  Frames(25);  // half of the default 1 s blend
  EXPECT_TRUE(brain->IsBlending());
  // Halfway between -4 and -14 is -9. An ease that is symmetric about its middle passes there at
  // half time.
  EXPECT_NEAR(Eye().z, -9, 0.05f) << "eased: halfway at half time";
  Frames(25);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Eye(), {0, 0, -14});

  // 30 beats the far camera's 20. Ten frames are 0.2 s, so the next change comes well inside the 1
  // s blend.
  near->SetPriority(30);
  Frames(10);
  float midway = Eye().z;
  near->SetPriority(0);  // back to the far one in mid-blend: no jump
  Frames(1);
  // A blend that started again from the near camera's own place would jump to about -4. Starting
  // from the current view, one frame moves it less than 0.1.
  EXPECT_NEAR(Eye().z, midway, 0.1f);
  // 60 frames are 1.2 s, enough for a whole default blend to finish.
  Frames(60);
  ExpectNear(Eye(), {0, 0, -14});

  // Disabling the live camera hands over to the next; equal priorities favour the later one.
  VirtualCamera* twin = MakeCamera("Twin", 20, {0, 0, -2});
  Frames(60);
  EXPECT_EQ(brain->GetActiveVirtualCamera(), twin);
  // With the twin disabled, the far camera's 20 beats the 0 left on the near one.
  twin->SetEnabled(false);
  Frames(60);
  EXPECT_EQ(brain->GetActiveVirtualCamera(), far);
}

TEST_F(CamerasTest, UpdateMethodsDecideWhenCamerasMove) {
  struct Case {
    CameraBrain::UpdateMethod method;
    double frame;
    int frames;
    float expectedX;  // after the target moved to x = 3 and `frames` frames ran
  };
  const Case cases[] = {
      {CameraBrain::UpdateMethod::LateUpdate, 0.01, 1, 3},
      {CameraBrain::UpdateMethod::SmartUpdate, 0.01, 1, 3},
      {CameraBrain::UpdateMethod::FixedUpdate, 0.01, 1, 0},  // no physics step yet
      {CameraBrain::UpdateMethod::FixedUpdate, 0.01, 2, 3},
      {CameraBrain::UpdateMethod::ManualUpdate, 0.02, 5, 0},
  };
  MakeCamera("Rig", 10, {0, 0, -5});
  for (const Case& c : cases) {
    // Each case starts from the same state: three late-updated frames bring the view back to x =
    // 0, whatever method the case before it used.
    brain->SetUpdateMethod(CameraBrain::UpdateMethod::LateUpdate);
    target->SetPosition({0, 0, 0});
    Frames(3, 0.02);
    brain->SetUpdateMethod(c.method);
    target->SetPosition({3, 0, 0});
    // For FixedUpdate the frame length matters: one frame of 0.01 s does not reach a physics step,
    // but two together do.
    Frames(c.frames, c.frame);
    EXPECT_NEAR(Eye().x, c.expectedX, 1e-4f) << EnumToString(c.method) << " after " << c.frames;
  }
  // The last case left the target at x = 3 and the view at 0. The call moves the camera at once,
  // without a frame.
  brain->ManualUpdate();
  EXPECT_NEAR(Eye().x, 3, 1e-4f);
}

TEST_F(CamerasTest, AFreeLookRigOrbitsByItsAxesAndBlendsTheNoiseOfItsNearestOrbits) {
  FreeLook* rig = MakeCamera<FreeLook>("FreeLook", 10);
  ASSERT_EQ(rig->GetOrbitCount(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(rig->GetRig(i), nullptr);
    EXPECT_TRUE(rig->GetRig(i)->IsRigPart());
  }
  // One past the last orbit gives null and not an error.
  EXPECT_EQ(rig->GetRig(3), nullptr);
  // The target is 1 m up, so each expected height is the orbit's height plus 1: the middle orbit's
  // 2.5 becomes 3.5.
  target->SetPosition({0, 1, 0});
  struct Case {
    float x, y;
    Vector3 eye;
  };
  // Default orbits: top 4.5 m up at 2.5 m, middle 2.5 at 5, bottom 0.4 at 3.
  const Case cases[] = {{0, 0.5f, {0, 3.5f, -5}},
                        {0, 1, {0, 5.5f, -2.5f}},
                        {0, 0, {0, 1.4f, -3}},
                        {90, 0.5f, {-5, 3.5f, 0}},
                        {0, 0.75f, {0, 4.5f, -3.75f}}};
  // Y runs from 0 at the bottom orbit to 1 at the top. At 0.75 the rig is halfway from middle to
  // top: height (2.5 + 4.5) / 2 + 1 = 4.5 and radius (5 + 2.5) / 2 = 3.75.
  for (const Case& c : cases) {
    // The input names are cleared so that input does not move the axes off the values set below.
    rig->GetXAxis().InputAxisName.clear();
    rig->GetYAxis().InputAxisName.clear();
    rig->GetXAxis().Value = c.x;
    rig->GetYAxis().Value = c.y;
    Frames(1);
    ExpectNear(Eye(), c.eye);
  }
  EXPECT_EQ(brain->GetActiveVirtualCamera(), rig) << "never one of its parts";

  // Only the bottom orbit shakes, so at the top the view is still.
  CameraNoise* noise = rig->GetRig(2)->GetSceneObject().AddComponent<CameraNoise>();
  rig->GetYAxis().Value = 1;
  Frames(1);
  Quaternion still = camera->GetTransform().GetRotation();
  Frames(7);
  EXPECT_NEAR(math::Angle(still, camera->GetTransform().GetRotation()), 0, 1e-3f);
  rig->GetYAxis().Value = 0;
  float largest = 0;
  // One second of frames at the bottom orbit. The error is measured against a pure aim from the
  // eye to the target, so the orbit itself adds nothing to it.
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    largest = std::max(largest, math::Angle(math::LookRotation(target->GetPosition() - Eye()),
                                            camera->GetTransform().GetRotation()));
  }
  EXPECT_GT(largest, 0.2f);
  // One degree on each of two axes combines to about 1.41 degrees, which leaves room below the
  // limit.
  EXPECT_LT(largest, 2.0f) << "within the 1-degree profile on two axes";
  // At zero gain the view must aim straight at the target again, which shows the shake came from
  // this component.
  noise->SetAmplitudeGain(0);
  Frames(1);
  EXPECT_NEAR(
      math::Angle(math::LookRotation(target->GetPosition() - Eye()), camera->GetTransform().GetRotation()), 0,
      1e-2f);
}

TEST_F(CamerasTest, AxesMoveBySpeedModeAndWrapOrClamp) {
  struct Case {
    AxisState::SpeedModes mode;
    bool wrap;
    float start, input, expected;
  };
  // MaxSpeed multiplies by the time step, 300 * 0.02 * 1 = 6, while InputValueGain ignores it, 0.5
  // * 300 = 150. From 170 a gain of 30 reaches 200, which wraps to -160 or clamps to 180.
  const Case cases[] = {
      {AxisState::SpeedModes::MaxSpeed, true, 0, 1, 6},  // 300/s for 0.02 s
      {AxisState::SpeedModes::InputValueGain, true, 0, 0.5f, 150},
      {AxisState::SpeedModes::InputValueGain, true, 170, 0.1f, -160},  // past 180 comes round
      {AxisState::SpeedModes::InputValueGain, false, 170, 0.1f, 180},
      {AxisState::SpeedModes::InputValueGain, false, -170, -1, -180},
  };
  for (const Case& c : cases) {
    AxisState axis;
    axis.SpeedMode = c.mode;
    axis.Wrap = c.wrap;
    axis.Value = c.start;
    axis.InputAxisValue = c.input;
    axis.Update(world, 0.02f);
    EXPECT_NEAR(axis.Value, c.expected, 1e-3f) << c.start << " + " << c.input;
  }
}

TEST_F(CamerasTest, ATargetGroupSitsAtItsWeightedCentreAndIsFramedWhole) {
  SceneObject* groupObject = world.CreateSceneObject("Group");
  auto* group = groupObject->AddComponent<CameraTargetGroup>();
  Transform* a = &world.CreateSceneObject("A")->GetTransform();
  Transform* b = &world.CreateSceneObject("B")->GetTransform();
  Transform* gone = &world.CreateSceneObject("Gone")->GetTransform();
  a->SetPosition({-4, 0, 0});
  b->SetPosition({8, 0, 0});
  // Weights 2 at x = -4 and 1 at x = 8 balance at (2 * -4 + 1 * 8) / 3 = 0.
  group->AddMember(a, 2, 1);
  group->AddMember(b, 1, 1);
  group->AddMember(gone, 5, 1);
  group->AddMember(b, 1, 2);  // a member again: new weight and radius only
  EXPECT_EQ(group->GetTargets().size(), 3u);
  // Destroying a member's object must not break the group, which still lists it at this point.
  world.Destroy(&gone->GetSceneObject());
  Frames(1);
  group->Refresh();
  ExpectNear(groupObject->GetTransform().GetPosition(), {0, 0, 0});
  // The radius is the furthest reach of a member from the centre: b gives 8 + 2 = 10, and a only 4
  // + 1 = 5.
  EXPECT_FLOAT_EQ(group->GetRadius(), 10);  // b at 8 with radius 2

  VirtualCamera* vcam = MakeCamera("Rig", 10, {0, 0, -3});
  vcam->SetFollow(&groupObject->GetTransform());
  vcam->SetLookAt(&groupObject->GetTransform());
  Frames(1);
  // 10 m / sin(30 degrees) = 20 m back.
  ExpectNear(Eye(), {0, 0, -20}, 1e-2f);
  group->RemoveMember(b);
  // Removing a transform that is no longer a member does nothing.
  group->RemoveMember(b);
  Frames(1);
  ExpectNear(groupObject->GetTransform().GetPosition(), {-4, 0, 0});
  // The remaining member has radius 1, which needs 1 / sin(30 degrees) = 2 m. The offset's 3 m is
  // already more, so it stands.
  ExpectNear(Eye(), {-4, 0, -3}, 1e-2f);  // a small group needs no backing off
}

TEST_F(CamerasTest, ADestroyedLiveCameraLeavesTheViewWhereItWas) {
  VirtualCamera* vcam = MakeCamera("Rig", 10, {0, 0, -5});
  Frames(1);
  ExpectNear(Eye(), {0, 0, -5});
  SceneObject& object = vcam->GetSceneObject();
  // The virtual camera goes with its object, so vcam must not be used after this.
  world.Destroy(&object);
  Frames(1);
  EXPECT_EQ(brain->GetActiveVirtualCamera(), nullptr);
  // Moving the target shows whether something still follows it: the eye would go to x = 9.
  target->SetPosition({9, 0, 0});
  Frames(1);
  ExpectNear(Eye(), {0, 0, -5});  // no live camera moves nothing
}

}  // namespace
}  // namespace engine
