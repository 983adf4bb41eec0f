/*
 * Tests a teleporter that carries bodies and characters from one portal to another, and a mouse
 * grab that pulls a rigid body toward the pointer. The teleporter tests call OnTeleportEnter
 * directly with the entry portal's index and a collider, then compare the arrival with the exit
 * portal's own axes, so no real overlap has to occur. The grab tests place the pointer, start or
 * stop the grab, run frames, and read the crate's velocity or the counters that its listener
 * raises. Both fixtures build their scene in the constructor, which gtest runs anew for each test.
 */
#include <gtest/gtest.h>

#include "characters/abilities/ability_controller.h"
#include "core/detection/contact_sources.h"
#include "core/events/event_controller.h"
#include "core/tags/tags_component.h"
#include "engine/input/input.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/behaviours/pointer_grab.h"
#include "game/behaviours/teleporter.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Portal A stands unturned at (0, 1, 0) and portal B at (20, 3, 5), turned 90 degrees about Y. The
// turn and the uneven coordinates make a mix-up of world and local axes show up in the numbers.
struct TeleporterTest : GameTest {
  TeleporterTest() {
    teleporter = world.CreateSceneObject("Teleporter")->AddComponent<Teleporter>();
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject* portal = world.CreateSceneObject(i == 0 ? "Portal A" : "Portal B");
      portal->GetTransform().SetPosition(i == 0 ? Vector3(0, 1, 0) : Vector3(20, 3, 5));
      portal->GetTransform().SetEulerAngles({0, i == 0 ? 0.0f : 90.0f, 0});
      auto* trigger = portal->AddComponent<engine::BoxCollider>();
      trigger->SetSize({1, 1, 1});
      trigger->SetIsTrigger(true);
      // Index 0 is portal A and index 1 portal B. The tests enter through 0 and expect the exit at
      // 1.
      teleporter->_teleports[static_cast<size_t>(i)]._triggerCollider = trigger;
    }
  }
  // Gravity is off so that the ball does not sink in a test that runs frames, and its velocity
  // after a teleport can be compared exactly with the one given here.
  engine::Rigidbody* Ball(Vector3 at, Vector3 velocity) {
    engine::SceneObject* ball = world.CreateSceneObject("Ball");
    ball->GetTransform().SetPosition(at);
    auto* collider = ball->AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.2f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    return body;
  }
  Teleporter* teleporter;
};

TEST_F(TeleporterTest, ABallKeepsItsPlaceAndVelocityInThePortalsAxes) {
  // In portal A's axes (identity): at (1, 0, 0.5), moving (0, 0, 5).
  engine::Rigidbody* ball = Ball({1, 1, 0.5f}, {0, 0, 5});
  ball->SetAngularVelocity({0, 2, 0});
  teleporter->OnTeleportEnter(0, ball->GetSceneObject().GetComponent<engine::Collider>());
  // No frame is run: with the default update type the move is complete when OnTeleportEnter
  // returns. Portal B's turn maps a local (x, y, z) to (z, y, -x), so the offset (1, 0, 0.5)
  // becomes (0.5, 0, -1) and the ball ends at (20.5, 3, 4).
  const engine::Transform& exit = teleporter->_teleports[1]._triggerCollider->GetTransform();
  EXPECT_LT(
      glm::distance(exit.InverseTransformPoint(ball->GetTransform().GetPosition()), Vector3(1, 0, 0.5f)),
      1e-4f);
  EXPECT_LT(glm::distance(exit.InverseTransformDirection(ball->GetVelocity()), Vector3(0, 0, 5)), 1e-4f);
  EXPECT_LT(glm::distance(ball->GetVelocity(), Vector3(5, 0, 0)), 1e-4f) << "portal B faces +X";
  // The spin is about Y, the same axis portal B is turned about, so its world value does not
  // change.
  EXPECT_LT(glm::distance(ball->GetAngularVelocity(), Vector3(0, 2, 0)), 1e-4f);
}

TEST_F(TeleporterTest, FixedArrivalChoices) {
  struct Case {
    const char* name;
    bool relativePosition, velocityDirectionSet;
    Vector3 expectedLocal, expectedVelocity;
  };
  const Case cases[] = {
      {"no relative position: the exit's origin", false, false, {0, 0, 0}, {5, 0, 0}},
      {"velocity direction (0, 0, 2) at speed 3: length 6 along the exit's forward",
       true,
       true,
       {1, 0, 0.5f},
       {6, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the second case the ball moves straight up at speed 3. Only that speed may carry over: 3
    // times (0, 0, 2) is 6 along the exit's forward, which is world +X.
    engine::Rigidbody* ball =
        Ball({1, 1, 0.5f}, c.velocityDirectionSet ? Vector3(0, 3, 0) : Vector3(0, 0, 5));
    teleporter->_teleportWithRelativePosition = c.relativePosition;
    teleporter->_teleportWithVelocityDirectionSet = c.velocityDirectionSet;
    // Set in both cases. The first still expects (5, 0, 0), so the direction may count only while
    // its flag is on.
    teleporter->_teleportVelocityDirection = {0, 0, 2};
    teleporter->OnTeleportEnter(0, ball->GetSceneObject().GetComponent<engine::Collider>());
    const engine::Transform& exit = teleporter->_teleports[1]._triggerCollider->GetTransform();
    EXPECT_LT(glm::distance(exit.InverseTransformPoint(ball->GetTransform().GetPosition()), c.expectedLocal),
              1e-4f);
    EXPECT_LT(glm::distance(ball->GetVelocity(), c.expectedVelocity), 1e-4f);
  }
}

TEST_F(TeleporterTest, AMoveAtThePhysicsStepWaitsTwoStepsAndUsesThePlaceWorkedOutAtEntry) {
  teleporter->_teleportUpdateType = core::UpdateTypes::PhysicsStep;
  // The ball is at rest, so the teleport alone can change its place: after one frame it must still
  // be at the entry, and after two more at the exit.
  engine::Rigidbody* ball = Ball({1, 1, 0.5f}, {0, 0, 0});
  teleporter->OnTeleportEnter(0, ball->GetSceneObject().GetComponent<engine::Collider>());
  Frames(1);
  EXPECT_LT(glm::distance(ball->GetTransform().GetPosition(), Vector3(1, 1, 0.5f)), 1e-3f);
  Frames(2);
  const engine::Transform& exit = teleporter->_teleports[1]._triggerCollider->GetTransform();
  EXPECT_LT(
      glm::distance(exit.InverseTransformPoint(ball->GetTransform().GetPosition()), Vector3(1, 0, 0.5f)),
      1e-3f);
}

TEST_F(TeleporterTest, ACharacterMovesThroughItsControllerAndKeepsItsFacingInThePortalsAxes) {
  engine::SceneObject* floor = world.CreateSceneObject("Floor");
  floor->GetTransform().SetPosition({20, 2, 8});
  // The floor's top is at 2 + 0.5 = 2.5, just below portal B's height of 3, so the character has
  // ground under it where it arrives.
  floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  auto* tag = world.Adopt(std::make_unique<core::Tag>(), &engine::TypeOf<core::Tag>());
  tag->SetName("Character");
  engine::SceneObject* character = world.CreateSceneObject("Character");
  // The object stays inactive until the capsule, the AI flag and the tag are in place, so that
  // activation finds them all.
  character->SetActive(false);
  character->GetTransform().SetPosition({0.5f, 1, 0.3f});
  auto* capsule = character->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  character->AddComponent<engine::CharacterMover>();
  auto* host = character->AddComponent<characters::AbilityController>();
  host->_isAICharacter = true;
  character->AddComponent<core::TagsComponent>()->AddTag(tag);
  character->SetActive(true);
  Frames(1);
  teleporter->_teleportWithPositionSet = true;
  teleporter->_teleportPosition = {0, 0, 3};  // in front of portal B, outside its trigger
  teleporter->OnTeleportEnter(0, capsule);
  Frames(2);
  // The set position (0, 0, 3) in portal B's axes is (23, 3, 5) in the world. Keeping the entry
  // offset (0.5, 0, 0.3) would have given (20.3, 3, 4.5), so x tells the two apart. Height is left
  // unchecked.
  const Vector3 arrived = character->GetTransform().GetPosition();
  EXPECT_NEAR(arrived.x, 23, 0.05f);
  EXPECT_NEAR(arrived.z, 5, 0.05f);
  // Facing +Z in portal A's axes: facing +X past portal B.
  EXPECT_GT(glm::dot(character->GetTransform().GetForward(), Vector3(1, 0, 0)), 0.99f);
}

struct GrabTest : GameTest {
  GrabTest() {
    engine::SceneObject* eye = world.CreateSceneObject("Main Camera");
    eye->GetTransform().SetPosition({0, 1, -10});
    camera = eye->AddComponent<engine::Camera>();
    world.Get<engine::Input>().SetScreenSize({800, 600});
    engine::SceneObject* crate = world.CreateSceneObject("Crate");
    crate->GetTransform().SetPosition({0, 1, 0});
    crate->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    body = crate->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    listener = crate->AddComponent<RigidbodyMouseGrabListener>();
    listener->OnThisRigidbodyGrabbed.AddListener(engine::Unowned([this] { ++grabbed; }));
    listener->OnThisRigidbodyReleased.AddListener(engine::Unowned([this] { ++released; }));
    grab = world.CreateSceneObject("Grab")->AddComponent<RigidbodyMouseGrab>();
    grab->_camera = camera;
    grab->_minGrabForce = 2;
    grab->_maxGrabForce = 50;
    grab->_minGrabForceDistance = 1;
    grab->_maxGrabForceDistance = 5;
    grab->_planeNormal = Vector3(0, 0, 1);
    // This mode adds the force straight to the velocity, whatever the mass, so the velocity after
    // one step from rest can be read as the pull itself.
    grab->_forceMode = engine::ForceMode::VelocityChange;
    grab->_grabRaycaster.GetMaxDistance() = core::FloatValue(100);
    grab->_grabRaycaster.SetLayerMask(engine::kAllLayers);
  }
  // Aims the pointer at a world point by way of the camera. Advance follows the fed move so that a
  // StartGrab called right after, with no frame between, already sees the new position.
  void Point(Vector3 world_point) {
    const Vector3 screen = camera->WorldToScreenPoint(world_point);
    world.Get<engine::Input>().FeedMouseMove({screen.x, screen.y});
    world.Get<engine::Input>().Advance();
  }
  engine::Camera* camera;
  engine::Rigidbody* body;
  RigidbodyMouseGrabListener* listener;
  RigidbodyMouseGrab* grab;
  int grabbed = 0, released = 0;
};

TEST_F(GrabTest, ThePullGrowsWithDistanceBetweenItsBoundsAndOneLoopRunsAfterAQuickRegrab) {
  Point({0, 1, 0});
  grab->StartGrab();
  ASSERT_TRUE(grab->IsGrabbing());
  EXPECT_EQ(grabbed, 1);
  struct Case {
    float distance, pull;
  };
  // The expected pulls equal 50 * clamp(distance, 1, 5) / 5: distance 10 counts as 5 and gives 50,
  // 0.5 counts as 1 and gives 10, and 3 gives 30.
  for (Case c : {Case{10, 50}, Case{0.5f, 10}, Case{3, 30}}) {
    SCOPED_TRACE(c.distance);
    // Each case starts from rest with the crate back under the pointer; otherwise the last pull
    // would add to this one and the new grab's ray could miss.
    body->SetVelocity(Vector3(0));
    body->GetTransform().SetPosition({0, 1, 0});
    Point({0, 1, 0});
    grab->StopGrab();
    grab->StartGrab();  // between two steps: still one loop, so one pull a step
    Point({c.distance, 1, 0});
    Frames(1);
    // A loop left over from the stopped grab would pull a second time, for instance 60 instead of
    // 30, far outside the 5 percent allowed.
    EXPECT_NEAR(body->GetVelocity().x, c.pull, 0.05f * c.pull);
  }
  // One release for each StopGrab in the loop; the last grab is still held here.
  EXPECT_EQ(released, 3);
}

TEST_F(GrabTest, ADestroyedBodyIsLetGoAndAMissOrASecondGrabDoesNothing) {
  Point({5, 5, 0});
  grab->StartGrab();
  EXPECT_FALSE(grab->IsGrabbing()) << "nothing under the pointer";
  Point({0, 1, 0});
  grab->StartGrab();
  grab->StartGrab();
  EXPECT_EQ(grabbed, 1);
  // From here on body and listener point to destroyed components, so only grab may be used.
  world.Destroy(&body->GetSceneObject());
  Frames(2);
  EXPECT_FALSE(grab->IsGrabbing());
}

TEST_F(GrabTest, AListenerIgnoresMessagesAboutOtherBodies) {
  engine::SceneObject* other = world.CreateSceneObject("Other");
  auto* otherBody = other->AddComponent<engine::Rigidbody>();
  core::EventController::Invoke("OnRigidbodyMouseGrab", engine::Ref<engine::Rigidbody>(otherBody));
  core::EventController::Invoke("OnRigidbodyMouseRelease", engine::Ref<engine::Rigidbody>(otherBody));
  // Neither counter can go below zero, so a sum of 0 means that neither event was raised.
  EXPECT_EQ(grabbed + released, 0);
  // The listener answers a release of its own body even though no grab came before it.
  core::EventController::Invoke("OnRigidbodyMouseRelease", engine::Ref<engine::Rigidbody>(body));
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace game::test
