/*
 * Keeps who sits where in a vehicle and the last control values it was given. Entering goes
 * through CanEnter, writes the occupant into _seatsOwners, mirrors seat 0 in _driver and then
 * raises the seat's event; leaving undoes this in the same order. The overloads that take a Ref
 * check it and pass the object on to the virtual ones that take a reference, so a derived vehicle
 * needs to override just those. The control setters only store values; nothing here moves the
 * body.
 */
#include "characters/abilities/drivable.h"

#include "engine/base/type_registry.h"

namespace characters {

void SeatEvent::Describe(engine::TypeBuilder<SeatEvent>& type) {
  type.Field("SeatIndex", &SeatEvent::SeatIndex)
      .Note("The seat, from 0 (the driver's), whose entering or leaving raises the event.")
      .Field("Event", &SeatEvent::Event)
      .Note("Raised with the occupant when it enters or leaves the seat.");
}

void ThrowOutPointsObject::Describe(engine::TypeBuilder<ThrowOutPointsObject>& type) {
  type.Field("_throwOutPoints", &ThrowOutPointsObject::_throwOutPoints)
      .Note("The points that the vehicle may throw the occupant out at; the vehicle itself picks one.")
      .Field("_onThrowOut", &ThrowOutPointsObject::_onThrowOut)
      .Note(
          "Raised by the vehicle to throw the seat's occupant out, with the point to put it at and the force "
          "to throw it with, in world space.");
}

// The seat and control operations are overloaded, so each is cast to the exact signature that
// takes a Ref; a bare member pointer would be ambiguous. Events and tools therefore reach the
// overloads that accept an empty owner.
void BaseDrivable::Describe(engine::TypeBuilder<BaseDrivable>& type) {
  using B = BaseDrivable;
  using Owner = engine::Ref<engine::SceneObject>;
  type.Base<engine::Component>()
      .Interface<IDrivable>()
      .Field("_vehicleRigidbody", &B::_vehicleRigidbody)
      .Note("The vehicle's rigidbody, whose velocity is the vehicle's; empty reads as standing still.")
      .Field("_enterPoints", &B::_enterPoints)
      .Note("For each seat by index, the point the character glides to on entering.")
      .Field("_seatPoints", &B::_seatPoints)
      .Note("For each seat by index, the point the character sits at while in the vehicle.")
      .Field("_exitPoints", &B::_exitPoints)
      .Note(
          "For each seat by index, the point the character is put at on leaving; the first is also where a "
          "destroyed vehicle leaves its occupant.")
      .Field("_throwOutPointsObjects", &B::_throwOutPointsObjects)
      .Note("For each seat by index, how its occupant is thrown out.")
      .Field("_forwardSensor", &B::_forwardSensor)
      .Note("A trigger that collects what is in front of the vehicle, for the vehicle's own driving.")
      .Field("_backwardSensor", &B::_backwardSensor)
      .Note("A trigger that collects what is behind the vehicle, for the vehicle's own driving.")
      .Field("_otherSensors", &B::_otherSensors)
      .Note("Other triggers for the vehicle's own driving.")
      .Field("OnVehicleEnterSeatEvents", &B::OnVehicleEnterSeatEvents)
      .Note("Events raised with the occupant when it enters their seat; the first row for a seat is raised.")
      .Field("OnVehicleExitSeatEvents", &B::OnVehicleExitSeatEvents)
      .Note("Events raised with the occupant when it leaves their seat; the first row for a seat is raised.")
      .Field("_onVehicleDestroyed", &B::_onVehicleDestroyed)
      .Note("Raised by the vehicle when it is destroyed; its occupants then leave it.")
      .Property("Driver", &B::GetDriver)
      .Note("The occupant of seat 0, or empty.")
      .Field("CurrentVehicleSpeed", &B::CurrentVehicleSpeed, engine::Runtime)
      .Note("The vehicle's speed, in metres a second, for a concrete vehicle to set.")
      .Field("Motor", &B::Motor, engine::Runtime)
      .Note("The last motor value given by the driver, -1 (full reverse) to 1 (full forward).")
      .Field("Steering", &B::Steering, engine::Runtime)
      .Note("The last steering value given by the driver, -1 (full left) to 1 (full right).")
      .Property("IsHandBraking", &B::IsHandBraking)
      .Note("Whether the handbrake is on.")
      .Property("IsUsable", &B::_isUsable)
      .Note("Whether the vehicle may be used; the vehicle itself reads it.")
      .Property("CurrentVehicleVelocity", &B::GetCurrentVehicleVelocity)
      .Note("The velocity of the vehicle's rigidbody, in metres a second; zero without one.")
      .Operation("CanEnter", static_cast<bool (B::*)(Owner, int)>(&B::CanEnter))
      .Note(
          "Whether the given object may take the given seat: the seat is free and the object holds no other "
          "seat of this vehicle.")
      .Operation("EnterVehicle", static_cast<bool (B::*)(Owner, int)>(&B::EnterVehicle))
      .Note(
          "Seats the given object in the given seat, if it may take it, and raises the seat's enter event; "
          "true when seated.")
      .Operation("ExitVehicle", static_cast<void (B::*)(Owner)>(&B::ExitVehicle))
      .Note("Frees the first seat the given object holds and raises the seat's exit event.")
      .Operation("SetMotor", static_cast<void (B::*)(Owner, float)>(&B::SetMotor))
      .Note("Sets the motor value, -1 to 1.")
      .Operation("SetSteering", static_cast<void (B::*)(Owner, float)>(&B::SetSteering))
      .Note("Sets the steering value, -1 to 1.")
      .Operation("SetHandbrake", static_cast<void (B::*)(Owner, bool)>(&B::SetHandbrake))
      .Note("Puts the handbrake on or off.")
      .Operation("StartUseVehicleAbility", static_cast<void (B::*)(Owner, int)>(&B::StartUseVehicleAbility))
      .Note(
          "Starts the vehicle's ability of the given index, for vehicles that have some; the base vehicle "
          "has none.")
      .Operation("StopUseVehicleAbility", static_cast<void (B::*)(Owner, int)>(&B::StopUseVehicleAbility))
      .Note("Stops the vehicle's ability of the given index.");
}

engine::Vector3 BaseDrivable::GetCurrentVehicleVelocity() const {
  engine::Rigidbody* body = _vehicleRigidbody.Get();
  return body ? body->GetVelocity() : engine::Vector3{0};
}

// Two separate rules are checked: the seat must be free, and the owner must hold no other seat
// here. With A in seat 0, B is refused seat 0 and A is refused seat 1, while B may take seat 1.
bool BaseDrivable::CanEnter(engine::SceneObject& owner, int seatIndex) {
  // An entry whose Ref is empty counts as a free seat, so a row left behind without an occupant
  // does not block it.
  if (auto taken = _seatsOwners.find(seatIndex); taken != _seatsOwners.end() && taken->second) return false;
  for (const auto& [seat, occupant] : _seatsOwners)
    if (occupant.Get() == &owner) return false;
  return true;
}

// A refusal changes nothing and raises nothing, so a caller can test the result before it touches
// the character.
bool BaseDrivable::EnterVehicle(engine::SceneObject& owner, int seatIndex) {
  if (!CanEnter(owner, seatIndex)) return false;
  // Assignment through the index also replaces an entry with an empty Ref, which CanEnter lets
  // through. The seat and the driver are written before the event, so its listeners already see
  // the new occupant.
  _seatsOwners[seatIndex] = engine::Ref<engine::SceneObject>(&owner);
  if (seatIndex == 0) _driver = engine::Ref<engine::SceneObject>(&owner);
  RaiseSeatEvent(OnVehicleEnterSeatEvents, seatIndex, owner);
  return true;
}

// The search goes by occupant, not by seat, because callers pass only the owner. Motor, Steering
// and the handbrake keep their last values; whoever leaves the driver's seat has to reset them
// first, as DrivableAbility does with ReleaseControls.
void BaseDrivable::ExitVehicle(engine::SceneObject& owner) {
  for (auto seat = _seatsOwners.begin(); seat != _seatsOwners.end(); ++seat) {
    if (seat->second.Get() != &owner) continue;
    // The index is copied because erase invalidates the iterator, and both the driver check and
    // the event still need it. For the same reason the loop must return after the erase and not go
    // on to the next seat.
    const int seatIndex = seat->first;
    _seatsOwners.erase(seat);
    if (seatIndex == 0) _driver = {};
    RaiseSeatEvent(OnVehicleExitSeatEvents, seatIndex, owner);
    return;
  }
}

// The value is stored as given, without clamping; the range of -1 to 1 is up to the caller.
void BaseDrivable::SetMotor(engine::SceneObject&, float motor) {
  Motor = motor;
}

void BaseDrivable::SetSteering(engine::SceneObject&, float steering) {
  Steering = steering;
}

void BaseDrivable::SetHandbrake(engine::SceneObject&, bool handbrake) {
  _isHandBraking = handbrake;
}

// An empty owner answers false, and the short circuit keeps it from being dereferenced. The call
// with *owner picks the virtual overload, so an override in a derived vehicle takes effect here
// too.
bool BaseDrivable::CanEnter(engine::Ref<engine::SceneObject> owner, int seatIndex) {
  return owner && CanEnter(*owner, seatIndex);
}

bool BaseDrivable::EnterVehicle(engine::Ref<engine::SceneObject> owner, int seatIndex) {
  return owner && EnterVehicle(*owner, seatIndex);
}

// Unlike CanEnter and EnterVehicle, the operations from here on return nothing, so an empty owner
// is silently ignored.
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

// The call goes to the virtual overload, which is empty in this class; a vehicle with abilities
// overrides that one.
void BaseDrivable::StartUseVehicleAbility(engine::Ref<engine::SceneObject> owner, int abilityIndex) {
  if (owner) StartUseVehicleAbility(*owner, abilityIndex);
}

void BaseDrivable::StopUseVehicleAbility(engine::Ref<engine::SceneObject> owner, int abilityIndex) {
  if (owner) StopUseVehicleAbility(*owner, abilityIndex);
}

// Only the first row for the seat is raised: with rows for seats 0, 1 and 1, an occupant of seat 1
// raises the second row and never the third. A seat without a row raises nothing.
void BaseDrivable::RaiseSeatEvent(std::vector<SeatEvent>& rows, int seatIndex, engine::SceneObject& owner) {
  for (SeatEvent& row : rows) {
    if (row.SeatIndex != seatIndex) continue;
    row.Event.Invoke(engine::Ref<engine::SceneObject>(&owner));
    return;
  }
}

}  // namespace characters
