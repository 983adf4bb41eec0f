// IDrivable and BaseDrivable: the vehicle side of driving.
//
// IDrivable is what DrivableAbility needs of a vehicle: its enter, seat, exit and throw-out points
// (one per seat; enter points and throw-out rows may be fewer), its velocity, a destroyed event,
// and seat-aware operations that take the occupant's scene object. BaseDrivable implements it as
// a seat registry (seat 0 is the driver) with the last motor, steering and handbrake values. It
// holds no driving physics: a concrete vehicle derives from it, turns Motor, Steering and
// IsHandBraking into motion, sets CurrentVehicleSpeed and raises the destroyed and throw-out
// events. Points, sensors and the body are the scene's; the registry refers to its occupants and
// owns none. Nothing is saved.
#pragma once

#include <map>
#include <vector>

#include "core/detection/trigger_objects_container.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters {

/// The wired event of one seat: raised with the occupant's scene object.
struct SeatEvent {
  static void Describe(engine::TypeBuilder<SeatEvent>& type);
  int SeatIndex = 0;
  engine::Event<engine::Ref<engine::SceneObject>> Event;
};

/// The throw-out of one seat: the vehicle raises OnThrowOut with the point to put the occupant at
/// and the force (world space) to throw it with.
struct ThrowOutPointsObject {
  static void Describe(engine::TypeBuilder<ThrowOutPointsObject>& type);
  engine::Event<engine::Ref<engine::Transform>, engine::Vector3>& OnThrowOut() { return _onThrowOut; }

  std::vector<engine::Ref<engine::Transform>> _throwOutPoints;  // kept for the vehicle's own use
  engine::Event<engine::Ref<engine::Transform>, engine::Vector3> _onThrowOut;
};

class IDrivable {
 public:
  virtual ~IDrivable() = default;
  virtual const std::vector<engine::Ref<engine::Transform>>& GetEnterPoints() = 0;
  virtual const std::vector<engine::Ref<engine::Transform>>& GetSeatPoints() = 0;
  virtual const std::vector<engine::Ref<engine::Transform>>& GetExitPoints() = 0;
  virtual std::vector<ThrowOutPointsObject>& GetThrowOutPointsObjects() = 0;
  virtual engine::Vector3 GetCurrentVehicleVelocity() const = 0;
  virtual engine::Event<>& GetOnVehicleDestroyed() = 0;
  virtual bool CanEnter(engine::SceneObject& owner, int seatIndex) = 0;
  virtual bool EnterVehicle(engine::SceneObject& owner, int seatIndex) = 0;
  virtual void ExitVehicle(engine::SceneObject& owner) = 0;
  virtual void SetMotor(engine::SceneObject& owner, float motor) = 0;
  virtual void SetSteering(engine::SceneObject& owner, float steering) = 0;
  virtual void SetHandbrake(engine::SceneObject& owner, bool handbrake) = 0;
  virtual void StartUseVehicleAbility(engine::SceneObject& owner, int abilityIndex) = 0;
  virtual void StopUseVehicleAbility(engine::SceneObject& owner, int abilityIndex) = 0;
  /// The scene object that carries the vehicle.
  virtual engine::SceneObject& GetSceneObject() const = 0;
};

class BaseDrivable : public engine::Component, public IDrivable {
 public:
  using SeatOwners = std::map<int, engine::Ref<engine::SceneObject>>;
  static void Describe(engine::TypeBuilder<BaseDrivable>& type);

  engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
  const std::vector<engine::Ref<engine::Transform>>& GetEnterPoints() override { return _enterPoints; }
  const std::vector<engine::Ref<engine::Transform>>& GetSeatPoints() override { return _seatPoints; }
  const std::vector<engine::Ref<engine::Transform>>& GetExitPoints() override { return _exitPoints; }
  std::vector<ThrowOutPointsObject>& GetThrowOutPointsObjects() override { return _throwOutPointsObjects; }
  engine::Event<>& GetOnVehicleDestroyed() override { return _onVehicleDestroyed; }
  virtual engine::Rigidbody* GetVehicleRigidbody() { return _vehicleRigidbody.Get(); }
  virtual engine::Ref<engine::SceneObject> GetDriver() const { return _driver; }
  virtual const SeatOwners& GetSeatsOwners() const { return _seatsOwners; }
  /// The body's velocity; zero without a body.
  engine::Vector3 GetCurrentVehicleVelocity() const override;
  virtual float GetMotor() const { return Motor; }
  virtual float GetSteering() const { return Steering; }
  virtual bool IsHandBraking() const { return _isHandBraking; }

  /// False when the seat is taken or the owner already holds another seat of this vehicle.
  bool CanEnter(engine::SceneObject& owner, int seatIndex) override;
  bool EnterVehicle(engine::SceneObject& owner, int seatIndex) override;
  /// Frees the first seat the owner holds; nothing when it holds none.
  void ExitVehicle(engine::SceneObject& owner) override;
  void SetMotor(engine::SceneObject& owner, float motor) override;
  void SetSteering(engine::SceneObject& owner, float steering) override;
  void SetHandbrake(engine::SceneObject& owner, bool handbrake) override;
  void StartUseVehicleAbility(engine::SceneObject&, int) override {}
  void StopUseVehicleAbility(engine::SceneObject&, int) override {}

  // The seat operations in the form that wired events call them, with the owner as a reference
  // (an empty one is refused or ignored).
  bool CanEnter(engine::Ref<engine::SceneObject> owner, int seatIndex);
  bool EnterVehicle(engine::Ref<engine::SceneObject> owner, int seatIndex);
  void ExitVehicle(engine::Ref<engine::SceneObject> owner);
  void SetMotor(engine::Ref<engine::SceneObject> owner, float motor);
  void SetSteering(engine::Ref<engine::SceneObject> owner, float steering);
  void SetHandbrake(engine::Ref<engine::SceneObject> owner, bool handbrake);
  void StartUseVehicleAbility(engine::Ref<engine::SceneObject> owner, int abilityIndex);
  void StopUseVehicleAbility(engine::Ref<engine::SceneObject> owner, int abilityIndex);

  engine::Ref<engine::Rigidbody> _vehicleRigidbody;
  std::vector<engine::Ref<engine::Transform>> _enterPoints;
  std::vector<engine::Ref<engine::Transform>> _seatPoints;
  std::vector<engine::Ref<engine::Transform>> _exitPoints;
  std::vector<ThrowOutPointsObject> _throwOutPointsObjects;
  engine::Ref<core::ColliderTriggerObjectsContainer> _forwardSensor;
  engine::Ref<core::ColliderTriggerObjectsContainer> _backwardSensor;
  std::vector<engine::Ref<core::ColliderTriggerObjectsContainer>> _otherSensors;
  std::vector<SeatEvent> OnVehicleEnterSeatEvents;
  std::vector<SeatEvent> OnVehicleExitSeatEvents;
  engine::Event<> _onVehicleDestroyed;
  float CurrentVehicleSpeed = 0;  // m/s, for a concrete vehicle to set
  float Motor = 0;                // last motor value, -1 to 1 by convention
  float Steering = 0;             // last steering value, -1 to 1 by convention

 protected:
  static void RaiseSeatEvent(std::vector<SeatEvent>& rows, int seatIndex, engine::SceneObject& owner);

  engine::Ref<engine::SceneObject> _driver;
  SeatOwners _seatsOwners;
  bool _isHandBraking = false;
  bool _isUsable = false;
};

}  // namespace characters
