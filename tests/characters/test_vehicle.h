// TestCar: the smallest vehicle on BaseDrivable, for the drive ability's tests. A 2 x 1 x 4 m box
// body that, each physics step, drives along its forward at `topSpeed` times Motor, yaws at
// `turnRate` times Steering (degrees per second) and stops dead while the handbrake is on. Seat 0
// (the driver) sits 0.6 m above its middle with its enter point 1.5 m to the left and its exit
// point 2 m to the left, on the ground; seat 1 is a passenger seat behind, with no enter point.
// Destroy raises the destroyed event, then removes the car at the end of the frame; ThrowOut
// raises a seat's throw-out event.
#pragma once

#include "characters/abilities/drivable.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace characters::test {

class TestCar final : public BaseDrivable {
 public:
  static void Describe(engine::TypeBuilder<TestCar>& type) { type.Base<BaseDrivable>(); }

  /// Makes the car, resting on the ground at `at`, facing +Z.
  static TestCar* Make(engine::World& world, engine::Vector3 at) {
    engine::Register<TestCar>();
    engine::SceneObject* object = world.CreateSceneObject("Car");
    object->SetActive(false);
    object->GetTransform().SetPosition(at + engine::Vector3(0, 0.5f, 0));
    object->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetMass(800);
    body->SetConstraints(engine::FreezeRotationX | engine::FreezeRotationZ);
    auto* car = object->AddComponent<TestCar>();
    car->_vehicleRigidbody = body;
    engine::Transform& root = object->GetTransform();
    car->_seatPoints = {&Point(world, root, "Seat", {0, 0.6f, 0}),
                        &Point(world, root, "BackSeat", {0, 0.6f, -1.2f})};
    car->_enterPoints = {&Point(world, root, "Door", {-1.5f, -0.5f, 0})};
    car->_exitPoints = {&Point(world, root, "Exit", {-2, -0.5f, 0}),
                        &Point(world, root, "BackExit", {-2, -0.5f, -1.2f})};
    car->_throwOutPointsObjects.resize(2);
    car->_throwOutPointsObjects[0]._throwOutPoints = {&Point(world, root, "ThrowOut", {-3, 0.5f, 0})};
    object->SetActive(true);
    return car;
  }

  void Destroy() {
    _onVehicleDestroyed.Invoke();
    GetWorld().Destroy(&GetSceneObject());
  }
  void ThrowOut(int seat, engine::Vector3 force) {
    ThrowOutPointsObject& row = _throwOutPointsObjects.at(static_cast<size_t>(seat));
    row.OnThrowOut().Invoke(row._throwOutPoints.at(0), force);
  }

  float topSpeed = 8;   // m/s
  float turnRate = 60;  // degrees per second

 private:
  static engine::Transform& Point(engine::World& world, engine::Transform& root, const char* name,
                                  engine::Vector3 local) {
    engine::Transform& point = world.CreateSceneObject(name)->GetTransform();
    point.SetParent(&root, false);
    point.SetLocalPosition(local);
    return point;
  }
  void OnFixedUpdate() override {
    engine::Rigidbody* body = GetVehicleRigidbody();
    if (!body) return;
    const engine::Vector3 velocity = body->GetVelocity();
    const engine::Vector3 drive =
        IsHandBraking() ? engine::Vector3(0) : GetTransform().GetForward() * (Motor * topSpeed);
    body->SetVelocity({drive.x, velocity.y, drive.z});
    body->SetAngularVelocity({0, IsHandBraking() ? 0 : glm::radians(Steering * turnRate), 0});
    CurrentVehicleSpeed = glm::length(body->GetVelocity());
  }
};

}  // namespace characters::test
