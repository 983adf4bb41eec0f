/*
 * Components that each write one physical property to rigid bodies and share no state with one
 * another. Most of the work happens once, in OnAwake or OnStart, from values set in the scene; the
 * velocity clamper instead checks its body at each physics step. The collision switcher and the
 * drag setter send their start values through the same public operations that scene events can
 * call, so both routes behave alike. Empty body references are tested before use throughout.
 */
#include "game/behaviours/rigidbody_setters.h"

#include "core/values/math_helpers.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

using engine::Vector3;

void RigidbodyCollisionDetectionSwitcher::Describe(
    engine::TypeBuilder<RigidbodyCollisionDetectionSwitcher>& type) {
  using S = RigidbodyCollisionDetectionSwitcher;
  type.Base<engine::Component>()
      .Field("_switchOnStart", &S::_switchOnStart)
      .Note("Sets collision detection to _detectCollisions when the component starts.")
      .Field("_detectCollisions", &S::_detectCollisions)
      .Note("Whether the body takes part in collisions, as set at start.")
      .Field("_rigidbody", &S::_rigidbody)
      .Note("The body switched; replaced at start by the body on this object (empty when it has none).")
      .Operation("SwitchCollisionDetection", &S::SwitchCollisionDetection)
      .Note("Turns the body's collisions on or off; nothing without a body.");
}

void RigidbodyCollisionDetectionSwitcher::OnStart() {
  // The lookup overwrites a body assigned in the scene, and it comes before the switch so that the
  // start value reaches the body found here. Without a body on this object, later calls of the
  // operation do nothing.
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  if (_switchOnStart) SwitchCollisionDetection(_detectCollisions);
}

void RigidbodyCollisionDetectionSwitcher::SwitchCollisionDetection(bool enable) {
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetDetectCollisions(enable);
}

void RigidbodyCOMIntertiaTensorResetter::Describe(
    engine::TypeBuilder<RigidbodyCOMIntertiaTensorResetter>& type) {
  type.Base<engine::Component>();
}

void RigidbodyCOMIntertiaTensorResetter::OnStart() {
  // The offset is in the body's own space, so a zero vector means the body's origin and not the
  // world's.
  if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) body->SetCenterOfMass(Vector3(0));
}

void RigidbodyDragSetter::Describe(engine::TypeBuilder<RigidbodyDragSetter>& type) {
  using S = RigidbodyDragSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &S::_setOnStart)
      .Note("Sets the start drags when the component starts.")
      .Field("_startDragValue", &S::_startDragValue)
      .Note("The drag set at start; -1 or less leaves the drag as it is.")
      .Field("_startAngularDragValue", &S::_startAngularDragValue)
      .Note("The angular drag set at start; -1 or less leaves it as it is.")
      .Field("_rigidbodies", &S::_rigidbodies)
      .Note("The bodies whose drag is set; empty entries are skipped.")
      .Operation("SetDrag", &S::SetDrag)
      .Note("Sets the drag of every listed body.")
      .Operation("SetAngularDrag", &S::SetAngularDrag)
      .Note("Sets the angular drag of every listed body.");
}

void RigidbodyDragSetter::OnStart() {
  if (!_setOnStart) return;
  // The two drags are tested separately, so one can be set while the other stays untouched. A
  // value of 0 passes the test and is applied as a real drag; only -1 and below mean "leave it".
  if (_startDragValue > -1) SetDrag(_startDragValue);
  if (_startAngularDragValue > -1) SetAngularDrag(_startAngularDragValue);
}

void RigidbodyDragSetter::SetDrag(float drag) {
  for (const auto& body : _rigidbodies)
    if (body) body->SetDrag(drag);
}

void RigidbodyDragSetter::SetAngularDrag(float angularDrag) {
  for (const auto& body : _rigidbodies)
    if (body) body->SetAngularDrag(angularDrag);
}

void RigidbodySleepThresholdSetter::Describe(engine::TypeBuilder<RigidbodySleepThresholdSetter>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &RigidbodySleepThresholdSetter::_rigidbody)
      .Note("The body whose sleep speed is set; nothing without one.")
      .Field("_sleepThreshold", &RigidbodySleepThresholdSetter::_sleepThreshold)
      .Note(
          "The linear speed (m/s) under which the body may fall asleep, set when the component is created; "
          "the angular threshold is kept.");
}

void RigidbodySleepThresholdSetter::OnAwake() {
  // Both thresholds are written by one call, so the angular one (y) is read back and passed in
  // again; any other value there would change it. The field is read only here, so changing it
  // later has no effect on the body.
  if (engine::Rigidbody* body = _rigidbody.Get())
    body->SetSleepThresholds(_sleepThreshold, body->GetSleepThresholds().y);
}

void RigidbodyVelocityClamper::Describe(engine::TypeBuilder<RigidbodyVelocityClamper>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &RigidbodyVelocityClamper::_rigidbody)
      .Note("The body whose speed is limited at each physics step; nothing without one.")
      .Field("_maxVelocity", &RigidbodyVelocityClamper::_maxVelocity)
      .Note(
          "The highest speed (m/s) the body keeps; a faster one is scaled down to it, keeping its direction.")
      .Operation("GetRigidbodyComponent", &RigidbodyVelocityClamper::GetRigidbodyComponent)
      .Note("Takes the body on this object as the one limited (empty when it has none).");
}

void RigidbodyVelocityClamper::GetRigidbodyComponent() {
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void RigidbodyVelocityClamper::OnFixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  // Read at every step, so a change of the value takes effect at the next one.
  const float limit = _maxVelocity.GetValue();
  const Vector3 velocity = body->GetVelocity();
  // Comparing squares avoids a square root for bodies within the limit, and a body at rest is
  // never normalised, since 0 is not greater than a square. With a limit of 5 and a velocity of
  // (6, 0, 8), 100 > 25 holds, the direction is (0.6, 0, 0.8) and the new velocity is (3, 0, 4).
  if (glm::dot(velocity, velocity) > limit * limit)
    body->SetVelocity(engine::math::Normalized(velocity) * limit);
}

}  // namespace game
