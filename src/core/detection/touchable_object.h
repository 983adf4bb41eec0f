// TouchableObject: turns the global finger events into events of one object. A finger counts
// when the ray through it from `_camera` first reports the `_touchZone` collider (the first hit
// the physics engine reports, which need not be the nearest). With `_ignoreUI`, fingers over the
// interface never count. The raycaster's origin and direction are overwritten per finger. Subscribes while
// enabled, one handler for each flag that is on.
#pragma once

#include "core/detection/raycaster.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/input/finger.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace core {

class TouchableObject final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TouchableObject>& type);

  engine::Ref<engine::Camera> _camera;
  bool _useMainCamera = false;
  engine::Ref<engine::Collider> _touchZone;
  bool _ignoreUI = false;
  Raycaster _raycaster;
  bool _checkOnFingerDown = false;
  engine::Event<const engine::Finger&> OnObjectFingerDown;
  bool _checkOnFingerUpdate = false;
  engine::Event<const engine::Finger&> OnObjectFingerUpdate;
  bool _checkOnFingerUp = false;
  engine::Event<const engine::Finger&> OnObjectFingerUp;
  bool _checkOnFingerTap = false;
  engine::Event<const engine::Finger&> OnObjectTap;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void FingerDown(const engine::Finger& finger) { Handle(finger, OnObjectFingerDown); }
  void FingerUpdate(const engine::Finger& finger) { Handle(finger, OnObjectFingerUpdate); }
  void FingerUp(const engine::Finger& finger) { Handle(finger, OnObjectFingerUp); }
  void FingerTap(const engine::Finger& finger) { Handle(finger, OnObjectTap); }
  void Handle(const engine::Finger& finger, engine::Event<const engine::Finger&>& event);
  bool IsTouchedObject(const engine::Finger& finger);
};

}  // namespace core
