// The camera rig controllers and the free-look shake on the shipped samples: real input
// actions fed through the engine's input, the bus, the saves and the brain.
#include <gtest/gtest.h>

#include "core/events/event_controller.h"
#include "engine/assets/scenes.h"
#include "engine/cameras/free_look.h"
#include "engine/feedback/camera_shake_events.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/camera/free_look_rig_shake.h"
#include "game/camera/rig_controllers.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

using core::DefaultEventMessage;
using core::EventController;

struct CameraRigsTest : GameTest {
  engine::Scene& Load(const char* name, core::ControlTypeNames control) {
    engine::Storage::Saves().Set<int32_t>(engine::EnumToString(core::DefaultSaveNames::WEBGLControlType),
                                          static_cast<int32_t>(control));
    engine::Scene& scene = engine::Scenes::Load(world, name);
    Frames(1);
    return scene;
  }
  void Key(engine::KeyCode key, bool down) { input.FeedKey(key, down); }
  template <class T>
  T* Find(engine::Scene& scene, const char* path) {
    engine::SceneObject* object = scene.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  engine::Input& input = world.Get<engine::Input>();
};

float Yaw(const engine::Transform& t) {
  return t.GetLocalEulerAngles().y;
}

TEST_F(CameraRigsTest, TheThirdPersonRigTurnsByTheSavedControlRowAndSensitivityOnceATick) {
  engine::Scene& scene = Load("samples/third_person", core::ControlTypeNames::Mobile);
  engine::Transform& target = scene.Find("Player/CameraTarget")->GetTransform();
  auto* controller = Find<ThirdPersonRigController>(scene, "Rig Controller");
  ASSERT_NE(controller, nullptr);
  target.SetLocalEulerAngles({0, 0, 0});  // level: yaw about its own up is yaw about the world's

  Key(engine::KeyCode::Right, true);
  Frames(1);  // the action reads held from the next input pass on
  float before = Yaw(target);
  Frames(10);
  EXPECT_NEAR(Yaw(target) - before, 9, 1e-3f) << "0.9 degrees a tick";

  EventController::Invoke(DefaultEventMessage::OnCameraHorizontalSensitiveSet, 2.0f);
  // Enabling again must not add a second tick.
  controller->SetEnabled(false);
  controller->SetEnabled(true);
  before = Yaw(target);
  Frames(10);
  EXPECT_NEAR(Yaw(target) - before, 18, 1e-3f);

  EventController::Invoke(DefaultEventMessage::OnCameraRotationSwitch, false);
  before = Yaw(target);
  Frames(5);
  EXPECT_FLOAT_EQ(Yaw(target), before);
  EventController::Invoke(DefaultEventMessage::OnCameraRotationSwitch, true);
  Frames(5);
  EXPECT_NEAR(Yaw(target) - before, 9, 1e-3f);

  // Without a follow target it turns nothing, and stays stopped.
  controller->RemoveFollowTarget();
  EXPECT_FALSE(controller->GetCanRotate());
  before = Yaw(target);
  Frames(5);
  EXPECT_FLOAT_EQ(Yaw(target), before);
  Key(engine::KeyCode::Right, false);
}

TEST_F(CameraRigsTest, ThePitchIsClampedBelowAndAboveTheHorizonAndTheRollRemoved) {
  engine::Scene& scene = Load("samples/third_person", core::ControlTypeNames::Keyboard);
  engine::Transform& target = scene.Find("Player/CameraTarget")->GetTransform();
  auto* controller = Find<ThirdPersonRigController>(scene, "Rig Controller");
  struct Case {
    float pitch, expected;
  };
  // The sample allows 30 degrees down and 30 up (330).
  for (Case c : {Case{50, 30}, Case{320, 330}, Case{20, 20}, Case{340, 340}, Case{0, 0}}) {
    target.SetLocalEulerAngles({c.pitch, 15, 12});
    controller->UpdateCamera();
    engine::Vector3 angles = target.GetLocalEulerAngles();
    EXPECT_NEAR(angles.x, c.expected, 1e-2f) << c.pitch;
    EXPECT_NEAR(angles.y, 15, 1e-2f);
    EXPECT_NEAR(std::fmod(angles.z + 180, 360) - 180, 0, 1e-2f);
  }
}

TEST_F(CameraRigsTest, TheFreeLookControllerFeedsSmoothedAxesOnlyWhileItsButtonIsHeld) {
  engine::Scene& scene = Load("samples/free_look", core::ControlTypeNames::Keyboard);
  auto* rig = Find<engine::FreeLook>(scene, "Free Look");
  ASSERT_NE(rig, nullptr);
  engine::AxisState& x = rig->GetXAxis();
  EXPECT_EQ(x.SpeedMode, engine::AxisState::SpeedModes::InputValueGain);
  EXPECT_TRUE(x.InputAxisName.empty()) << "the rig reads no input of its own";

  Key(engine::KeyCode::Right, true);
  Frames(3);
  EXPECT_FLOAT_EQ(x.InputAxisValue, 0) << "not without the button";
  EXPECT_FLOAT_EQ(x.Value, 20);

  Key(engine::KeyCode::Space, true);
  Frames(10);
  // k = 0.02 s x 8 = 0.16 a frame toward the raw 1.
  EXPECT_GT(x.InputAxisValue, 0.7f);
  EXPECT_LT(x.InputAxisValue, 1.0f);
  EXPECT_FLOAT_EQ(x.MaxSpeed, 0.4f);
  EXPECT_GT(x.Value, 22);

  // Letting go of the button decays the values at the same rate, once for each event of the
  // three actions (each raises one a frame).
  Key(engine::KeyCode::Space, false);
  Frames(2);
  float held = x.InputAxisValue;
  Frames(1);
  EXPECT_NEAR(x.InputAxisValue, held * 0.84f * 0.84f * 0.84f, 1e-4f);

  // The switch stops turning: the rig's input values are zero at the next event.
  Key(engine::KeyCode::Space, true);
  EventController::Invoke(DefaultEventMessage::OnCameraRotationSwitch, false);
  Frames(1);
  EXPECT_FLOAT_EQ(x.InputAxisValue, 0);
  float value = x.Value;
  Frames(5);
  EXPECT_FLOAT_EQ(x.Value, value);
  Key(engine::KeyCode::Space, false);
  Key(engine::KeyCode::Right, false);
}

TEST_F(CameraRigsTest, AShakeRaisesTheOrbitGainsUntilItEndsOrIsStoppedOnItsChannel) {
  engine::Scene& scene = Load("samples/free_look", core::ControlTypeNames::Keyboard);
  auto* shake = Find<FreeLookRigShake>(scene, "Free Look");
  auto* rig = Find<engine::FreeLook>(scene, "Free Look");
  ASSERT_NE(shake, nullptr);
  auto* noise = rig->GetRig(1)->GetSceneObject().GetComponent<engine::CameraNoise>();
  EXPECT_FLOAT_EQ(shake->IdleAmplitude[1], 0.3f) << "read from the orbit at start";
  EXPECT_FLOAT_EQ(shake->IdleFrequency[1], 1);

  shake->TestShake();  // 0.3 s at amplitude 2, frequency 20, on its own channel
  Frames(1);
  EXPECT_FLOAT_EQ(noise->GetAmplitudeGain(), 2);
  EXPECT_NEAR(noise->GetFrequencyGain(), 1 + 19 * 0.08f, 1e-3f) << "eased at LerpSpeed 4";
  Frames(17);
  EXPECT_FLOAT_EQ(noise->GetAmplitudeGain(), 0.3f) << "back to idle at once";
  EXPECT_GT(noise->GetFrequencyGain(), 2) << "easing back";
  Frames(200);
  EXPECT_NEAR(noise->GetFrequencyGain(), 1, 1e-3f);

  engine::FeedbackChannelData other{engine::FeedbackChannelData::Mode::Int, 4, nullptr};
  engine::CameraShakeEvents::Trigger({0.1f, 3, 5, 0, 0, 0, false, other, false});
  Frames(1);
  EXPECT_FLOAT_EQ(noise->GetAmplitudeGain(), 0.3f) << "another channel";

  engine::CameraShakeEvents::Trigger({0.1f, 3, 5, 0, 0, 0, true, {}, false});
  Frames(100);
  EXPECT_FLOAT_EQ(noise->GetAmplitudeGain(), 3) << "an infinite shake stays";
  engine::CameraShakeEvents::TriggerStop(other);
  Frames(1);
  EXPECT_FLOAT_EQ(noise->GetAmplitudeGain(), 3);
  engine::CameraShakeEvents::TriggerStop({});
  Frames(1);
  EXPECT_FLOAT_EQ(noise->GetAmplitudeGain(), 0.3f);
}

}  // namespace
}  // namespace game::test
