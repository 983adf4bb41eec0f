/*
 * Turns finger events from the input system into events of this object, raised only when the
 * finger points at the touch zone. Enabling the component subscribes to the chosen finger events
 * and disabling it unsubscribes. Handle filters a finger and raises the event it was given, while
 * IsTouchedObject decides by casting a ray from the camera through the finger's screen position.
 * Each test re-aims the one _raycaster, so its origin and direction last only until the next
 * touch.
 */
#include "core/detection/touchable_object.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

void TouchableObject::Describe(engine::TypeBuilder<TouchableObject>& type) {
  using T = TouchableObject;
  type.Base<engine::Component>()
      .Field("_camera", &T::_camera)
      .Note("The camera whose view a touch is cast through; none: touches never count.")
      .Field("_useMainCamera", &T::_useMainCamera)
      .Note("Takes the main camera when the component is created, in place of `_camera`.")
      .Field("_touchZone", &T::_touchZone)
      .Note("The collider that must be the cast's first hit for a touch to count.")
      .Field("_ignoreUI", &T::_ignoreUI)
      .Note("Touches that start over the interface do not count.")
      .Field("_raycaster", &T::_raycaster)
      .Note(
          "The cast sent from the camera through the touched point; its origin and direction are set on each "
          "touch.")
      .Field("_checkOnFingerDown", &T::_checkOnFingerDown)
      .Note("Listens for fingers going down (read when the component is enabled).")
      .Field("OnObjectFingerDown", &T::OnObjectFingerDown)
      .Note("Raised with the finger when it goes down on the touch zone.")
      .Field("_checkOnFingerUpdate", &T::_checkOnFingerUpdate)
      .Note("Listens for fingers that move or stay down (read when the component is enabled).")
      .Field("OnObjectFingerUpdate", &T::OnObjectFingerUpdate)
      .Note("Raised with the finger each frame it is down over the touch zone.")
      .Field("_checkOnFingerUp", &T::_checkOnFingerUp)
      .Note("Listens for fingers going up (read when the component is enabled).")
      .Field("OnObjectFingerUp", &T::OnObjectFingerUp)
      .Note("Raised with the finger when it is lifted over the touch zone.")
      .Field("_checkOnFingerTap", &T::_checkOnFingerTap)
      .Note("Listens for taps (read when the component is enabled).")
      .Field("OnObjectTap", &T::OnObjectTap)
      .Note("Raised with the finger when it taps the touch zone.");
}

// The camera is looked up once here, so a later change of main camera is not picked up.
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

// Removes all four without reading the flags, since a flag may have changed after OnOnEnable and a
// listener left behind would still call a disabled component. Each Bind must name the same object
// and method as the one that was added.
void TouchableObject::OnOnDisable() {
  engine::Input& input = GetWorld().Get<engine::Input>();
  input.OnFingerDown.RemoveListener(engine::Bind(this, &TouchableObject::FingerDown));
  input.OnFingerUpdate.RemoveListener(engine::Bind(this, &TouchableObject::FingerUpdate));
  input.OnFingerUp.RemoveListener(engine::Bind(this, &TouchableObject::FingerUp));
  input.OnFingerTap.RemoveListener(engine::Bind(this, &TouchableObject::FingerTap));
}

// The interface test comes first, so a finger it rejects costs no cast.
void TouchableObject::Handle(const engine::Finger& finger, engine::Event<const engine::Finger&>& event) {
  if (_ignoreUI && finger.isOverGui) return;
  if (IsTouchedObject(finger)) event.Invoke(finger);
}

bool TouchableObject::IsTouchedObject(const engine::Finger& finger) {
  engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(finger.screenPosition);
  // Both types are forced to vectors, because a transform chosen in the data would otherwise be
  // used in place of the ray set below.
  _raycaster.SetOriginType(Raycaster::PositionTypes::Vector3);
  _raycaster.SetDirectionType(Raycaster::PositionTypes::Vector3);
  _raycaster.SetOriginVector(Vector3Value(ray.origin));
  // This writes into the existing direction record, so a Clone of _raycaster would see the new
  // direction, while the setter above gives the origin a record of its own. Length, layer mask and
  // shape stay as configured.
  _raycaster.GetDirectionVector() = Vector3Value(ray.direction);
  int count = _raycaster.Cast();
  // Drawn before the result is judged, so misses show too, each for 2 seconds.
  _raycaster.DrawCast({1, 0, 0, 1}, 2);
  // The count is tested first because slot 0 holds nothing from this cast when it is 0. Only slot
  // 0 is compared, so a zone that lands in a later slot does not count. An unset zone gives false
  // and is never matched against a null collider.
  return count > 0 && _touchZone && _raycaster.GetRaycastHits()[0].collider == _touchZone.Get();
}

}  // namespace core
