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
      .Field("_detectCollisions", &S::_detectCollisions)
      .Field("_rigidbody", &S::_rigidbody)
      .Operation("SwitchCollisionDetection", &S::SwitchCollisionDetection);
}

void RigidbodyCollisionDetectionSwitcher::OnStart() {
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
  if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) body->SetCenterOfMass(Vector3(0));
}

void RigidbodyDragSetter::Describe(engine::TypeBuilder<RigidbodyDragSetter>& type) {
  using S = RigidbodyDragSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &S::_setOnStart)
      .Field("_startDragValue", &S::_startDragValue)
      .Field("_startAngularDragValue", &S::_startAngularDragValue)
      .Field("_rigidbodies", &S::_rigidbodies)
      .Operation("SetDrag", &S::SetDrag)
      .Operation("SetAngularDrag", &S::SetAngularDrag);
}

void RigidbodyDragSetter::OnStart() {
  if (!_setOnStart) return;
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
      .Field("_sleepThreshold", &RigidbodySleepThresholdSetter::_sleepThreshold);
}

void RigidbodySleepThresholdSetter::OnAwake() {
  if (engine::Rigidbody* body = _rigidbody.Get())
    body->SetSleepThresholds(_sleepThreshold, body->GetSleepThresholds().y);
}

void RigidbodyVelocityClamper::Describe(engine::TypeBuilder<RigidbodyVelocityClamper>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &RigidbodyVelocityClamper::_rigidbody)
      .Field("_maxVelocity", &RigidbodyVelocityClamper::_maxVelocity)
      .Operation("GetRigidbodyComponent", &RigidbodyVelocityClamper::GetRigidbodyComponent);
}

void RigidbodyVelocityClamper::GetRigidbodyComponent() {
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void RigidbodyVelocityClamper::OnFixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  const float limit = _maxVelocity.GetValue();
  const Vector3 velocity = body->GetVelocity();
  if (glm::dot(velocity, velocity) > limit * limit)
    body->SetVelocity(engine::math::Normalized(velocity) * limit);
}

}  // namespace game
