/*
 * Runs a character through entering, driving and leaving a test car, including throw-outs,
 * destroyed cars and a destroyed driver. The first fixture places a car and a target in front of
 * it; the ability finds the car by raycast, takes a seat, passes controls on and puts the body
 * back at an exit point. Tests compare the state of car, ragdoll, movement, health and ability on
 * both sides of each step. A last test does the same through key presses on a player character
 * loaded from a template.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/drivable_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "characters_fixture.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "support/data_overlay.h"
#include "test_vehicle.h"

namespace characters::test {
namespace {

// The shipped target 3 m behind the test car, looking at it with a 4 m cast. 50 frames a second,
// one physics step each.
struct DriveTest : CharactersTest {
  DriveTest() {
    engine::SceneObject* ground = world.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    Place({0, 0, 0});
    Frames(10);
  }
  /// A car and, 4 m behind it, a target with the drive ability (the fixture's current pair).
  void Place(engine::Vector3 at) {
    // All the fixture's pointers are overwritten. An earlier pair stays in the world, but tests
    // reach the newest one through these members.
    car = TestCar::Make(world, at + engine::Vector3(0, 0, 4));
    root = engine::InstantiateTemplate(world, "templates/target");
    root->GetTransform().SetPosition(at);
    engine::SceneObject& object = root->GetTransform().Find("Body")->GetSceneObject();
    body = object.GetComponent<AbilityController>();
    puppet = object.GetComponent<PuppetAbility>();
    damage = object.GetComponent<DamageAbility>();
    drive = body->AddAbility<DrivableAbility>();
    core::Raycaster& cast = drive->_checkNearbyVehicleRaycaster;
    // The origin includes the given place, so each pair looks along its own line: one placed at x
    // = 10 casts from (10, 0.8, 0) towards +z.
    cast.GetOriginVector().SetValue(at + engine::Vector3(0, 0.8f, 0));
    cast.GetDirectionVector().SetValue({0, 0, 1});
    cast.GetMaxDistance().SetValue(4);
    cast.SetLayerMask(1);
  }
  // The car has to be found by the cast first; if none is accessible, EnterVehicle is not called
  // and the result is false.
  bool Enter(int seat = 0) { return drive->IsAccessibleVehicleNearby(seat) && drive->EnterVehicle(seat); }
  static float Distance(engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b); }
  // Looks up a child of the car by name and reads its position at the moment of the call, so the
  // answer moves with the car. The name has to exist: the result of Find is used unchecked.
  engine::Vector3 Point(const char* name) { return car->GetTransform().Find(name)->GetPosition(); }

  TestCar* car;
  engine::SceneObject* root;
  AbilityController* body;
  PuppetAbility* puppet;
  DamageAbility* damage;
  DrivableAbility* drive;
};

TEST_F(DriveTest, ACharacterEntersDrivesAndLeaves) {
  int entered = 0, left = 0;
  drive->_onVehicleEnter.AddListener(engine::Unowned([&entered] { ++entered; }));
  drive->_onVehicleExit.AddListener(engine::Unowned([&left] { ++left; }));
  ASSERT_TRUE(Enter());
  EXPECT_TRUE(drive->IsInVehicle()) << "without tweens the seat is taken at once";
  EXPECT_EQ(entered, 1);
  // The driver is the object that carries the abilities, the "Body" child, not the template's
  // root.
  EXPECT_EQ(car->GetDriver().Get(), &body->GetSceneObject());
  // While seated the ragdoll is off and the character's own collisions are disabled; the checks
  // after ExitVehicle expect collisions and walking back.
  EXPECT_EQ(puppet->GetRagdollRig()->GetMode(), engine::RagdollRig::Mode::Disabled);
  EXPECT_FALSE(body->GetCharacterMovement()->GetDetectCollisions());

  drive->SetMotor(1);
  Frames(50);
  // The car starts at z = 4, and a full second at 8 m/s would bring it to 12; the bound of 9
  // leaves room for speeding up.
  EXPECT_GT(car->GetTransform().GetPosition().z, 9) << "a second at 8 m/s";
  EXPECT_LT(Distance(body->GetPosition(), Point("Seat")), 0.2f) << "the body rides in the seat";

  drive->SetSteering(1);
  Frames(25);
  EXPECT_GT(car->GetTransform().GetEulerAngles().y, 20);
  drive->ExitVehicle();
  EXPECT_FALSE(drive->IsInVehicle());
  // A driver who leaves resets motor and steering, so the empty car does not keep driving.
  EXPECT_EQ(car->GetMotor(), 0);
  EXPECT_EQ(car->GetSteering(), 0);
  EXPECT_EQ(car->GetDriver(), nullptr);
  EXPECT_LT(Distance(body->GetPosition(), Point("Exit")), 0.3f);
  EXPECT_EQ(body->GetTransform().GetParent(), &root->GetTransform()) << "back under its own root";
  EXPECT_TRUE(body->GetCharacterMovement()->GetDetectCollisions());
  EXPECT_EQ(body->GetMovementMode(), MovementMode::Walking);
  EXPECT_EQ(left, 1);
  // The state is read after 20 more frames, so a fall caused by letting the body out would show.
  Frames(20);
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Normal);
}

TEST_F(DriveTest, AMoveTweenGlidesToTheSeatAndAPassengerLeavesTheControlsAlone) {
  drive->_moveTweenOnEnter = true;
  // 0.4 s are 20 frames: after 10 the body is about half way, and after 25 it has to be seated.
  drive->_vehicleEnterMoveDuration = 0.4f;
  int entered = 0;
  drive->_onVehicleEnter.AddListener(engine::Unowned([&entered] { ++entered; }));
  ASSERT_TRUE(Enter());
  EXPECT_TRUE(drive->IsEnteringVehicle());
  EXPECT_FALSE(drive->IsInVehicle());
  // A seat is held from the start of the glide, so no second seat of the same car is offered
  // meanwhile.
  EXPECT_FALSE(drive->IsAccessibleVehicleNearby(1)) << "already holding seat 0 of this car";
  Frames(10);
  EXPECT_TRUE(drive->IsEnteringVehicle());
  EXPECT_NEAR(Distance(body->GetPosition(), Point("Door")), 2.13f, 0.2f) << "half way to the door";
  Frames(15);
  EXPECT_TRUE(drive->IsInVehicle());
  EXPECT_EQ(entered, 1);
  Frames(2);
  EXPECT_LT(Distance(body->GetPosition(), Point("Seat")), 0.05f);
  drive->ExitVehicle();

  // Seat 1 has no enter point: it is taken at once.
  ASSERT_TRUE(Enter(1));
  EXPECT_TRUE(drive->IsInVehicle());
  Frames(2);
  EXPECT_LT(Distance(body->GetPosition(), Point("BackSeat")), 0.05f);
  // Motor and handbrake get values first, so that a reset on leaving would be visible. The
  // passenger's SetMotor(1) then replaces 0.5, and both 1 and the handbrake must outlast the exit.
  car->SetMotor(car->GetSceneObject(), 0.5f);
  car->SetHandbrake(car->GetSceneObject(), true);
  drive->SetMotor(1);  // a passenger's controls reach the car too: the car decides
  drive->ExitVehicle();
  EXPECT_EQ(car->GetMotor(), 1) << "leaving from seat 1 does not reset the controls";
  EXPECT_TRUE(car->IsHandBraking());
  EXPECT_LT(Distance(body->GetPosition(), Point("BackExit")), 0.3f);
}

TEST_F(DriveTest, LeavingUnpinsOnlyAboveTheSpeedToUnpin) {
  drive->_unpinOnExit = true;
  // The two exits lie on either side of this threshold: 0 m/s keeps the puppet on its feet, 8 m/s
  // unpins it.
  drive->_vehicleExitSpeedToUnpin = 2;
  ASSERT_TRUE(Enter());
  Frames(5);
  drive->ExitVehicle();  // standing still
  EXPECT_EQ(puppet->GetRagdollRig()->GetMode(), engine::RagdollRig::Mode::Active);
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Normal);
  Frames(10);
  ASSERT_TRUE(Enter());
  drive->SetMotor(1);
  Frames(30);
  drive->ExitVehicle();  // at 8 m/s
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Unpinned);
  // The ragdoll gets a few frames before its speed is read; the bound of 4 is half the car's
  // speed.
  Frames(3);
  const engine::Vector3 hips = puppet->GetRagdollRig()->GetHipsMuscle()->GetRigidbody()->GetVelocity();
  EXPECT_GT(hips.z, 4) << "the ragdoll carries the car's speed";
}

TEST_F(DriveTest, AThrowOutFreesTheSeatUnpinsAndDealsTheForceAsDamage) {
  // VelocityChange applies the push without regard to mass, so 10 means 10 m/s.
  drive->_throwOutForceMode = engine::ForceMode::VelocityChange;
  ASSERT_TRUE(Enter());
  Frames(5);
  car->ThrowOut(0, {-10, 0, 0});
  EXPECT_FALSE(drive->IsInVehicle());
  EXPECT_TRUE(car->GetSeatsOwners().empty()) << "thrown out, the seat is free again";
  EXPECT_EQ(car->GetDriver(), nullptr);
  // The force has length 10 and is dealt as damage, which takes the health from 100 to 90.
  EXPECT_FLOAT_EQ(damage->GetHealth(), 90);
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Unpinned);
  EXPECT_FALSE(drive->IsAbilitiesBlocked());
  // In 0.6 s a push of 10 m/s covers at most about 6 m, so the bound of -3.2 allows for what
  // friction and the ground take away.
  Frames(30);
  const engine::Vector3 hips = puppet->GetRagdollRig()->GetHipsMuscle()->GetTransform().GetPosition();
  EXPECT_LT(hips.x, -3.2f) << "the push carries the ragdoll on, away from the car";
  // The seat is empty now, so a second throw-out must neither reach the character nor cost health.
  car->ThrowOut(0, {-10, 0, 0});
  EXPECT_FLOAT_EQ(damage->GetHealth(), 90) << "no longer listening";
  EXPECT_TRUE(Enter()) << "the seat can be taken again";
}

TEST_F(DriveTest, ADestroyedVehicleLeavesARagdollAtTheExitPoint) {
  drive->_unpinOnVehicleDestroy = true;
  ASSERT_TRUE(Enter());
  drive->SetMotor(1);
  Frames(20);
  // The exit point is read beforehand because it is a child of the car and disappears with it.
  const engine::Vector3 exit = Point("Exit");
  // The reference turns empty when the car is gone, which the raw pointer cannot tell.
  engine::Ref<TestCar> carRef(car);
  car->Destroy();
  // No frame has run since Destroy: the character has to be let out within that call, while the
  // exit point can still be read.
  EXPECT_FALSE(drive->IsInVehicle());
  EXPECT_LT(Distance(body->GetPosition(), exit), 0.3f);
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Unpinned);
  EXPECT_FLOAT_EQ(damage->GetHealth(), 100) << "unpinned, not killed";
  EXPECT_FALSE(drive->IsAbilitiesBlocked());
  Frames(60);
  EXPECT_FALSE(carRef) << "the car is gone";
  const engine::Vector3 hips = puppet->GetRagdollRig()->GetHipsMuscle()->GetTransform().GetPosition();
  EXPECT_LT(Distance({hips.x, 0, hips.z}, {exit.x, 0, exit.z}), 1.5f) << "the ragdoll lies by the exit";
  EXPECT_LT(hips.y, 0.6f);
}

TEST_F(DriveTest, ADestroyedVehicleKillsUnlessUnpinningWithoutInstantDeath) {
  // The four rows cover both flags in full. The character survives in one of them, unpin without
  // instant; instant death wins when both are set.
  struct Case {
    bool unpin, instant, dies;
  } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
  float x = 0;
  for (const Case& c : cases) {
    // The pairs stand at x = 10, 20, 30 and 40, clear of the fixture's first one at 0, so each row
    // has its own car and a character with full health.
    Place({x += 10, 0, 0});
    Frames(10);
    drive->_unpinOnVehicleDestroy = c.unpin;
    drive->_instantDeathOnVehicleDestroy = c.instant;
    ASSERT_TRUE(Enter()) << c.unpin << c.instant;
    car->Destroy();
    EXPECT_EQ(damage->GetHealth() <= 0, c.dies) << c.unpin << c.instant;
  }
}

TEST_F(DriveTest, SeatedAtTheEndOfTheFrameTheBodyDoesNotFollowTheSeat) {
  drive->_syncUpdateType = core::UpdateTypes::EndOfFrame;
  ASSERT_TRUE(Enter());
  // The body is not moved to the seat on entering in this mode. The starting gap is measured
  // first, so the later check shows it growing by more than a metre as the car drives off.
  const float apart = Distance(body->GetPosition(), Point("Seat"));
  ASSERT_GT(apart, 1);
  drive->SetMotor(1);
  Frames(25);
  EXPECT_GT(Distance(body->GetPosition(), Point("Seat")), apart + 1) << "the car leaves it behind";
}

TEST_F(DriveTest, DestroyingTheVehicleOrTheCharacterMidWayIsClean) {
  drive->_moveTweenOnEnter = true;
  drive->_vehicleEnterMoveDuration = 0.4f;
  ASSERT_TRUE(Enter());
  // Five of the glide's 20 frames have run, so the car component goes while the character is still
  // on its way.
  Frames(5);
  world.Destroy(car);  // the component only: the character is let out where it stands
  Frames(30);
  EXPECT_FALSE(drive->IsEnteringVehicle());
  EXPECT_FALSE(drive->IsInVehicle());
  EXPECT_FALSE(drive->IsAbilitiesBlocked());

  car = TestCar::Make(world, {0, 0, 4});
  ASSERT_TRUE(Enter());
  // 30 frames outlast the 20 of the glide, so the character is seated before it is destroyed.
  Frames(30);
  ASSERT_TRUE(drive->IsInVehicle());
  // From here on the pointers to the character and its abilities must not be used; the checks go
  // through the car alone.
  world.Destroy(&body->GetSceneObject());  // the character, seated
  Frames(30);
  // The car's own object merely stands in as a candidate for the seat.
  EXPECT_TRUE(car->CanEnter(car->GetSceneObject(), 0)) << "a seat whose occupant is gone is free";
  world.Destroy(&car->GetSceneObject());
  Frames(5);
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

// The shipped runner, a player, placed by a template that gives it the drive ability with F as
// the driver's seat's enter and exit key, 4 m behind the test car.
struct DriveInputTest : CharactersTest {};

TEST_F(DriveInputTest, KeysTakeTheSeatDriveAndLeave) {
  test_support::DataOverlay data(world, "drive_input");
  // The "Body" entry repeats the name of a child the runner already has, so its component is added
  // to that child. The file has to be written before the template is instantiated.
  data.Write("fixtures/driver", R"({"name": "Driver", "children": [
    {"template": "templates/runner", "children": [{"name": "Body", "components": [
      {"type": "DrivableAbility", "_vehicleEnterExitInputInfos": [
        {"_vehicleSeatIndex": 0, "_enterInputInfo": {"InputActionId": 9, "EventType": "ButtonJustPressed"}}]}]}]}]})");

  engine::SceneObject* ground = world.CreateSceneObject("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
  TestCar* car = TestCar::Make(world, {0, 0, 4});
  engine::SceneObject* driver = engine::InstantiateTemplate(world, "fixtures/driver");
  // The runner is nested in the driver template, so the path to the body goes through "Runner".
  auto* body = driver->GetTransform().Find("Runner/Body")->GetSceneObject().GetComponent<AbilityController>();
  auto* drive = body->GetSceneObject().GetComponent<DrivableAbility>();
  // Stops here if the template did not put the ability on the runner's own body.
  ASSERT_TRUE(drive);
  core::Raycaster& cast = drive->_checkNearbyVehicleRaycaster;
  cast.GetOriginVector().SetValue({0, 0.8f, 0});
  cast.GetDirectionVector().SetValue({0, 0, 1});
  cast.GetMaxDistance().SetValue(4);
  cast.SetLayerMask(1);
  Frames(10);

  auto& input = world.Get<engine::Input>();
  // Sets a key's state and then runs the given frames. The key stays down until it is fed as up,
  // so several can be held together.
  auto key = [&](engine::KeyCode code, bool down, int frames) {
    input.FeedKey(code, down);
    Frames(frames);
  };
  // The action reacts to the press itself, so F goes down for one frame and up for one; without
  // the release, the later F could not count as a new press.
  key(engine::KeyCode::F, true, 1);
  key(engine::KeyCode::F, false, 1);
  ASSERT_TRUE(drive->IsInVehicle());
  EXPECT_EQ(car->GetDriver().Get(), &body->GetSceneObject());

  key(engine::KeyCode::W, true, 50);
  EXPECT_EQ(car->GetMotor(), 1) << "the movement input's vertical axis is the motor";
  EXPECT_GT(car->GetTransform().GetPosition().z, 9);
  // W is still held, so the car goes on driving while it turns.
  key(engine::KeyCode::D, true, 25);
  EXPECT_EQ(car->GetSteering(), 1);
  EXPECT_GT(car->GetTransform().GetEulerAngles().y, 20);
  // With 0 frames nothing is simulated yet, so both releases take effect in the frames run by the
  // next call.
  key(engine::KeyCode::W, false, 0);
  key(engine::KeyCode::D, false, 2);
  EXPECT_EQ(car->GetMotor(), 0);
  EXPECT_EQ(car->GetSteering(), 0);

  // The same key now leaves the seat, because the character is already in the vehicle.
  key(engine::KeyCode::F, true, 1);
  key(engine::KeyCode::F, false, 1);
  EXPECT_FALSE(drive->IsInVehicle());
  EXPECT_EQ(car->GetDriver(), nullptr);
  EXPECT_LT(glm::length(body->GetPosition() - car->GetTransform().Find("Exit")->GetPosition()), 0.3f);
}

}  // namespace
}  // namespace characters::test
