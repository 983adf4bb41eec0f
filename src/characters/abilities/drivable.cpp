#include "characters/abilities/drivable.h"

#include "engine/base/serde.h"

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
  using Owner = engine::Ref<engine::SceneObject>;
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
      .Property("CurrentVehicleVelocity", &B::GetCurrentVehicleVelocity)
      .Operation("CanEnter", static_cast<bool (B::*)(Owner, int)>(&B::CanEnter))
      .Operation("EnterVehicle", static_cast<bool (B::*)(Owner, int)>(&B::EnterVehicle))
      .Operation("ExitVehicle", static_cast<void (B::*)(Owner)>(&B::ExitVehicle))
      .Operation("SetMotor", static_cast<void (B::*)(Owner, float)>(&B::SetMotor))
      .Operation("SetSteering", static_cast<void (B::*)(Owner, float)>(&B::SetSteering))
      .Operation("SetHandbrake", static_cast<void (B::*)(Owner, bool)>(&B::SetHandbrake))
      .Operation("StartUseVehicleAbility", static_cast<void (B::*)(Owner, int)>(&B::StartUseVehicleAbility))
      .Operation("StopUseVehicleAbility", static_cast<void (B::*)(Owner, int)>(&B::StopUseVehicleAbility));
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

bool BaseDrivable::CanEnter(engine::Ref<engine::SceneObject> owner, int seatIndex) {
  return owner && CanEnter(*owner, seatIndex);
}

bool BaseDrivable::EnterVehicle(engine::Ref<engine::SceneObject> owner, int seatIndex) {
  return owner && EnterVehicle(*owner, seatIndex);
}

void BaseDrivable::ExitVehicle(engine::Ref<engine::SceneObject> owner) {
  if (owner) ExitVehicle(*owner);
}

void BaseDrivable::SetMotor(engine::Ref<engine::SceneObject> owner, float motor) {
  if (owner) SetMotor(*owner, motor);
}

void BaseDrivable::SetSteering(engine::Ref<engine::SceneObject> owner, float steering) {
  if (owner) SetSteering(*owner, steering);
}

void BaseDrivable::SetHandbrake(engine::Ref<engine::SceneObject> owner, bool handbrake) {
  if (owner) SetHandbrake(*owner, handbrake);
}

void BaseDrivable::StartUseVehicleAbility(engine::Ref<engine::SceneObject> owner, int abilityIndex) {
  if (owner) StartUseVehicleAbility(*owner, abilityIndex);
}

void BaseDrivable::StopUseVehicleAbility(engine::Ref<engine::SceneObject> owner, int abilityIndex) {
  if (owner) StopUseVehicleAbility(*owner, abilityIndex);
}

void BaseDrivable::RaiseSeatEvent(std::vector<SeatEvent>& rows, int seatIndex, engine::SceneObject& owner) {
  for (SeatEvent& row : rows) {
    if (row.SeatIndex != seatIndex) continue;
    row.Event.Invoke(engine::Ref<engine::SceneObject>(&owner));
    return;
  }
}

}  // namespace characters
