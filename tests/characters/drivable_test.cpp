#include "characters/abilities/drivable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.h"

namespace characters::test {
namespace {

struct DrivableTest : CharactersTest {
  DrivableTest() {
    vehicle = world.CreateSceneObject("Car")->AddComponent<BaseDrivable>();
    a = world.CreateSceneObject("A");
    b = world.CreateSceneObject("B");
    for (int seat : {0, 1}) {
      SeatEvent enter, exit;
      enter.SeatIndex = exit.SeatIndex = seat;
      enter.Event.AddListener(engine::Unowned([this, seat](engine::Ref<engine::SceneObject> who) {
        log.push_back("enter " + std::to_string(seat) + " " + who->GetName());
      }));
      exit.Event.AddListener(engine::Unowned([this, seat](engine::Ref<engine::SceneObject> who) {
        log.push_back("exit " + std::to_string(seat) + " " + who->GetName());
      }));
      vehicle->OnVehicleEnterSeatEvents.push_back(std::move(enter));
      vehicle->OnVehicleExitSeatEvents.push_back(std::move(exit));
    }
  }
  BaseDrivable* vehicle;
  engine::SceneObject *a, *b;
  std::vector<std::string> log;
};

TEST_F(DrivableTest, SeatsTakeOneOwnerEachAndAnOwnerTakesOneSeat) {
  ASSERT_TRUE(vehicle->EnterVehicle(*a, 1));
  EXPECT_FALSE(vehicle->CanEnter(*b, 1)) << "seat 1 is taken";
  EXPECT_FALSE(vehicle->EnterVehicle(*a, 0)) << "A already sits in seat 1";
  EXPECT_EQ(vehicle->GetDriver(), nullptr);
  ASSERT_TRUE(vehicle->EnterVehicle(*b, 0));
  EXPECT_EQ(vehicle->GetDriver().Get(), b);
  EXPECT_EQ(vehicle->GetSeatsOwners().size(), 2u);
  vehicle->ExitVehicle(*a);
  EXPECT_EQ(vehicle->GetDriver().Get(), b) << "a passenger leaving keeps the driver";
  vehicle->ExitVehicle(*a);  // holds nothing now
  vehicle->ExitVehicle(*b);
  EXPECT_EQ(vehicle->GetDriver(), nullptr);
  EXPECT_TRUE(vehicle->CanEnter(*a, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"enter 1 A", "enter 0 B", "exit 1 A", "exit 0 B"}))
      << "only the rows of the seat concerned are raised";
}

TEST_F(DrivableTest, ControlsAreStoredWhoeverSetsThemAndVelocityComesFromTheBody) {
  vehicle->SetMotor(*a, 0.5f);
  vehicle->SetSteering(*b, -1);
  vehicle->SetHandbrake(*a, true);
  EXPECT_EQ(vehicle->GetMotor(), 0.5f);
  EXPECT_EQ(vehicle->GetSteering(), -1);
  EXPECT_TRUE(vehicle->IsHandBraking());
  EXPECT_EQ(vehicle->GetCurrentVehicleVelocity(), engine::Vector3(0));
  auto* body = vehicle->GetSceneObject().AddComponent<engine::Rigidbody>();
  vehicle->GetSceneObject().AddComponent<engine::BoxCollider>();
  vehicle->_vehicleRigidbody = body;
  body->SetVelocity({1, 2, 3});
  EXPECT_EQ(vehicle->GetCurrentVehicleVelocity(), engine::Vector3(1, 2, 3));
}

TEST_F(DrivableTest, AnOccupantThatIsDestroyedFreesItsSeat) {
  ASSERT_TRUE(vehicle->EnterVehicle(*a, 0));
  world.Destroy(a, true);
  EXPECT_TRUE(vehicle->CanEnter(*b, 0));
}

}  // namespace
}  // namespace characters::test
