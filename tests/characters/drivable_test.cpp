/*
 * Checks the seat bookkeeping of a vehicle: who may enter, who counts as driver, which events are
 * raised and what frees a seat. Two plain objects act as occupants, and listeners on the enter and
 * exit rows of seats 0 and 1 write each event to a shared log. The driver is the occupant of seat
 * 0. The last test loads a vehicle from a template written to a temporary folder, to check events
 * wired in data.
 */
#include "characters/abilities/drivable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters_fixture.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"

namespace characters::test {
namespace {

struct DrivableTest : CharactersTest {
  DrivableTest() {
    vehicle = world.CreateSceneObject("Car")->AddComponent<BaseDrivable>();
    a = world.CreateSceneObject("A");
    b = world.CreateSceneObject("B");
    // Each seat gets its own enter and exit row, told apart by SeatIndex. The listeners capture
    // the seat by value because the loop variable is gone when the events are raised.
    for (int seat : {0, 1}) {
      SeatEvent enter, exit;
      enter.SeatIndex = exit.SeatIndex = seat;
      enter.Event.AddListener(engine::Unowned([this, seat](engine::Ref<engine::SceneObject> who) {
        log.push_back("enter " + std::to_string(seat) + " " + who->GetName());
      }));
      exit.Event.AddListener(engine::Unowned([this, seat](engine::Ref<engine::SceneObject> who) {
        log.push_back("exit " + std::to_string(seat) + " " + who->GetName());
      }));
      // The rows are moved into the vehicle, so the listeners have to be added before this.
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
  // Seat 1 is taken but seat 0 is empty, so there is no driver yet.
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
  // Six enter and exit calls leave four lines: the refused entry and A's second exit raise
  // nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"enter 1 A", "enter 0 B", "exit 1 A", "exit 0 B"}))
      << "only the rows of the seat concerned are raised";
}

TEST_F(DrivableTest, ControlsAreStoredWhoeverSetsThemAndVelocityComesFromTheBody) {
  // Neither A nor B sits in the vehicle; the values are stored all the same.
  vehicle->SetMotor(*a, 0.5f);
  vehicle->SetSteering(*b, -1);
  vehicle->SetHandbrake(*a, true);
  EXPECT_EQ(vehicle->GetMotor(), 0.5f);
  EXPECT_EQ(vehicle->GetSteering(), -1);
  EXPECT_TRUE(vehicle->IsHandBraking());
  // With no rigidbody assigned the velocity reads as zero; once one is assigned, its own velocity
  // is returned.
  EXPECT_EQ(vehicle->GetCurrentVehicleVelocity(), engine::Vector3(0));
  auto* body = vehicle->GetSceneObject().AddComponent<engine::Rigidbody>();
  vehicle->GetSceneObject().AddComponent<engine::BoxCollider>();
  vehicle->_vehicleRigidbody = body;
  body->SetVelocity({1, 2, 3});
  EXPECT_EQ(vehicle->GetCurrentVehicleVelocity(), engine::Vector3(1, 2, 3));
}

TEST_F(DrivableTest, AnOccupantThatIsDestroyedFreesItsSeat) {
  ASSERT_TRUE(vehicle->EnterVehicle(*a, 0));
  // ExitVehicle is not called and no frame runs: the seat has to count as free as soon as its
  // owner no longer exists.
  world.Destroy(a, true);
  EXPECT_TRUE(vehicle->CanEnter(*b, 0));
}

TEST_F(DrivableTest, WiredEventsReachTheSeatOperations) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("drivable_" + std::to_string(::getpid()));
  fs::create_directories(root / "fixtures");
  // Seat 1 is a seat that nobody keeps: taking it puts the owner straight out again.
  std::ofstream(root / "fixtures" / "bench.json") << R"({"name": "Bench", "components": [
    {"type": "BaseDrivable", "OnVehicleEnterSeatEvents": [
      {"SeatIndex": 1, "Event": [{"target": ".", "type": "BaseDrivable", "call": "ExitVehicle"}]}]}]})";
  // The stream that wrote the template was a temporary, closed at the end of its statement, so the
  // file is complete. The root has to be set before the template is loaded by name, and the folder
  // is removed after that.
  world.Get<engine::DataFolder>().SetRoot(root);
  auto* bench = engine::InstantiateTemplate(world, "fixtures/bench")->GetComponent<BaseDrivable>();
  fs::remove_all(root);
  // Entering reports success although the wired ExitVehicle has already emptied the seat. That
  // works because the owner is recorded before the event is raised; otherwise the exit would find
  // nothing to remove.
  ASSERT_TRUE(bench->EnterVehicle(*a, 1));
  EXPECT_TRUE(bench->GetSeatsOwners().empty());
  // Seat 0 has no wired row, so here the owner stays.
  ASSERT_TRUE(bench->EnterVehicle(*a, 0));
  EXPECT_EQ(bench->GetDriver().Get(), a);
  bench->ExitVehicle(engine::Ref<engine::SceneObject>());  // an empty owner holds no seat
  EXPECT_EQ(bench->GetDriver().Get(), a);
}

}  // namespace
}  // namespace characters::test
