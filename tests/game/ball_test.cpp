/*
 * Drives the shipped ball through aim, throw, cancel, death and revive, and checks speed, slow
 * motion, faces and resting place. The fixture puts the ball on a floor and starts gameplay;
 * Press, MoveTo and Release then feed the mouse and run one frame each, so the controller sees
 * every step separately. Limits such as the highest speed are read from the controller, so most
 * expectations follow the template's data. Several tests replace the player's part with core
 * events or direct calls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "characters/abilities/puppet_ability.h"
#include "core/attributes/attribute.h"
#include "core/attributes/attributes.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/feedback/time_scale.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ball/ball_controller.h"
#include "game/ball/ball_respawn.h"
#include "game/ball/ball_spawn_setup.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

// The shipped ball on a floor, thrown with the mouse on a 1000x2000 screen.
struct BallTest : GameTest {
  // Width and height differ so that a swipe measured in plain pixels cannot pass for one measured
  // as a share of each axis.
  static constexpr engine::Vector2 kScreen{1000, 2000};
  // The ball is placed before the first frames because its spawn point is taken at its start; the
  // revive test expects (0, 0.3, 0). Gameplay starts only after those frames, and without that
  // event a press does not aim.
  BallTest() {
    input().SetScreenSize(kScreen);
    engine::SceneObject* floor = world.CreateSceneObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 10});
    ball = engine::InstantiateTemplate(world, "templates/ball");
    ball->GetTransform().SetPosition({0, 0.3f, 0});
    controller = ball->GetComponent<BallController>();
    Frames(2);
    core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStart);
  }
  engine::Input& input() { return world.Get<engine::Input>(); }
  void Press(engine::Vector2 at) {
    input().FeedMouseMove(at);
    input().FeedMouseButton(engine::MouseButton::Left, true);
    Frames(1);
  }
  void MoveTo(engine::Vector2 at) {
    input().FeedMouseMove(at);
    Frames(1);
  }
  void Release() {
    input().FeedMouseButton(engine::MouseButton::Left, false);
    Frames(1);
  }
  // The far end of the aiming line, relative to the ball: the swipe test takes its length as the
  // length of the line, though the ball itself sits at y = 0.3.
  engine::Vector3 Tip() const { return controller->_lineRenderer->GetPositions().at(1); }
  // Faces are told apart by material pointer, not by content.
  const engine::Material* Face() const { return controller->_ballMeshRenderer->GetMaterial(); }

  engine::SceneObject* ball;
  BallController* controller;
};

struct Swipe {
  engine::Vector2 delta;  // pixels
  float speed;            // m/s
  float lineLength;       // metres
};

// A swipe of twice the full length is held at the greatest speed and line length. One twentieth of
// it gets the least speed, while the line still shrinks to a twentieth. Were `full` 0.4, full
// power would take 400 pixels across but 800 up or down.
TEST_F(BallTest, ASwipeSetsSpeedAndLineByItsShareOfTheScreenAlongTheFingersWay) {
  const float max = controller->_maxVelocity, min = controller->_minVelocity;
  const float full = controller->_maxSwipeDeltaMagnitude, line = controller->_maxDistance;
  ASSERT_GT(full, 0);
  // Full power is a swipe of `full` screens; in pixels that differs along X and Y.
  const Swipe swipes[] = {
      {{full * kScreen.x, 0}, max, line},
      {{0, -2 * full * kScreen.y}, max, line},
      {{-full * kScreen.x, 0}, max, line},
      {{full / 2 * kScreen.x, 0}, std::max(min, max / 2), line / 2},
      {{full / 20 * kScreen.x, 0}, min, line / 20},
  };
  for (const Swipe& swipe : swipes) {
    const engine::Vector2 start = kScreen / 2.0f;
    Press(start);
    MoveTo(start + swipe.delta);
    const engine::Vector3 velocity = controller->GetSelectedVelocity();
    EXPECT_NEAR(glm::length(velocity), swipe.speed, 1e-3f) << swipe.delta.x << "," << swipe.delta.y;
    EXPECT_NEAR(glm::length(Tip()), swipe.lineLength, 1e-3f);
    // Two unit vectors have a dot product of 1 only when they point the same way. Screen and world
    // Y share a sign, so the swipe to a lower y has to aim downward.
    EXPECT_NEAR(glm::dot(engine::math::Normalized(velocity),
                         engine::math::Normalized(engine::Vector3(swipe.delta, 0))),
                1, 1e-4f);
    EXPECT_EQ(velocity.z, 0);
    const engine::Transform& arrow = *controller->_arrowTransform;
    EXPECT_TRUE(arrow.GetSceneObject().IsActiveInHierarchy());
    EXPECT_NEAR(glm::dot(arrow.GetRight(), engine::math::Normalized(velocity)), 1, 1e-3f);
    Release();
    EXPECT_FALSE(arrow.GetSceneObject().IsActiveInHierarchy());
    // Stops the throw that Release just made, so that its speed does not carry into the next row.
    // The position is left as it is, since the checks are relative to the ball.
    controller->_rigidbody->SetVelocity({0, 0, 0});
  }
}

TEST_F(BallTest, AimingSlowsTimeAndReleasingThrowsWithTheLastVelocityAndRestoresIt) {
  auto& scale = world.Get<engine::TimeScaleRequests>();
  const engine::Material* normal = Face();
  Press({500, 1000});
  EXPECT_TRUE(controller->GetIsTrajectorySelecting());
  // The requested scale changes with the press, but the world's own time scale only gets there
  // over some frames, hence the 30 frames before it is checked.
  EXPECT_FLOAT_EQ(scale.GetTargetScale(), controller->_timeScaleOnTrajectory);
  EXPECT_NE(Face(), normal) << "aiming face";
  MoveTo({600, 1300});
  Frames(30);
  EXPECT_NEAR(world.Time().timeScale, controller->_timeScaleOnTrajectory, 0.02f);
  const engine::Vector3 chosen = controller->GetSelectedVelocity();
  Release();
  EXPECT_FLOAT_EQ(scale.GetTargetScale(), 1);
  EXPECT_EQ(Face(), normal);
  // The throw must keep over 0.8 of the chosen velocity along its direction, which leaves room for
  // what one frame takes away. With a chosen speed of 10 the dot product must exceed 80, so more
  // than 8 along the aim.
  EXPECT_GT(glm::dot(controller->GetCurrentVelocity(), chosen), 0.8f * glm::dot(chosen, chosen));
  Frames(60);
  EXPECT_NEAR(world.Time().timeScale, 1, 0.01f);
  EXPECT_LT(std::abs(ball->GetTransform().GetPosition().z), 1e-4f) << "held to the X-Y plane";
}

// What counts is where the press began: one that starts at y = 100, inside the interface strip
// below 200, does not become an aim when it moves out to y = 900. A press after OnGameplayStop is
// ignored as well.
TEST_F(BallTest, FingersOverTheInterfaceOrWithoutControlNeverAimAndASecondFingerIsIgnored) {
  input().AddGuiHitTest([](engine::Vector2 at) { return at.y < 200; });
  Press({500, 100});
  EXPECT_FALSE(controller->GetIsTrajectorySelecting());
  MoveTo({500, 900});
  EXPECT_FALSE(controller->GetIsTrajectorySelecting()) << "went down over the interface";
  Release();

  core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStop);
  Press({500, 1000});
  EXPECT_FALSE(controller->GetIsTrajectorySelecting());
  Release();

  core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStart);
  Press({500, 1000});
  // The mouse holds the aim without moving while finger 7 travels 800 pixels. The chosen velocity
  // must stay exactly zero, so a swipe of no length is not raised to the least speed.
  input().FeedFinger(7, engine::FingerPhase::Began, {100, 1500});
  Frames(1);
  input().FeedFinger(7, engine::FingerPhase::Moved, {900, 1500});
  Frames(1);
  EXPECT_EQ(controller->GetSelectedVelocity(), engine::Vector3(0)) << "only the first finger aims";
  Release();
}

TEST_F(BallTest, AnAimLetGoByALostFocusOrLiftedOverTheInterfaceEndsWithoutAThrow) {
  input().AddGuiHitTest([](engine::Vector2 at) { return at.y > 1800; });  // a screen came up there
  auto& scale = world.Get<engine::TimeScaleRequests>();
  int thrown = 0;
  // Counts throws over the whole test; both cancelled aims must leave it at 0, so the last throw
  // brings it to exactly 1.
  controller->OnBallThrow.AddListener(engine::Unowned([&thrown] { ++thrown; }));
  const struct {
    const char* how;
    std::function<void()> end;
  } ends[] = {
      {"focus lost",
       [&] {
         // Focus goes while the button is still down, and the release that follows must not throw.
         // Focus is given back so that the next row can press again.
         input().FeedFocus(false);
         Frames(1);
         Release();
         input().FeedFocus(true);
       }},
      {"over the interface",
       [&] {
         // The aim began at y = 1000, clear of the interface; only the point of release, y = 1900,
         // lies over it.
         MoveTo({700, 1900});
         Release();
       }},
  };
  for (const auto& end : ends) {
    Press({500, 1000});
    MoveTo({900, 1100});
    Frames(10);
    end.end();
    Frames(1);
    EXPECT_FALSE(controller->GetIsTrajectorySelecting()) << end.how;
    EXPECT_LT(glm::length(controller->GetCurrentVelocity()), 0.1f) << end.how;
    EXPECT_EQ(thrown, 0) << end.how;
    EXPECT_FLOAT_EQ(scale.GetTargetScale(), 1) << end.how << ": the slow motion ends with the aim";
  }
  Press({500, 1000});
  MoveTo({900, 1100});
  Release();
  EXPECT_EQ(thrown, 1) << "the next aim throws";
}

// Aiming replaces the smile for good: the release brings back the normal face, not the smile.
TEST_F(BallTest, ACompletedTargetMakesTheBallSmileUntilTheNextAim) {
  const engine::Material* normal = Face();
  core::EventController::Invoke(core::DefaultEventMessage::OnTargetCompleted);
  EXPECT_EQ(Face(), controller->_smileEmotion.Get());
  Press({500, 1000});
  EXPECT_EQ(Face(), controller->_aimEmotion.Get());
  Release();
  EXPECT_EQ(Face(), normal);
}

TEST_F(BallTest, AFullSwipeTowardATargetFellsIt) {
  engine::SceneObject* target = engine::InstantiateTemplate(world, "templates/target");
  target->GetTransform().SetPosition({5, 0, 0});
  auto* puppet =
      target->GetTransform().Find("Body")->GetSceneObject().GetComponent<characters::PuppetAbility>();
  Frames(10);
  // Up and to the right, so that the arc meets the chest.
  Press({500, 1000});
  // The swipe is 330 pixels right and 180 up on this screen.
  MoveTo({500 + 0.33f * kScreen.x, 1000 + 0.09f * kScreen.y});
  Release();
  bool fell = false;
  // Stops at the first frame in which the puppet leaves its normal state, and gives up after 150
  // frames.
  for (int i = 0; i < 150 && !fell; ++i) {
    Frames(1);
    fell = puppet->GetPuppetState() != characters::PuppetStates::Normal;
  }
  EXPECT_TRUE(fell);
}

TEST_F(BallTest, ARevivedBallIsBackAtItsSpawnPointAtRestAndCanBeThrownAgain) {
  const engine::Vector3 spawn = ball->GetComponent<BallRespawn>()->GetSpawnPosition();
  EXPECT_EQ(spawn, engine::Vector3(0, 0.3f, 0)) << "where it was placed, taken at its start";
  Press({500, 1000});
  MoveTo({900, 1100});
  Release();
  Frames(10);
  // Killed in flight, as by a laser; it goes on falling far below the floor.
  auto name = world.Get<engine::Assets>().Load<core::VariableString>("variables/ball_health");
  // Death comes through the health attribute, and the controller must lose control at once, before
  // another frame runs.
  ball->GetComponent<core::Attributes>()->GetAttribute(name)->SetValue(0);
  EXPECT_FALSE(controller->GetIsUnderControl());
  // Thirty frames far from the spawn point give the body a falling speed that the revive has to
  // clear, and the trail points it must not keep.
  ball->GetTransform().SetPosition({30, -40, 0});
  Frames(30);
  ASSERT_LT(ball->GetTransform().GetPosition().y, -40);

  // The level finisher restarts gameplay before the ball hears the revive.
  core::EventController::Invoke(core::DefaultEventMessage::OnGameplayStart);
  core::EventController::Invoke(core::DefaultEventMessage::OnPlayerRevive);
  auto* body = ball->GetComponent<engine::Rigidbody>();
  // No frame runs between the event and these checks, so the revive must reset position, both
  // velocities and the trail within the event itself. The 20 frames after them show that nothing
  // left over moves the ball again.
  EXPECT_EQ(ball->GetTransform().GetPosition(), spawn);
  EXPECT_EQ(body->GetVelocity(), engine::Vector3(0));
  EXPECT_EQ(body->GetAngularVelocity(), engine::Vector3(0));
  EXPECT_TRUE(ball->GetComponent<engine::TrailRenderer>()->GetPoints().empty()) << "no streak from below";
  Frames(20);
  EXPECT_NEAR(ball->GetTransform().GetPosition().x, 0, 1e-3f);
  EXPECT_NEAR(ball->GetTransform().GetPosition().y, spawn.y, 0.05f) << "rests on the floor";

  Press({500, 1000});
  MoveTo({900, 1100});
  Release();
  Frames(5);
  EXPECT_GT(ball->GetTransform().GetPosition().x, 0.5f) << "thrown again";
}

TEST_F(BallTest, ASpawnSetupRaisesTheBallsHealthThroughItsAttributeOnlyWhenAskedTo) {
  auto* setup = world.CreateSceneObject("Spawner")->AddComponent<OnBallSpawnSetup>();
  setup->_healthAttributeName =
      world.Get<engine::Assets>().Load<core::VariableString>("variables/ball_health");
  setup->_health = 3;
  core::Attribute* health = ball->GetComponent<core::Attributes>()->GetAttribute(setup->_healthAttributeName);
  ASSERT_NE(health, nullptr);
  float heard = 0;
  // Hearing the new value shows that the change goes through the attribute's own event, so other
  // listeners learn of it too.
  health->GroupOfEvents().OnAttributeChange.AddListener(
      engine::Unowned([&heard](float value) { heard = value; }));
  setup->OnBallSpawned(ball);
  EXPECT_EQ(health->Value(), 1) << "off by default";
  // With the flag set, both the maximum and the current value become 3; before that the value is 1
  // and the setup leaves it alone.
  setup->_overrideHealthAttribute = true;
  setup->OnBallSpawned(ball);
  EXPECT_EQ(health->MaxValue(), 3);
  EXPECT_EQ(health->Value(), 3);
  EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace game::test
