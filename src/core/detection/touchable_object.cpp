#include "core/detection/touchable_object.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

void TouchRaycaster::Describe(engine::TypeBuilder<TouchRaycaster>& type) {
  type.Field("_maxDistance", &TouchRaycaster::_maxDistance)
      .Field("_layerMask", &TouchRaycaster::_layerMask)
      .Field("_triggerInteraction", &TouchRaycaster::_triggerInteraction)
      .Field("_maxHits", &TouchRaycaster::_maxHits);
}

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

bool TouchableObject::IsTouchedObject(const engine::Finger& finger) const {
  engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(finger.screenPosition);
  std::vector<engine::RaycastHit> hits(static_cast<size_t>(std::max(_raycaster._maxHits, 1)));
  int count = engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, _raycaster._maxDistance,
                                               _raycaster._layerMask, _raycaster._triggerInteraction);
  float shown = std::isfinite(_raycaster._maxDistance) ? _raycaster._maxDistance : 1000.0f;
  engine::DebugDraw::Line(ray.origin, ray.GetPoint(shown), {1, 0, 0, 1}, 2);
  return count > 0 && _touchZone && hits[0].collider == _touchZone.Get();
}

}  // namespace core
