#include "characters/abilities/drivable.h"

#include "engine/base/type_registry.h"

namespace characters {

void SeatEvent::Describe(engine::TypeBuilder<SeatEvent>& type) {
  type.Field("SeatIndex", &SeatEvent::SeatIndex).Field("Event", &SeatEvent::Event);
}

void ThrowOutPointsObject::Describe(engine::TypeBuilder<ThrowOutPointsObject>& type) {
  type.Field("_throwOutPoints", &ThrowOutPointsObject::_throwOutPoints)
      .Field("_onThrowOut", &ThrowOutPointsObject::_onThrowOut);
}

void BaseDrivable::Describe(engine::TypeBuilder<BaseDrivable>& type) {
  using B = BaseDrivable;
  type.Base<engine::Component>()
      .Interface<IDrivable>()
      .Field("_vehicleRigidbody", &B::_vehicleRigidbody)
      .Field("_enterPoints", &B::_enterPoints)
      .Field("_seatPoints", &B::_seatPoints)
      .Field("_exitPoints", &B::_exitPoints)
      .Field("_throwOutPointsObjects", &B::_throwOutPointsObjects)
      .Field("_forwardSensor", &B::_forwardSensor)
      .Field("_backwardSensor", &B::_backwardSensor)
      .Field("_otherSensors", &B::_otherSensors)
      .Field("OnVehicleEnterSeatEvents", &B::OnVehicleEnterSeatEvents)
      .Field("OnVehicleExitSeatEvents", &B::OnVehicleExitSeatEvents)
      .Field("_onVehicleDestroyed", &B::_onVehicleDestroyed)
      .Property("Driver", &B::GetDriver)
      .Field("CurrentVehicleSpeed", &B::CurrentVehicleSpeed, engine::Runtime)
      .Field("Motor", &B::Motor, engine::Runtime)
      .Field("Steering", &B::Steering, engine::Runtime)
      .Property("IsHandBraking", &B::IsHandBraking)
      .Property("IsUsable", &B::IsUsable, &B::SetUsable)
      .Property("CurrentVehicleVelocity", &B::GetCurrentVehicleVelocity);
}

engine::Vector3 BaseDrivable::GetCurrentVehicleVelocity() const {
  engine::Rigidbody* body = _vehicleRigidbody.Get();
  return body ? body->GetVelocity() : engine::Vector3{0};
}

bool BaseDrivable::CanEnter(engine::SceneObject& owner, int seatIndex) {
  if (auto taken = _seatsOwners.find(seatIndex); taken != _seatsOwners.end() && taken->second) return false;
  for (const auto& [seat, occupant] : _seatsOwners)
    if (occupant.Get() == &owner) return false;
  return true;
}

bool BaseDrivable::EnterVehicle(engine::SceneObject& owner, int seatIndex) {
  if (!CanEnter(owner, seatIndex)) return false;
  _seatsOwners[seatIndex] = engine::Ref<engine::SceneObject>(&owner);
  if (seatIndex == 0) _driver = engine::Ref<engine::SceneObject>(&owner);
  RaiseSeatEvent(OnVehicleEnterSeatEvents, seatIndex, owner);
  return true;
}

void BaseDrivable::ExitVehicle(engine::SceneObject& owner) {
  for (auto seat = _seatsOwners.begin(); seat != _seatsOwners.end(); ++seat) {
    if (seat->second.Get() != &owner) continue;
    const int seatIndex = seat->first;
    _seatsOwners.erase(seat);
    if (seatIndex == 0) _driver = {};
    RaiseSeatEvent(OnVehicleExitSeatEvents, seatIndex, owner);
    return;
  }
}

void BaseDrivable::SetMotor(engine::SceneObject&, float motor) {
  Motor = motor;
}

void BaseDrivable::SetSteering(engine::SceneObject&, float steering) {
  Steering = steering;
}

void BaseDrivable::SetHandbrake(engine::SceneObject&, bool handbrake) {
  _isHandBraking = handbrake;
}

void BaseDrivable::RaiseSeatEvent(std::vector<SeatEvent>& rows, int seatIndex, engine::SceneObject& owner) {
  for (SeatEvent& row : rows) {
    if (row.SeatIndex != seatIndex) continue;
    row.Event.Invoke(engine::Ref<engine::SceneObject>(&owner));
    return;
  }
}

}  // namespace characters
