#include "core/detection/touchable_object.h"

#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

void TouchableObject::Describe(engine::TypeBuilder<TouchableObject>& type) {
  using T = TouchableObject;
  type.Base<engine::Component>()
      .Field("_camera", &T::_camera)
      .Field("_useMainCamera", &T::_useMainCamera)
      .Field("_touchZone", &T::_touchZone)
      .Field("_ignoreUI", &T::_ignoreUI)
      .Field("_raycaster", &T::_raycaster)
      .Field("_checkOnFingerDown", &T::_checkOnFingerDown)
      .Field("OnObjectFingerDown", &T::OnObjectFingerDown)
      .Field("_checkOnFingerUpdate", &T::_checkOnFingerUpdate)
      .Field("OnObjectFingerUpdate", &T::OnObjectFingerUpdate)
      .Field("_checkOnFingerUp", &T::_checkOnFingerUp)
      .Field("OnObjectFingerUp", &T::OnObjectFingerUp)
      .Field("_checkOnFingerTap", &T::_checkOnFingerTap)
      .Field("OnObjectTap", &T::OnObjectTap);
}

void TouchableObject::OnAwake() {
  if (_useMainCamera) _camera = engine::Camera::GetMain();
}

void TouchableObject::OnOnEnable() {
  engine::Input& input = GetWorld().Get<engine::Input>();
  if (_checkOnFingerDown) input.OnFingerDown.AddListener(engine::Bind(this, &TouchableObject::FingerDown));
  if (_checkOnFingerUpdate)
    input.OnFingerUpdate.AddListener(engine::Bind(this, &TouchableObject::FingerUpdate));
  if (_checkOnFingerUp) input.OnFingerUp.AddListener(engine::Bind(this, &TouchableObject::FingerUp));
  if (_checkOnFingerTap) input.OnFingerTap.AddListener(engine::Bind(this, &TouchableObject::FingerTap));
}

void TouchableObject::OnOnDisable() {
  engine::Input& input = GetWorld().Get<engine::Input>();
  input.OnFingerDown.RemoveListener(engine::Bind(this, &TouchableObject::FingerDown));
  input.OnFingerUpdate.RemoveListener(engine::Bind(this, &TouchableObject::FingerUpdate));
  input.OnFingerUp.RemoveListener(engine::Bind(this, &TouchableObject::FingerUp));
  input.OnFingerTap.RemoveListener(engine::Bind(this, &TouchableObject::FingerTap));
}

void TouchableObject::Handle(const engine::Finger& finger, engine::Event<const engine::Finger&>& event) {
  if (_ignoreUI && finger.isOverGui) return;
  if (IsTouchedObject(finger)) event.Invoke(finger);
}

bool TouchableObject::IsTouchedObject(const engine::Finger& finger) {
  engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(finger.screenPosition);
  _raycaster.SetOriginType(Raycaster::PositionTypes::Vector3);
  _raycaster.SetDirectionType(Raycaster::PositionTypes::Vector3);
  _raycaster.SetOriginVector(Vector3Value(ray.origin));
  _raycaster.GetDirectionVector() = Vector3Value(ray.direction);
  int count = _raycaster.Cast();
  _raycaster.DrawCast({1, 0, 0, 1}, 2);
  return count > 0 && _touchZone && _raycaster.GetRaycastHits()[0].collider == _touchZone.Get();
}

}  // namespace core
