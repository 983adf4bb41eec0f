// RigidbodyMouseGrab: grabs the rigid body under the pointer on one input action, pulls it at
// every physics step toward the point where the pointer's ray meets a plane through the body,
// and lets go on another action. Grab and release go out on the bus as "OnRigidbodyMouseGrab"
// and "OnRigidbodyMouseRelease" with the body. One pull loop runs at a time; it lets go when the
// body is destroyed. Disabling the component or deactivating its input player unregisters the
// actions but keeps a held body. RigidbodyMouseGrabListener turns those two messages for its own
// object's body into scene events. The input player, camera and bodies belong to the scene.
#pragma once

#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "core/input/input_info.h"
#include "core/input/input_player.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace game {

class RigidbodyMouseGrab final : public engine::Component {
 public:
  enum class GrabTypes : int32_t { RigidbodyCenterGrab = 0, RigidbodyLocalPointGrab = 1 };
  enum class GrabPlaneTypes : int32_t { VectorPlane = 0, CameraRelativePlane = 1 };
  static void Describe(engine::TypeBuilder<RigidbodyMouseGrab>& type);

  void StartGrab();
  void StopGrab();
  void OnInputAction(const engine::InputActionEventData& data);
  void OnInputPlayerActivated();
  void OnInputPlayerDeactivated();
  bool IsGrabbing() const { return _isGrabbing; }

  engine::Vector3 _grabOffset{0};
  float _minGrabForce = 0;
  float _maxGrabForce = 0;
  float _minGrabForceDistance = 0;
  float _maxGrabForceDistance = 0;  // 0 or less: the pull is always _maxGrabForce
  GrabTypes _grabTypes = GrabTypes::RigidbodyCenterGrab;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  GrabPlaneTypes _grabPlaneType = GrabPlaneTypes::VectorPlane;
  engine::Vector3 _planeNormal{0};  // a zero normal meets no ray: no pull
  core::Raycaster _grabRaycaster;
  core::ColliderChecker _grabColliderChecker;
  engine::Ref<core::InputPlayer> _inputPlayer;
  core::InputInfo _startGrabInputInfo;
  core::InputInfo _stopGrabInputInfo;
  engine::Ref<engine::Camera> _camera;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  engine::Routine PullLoop();
  void Pull(engine::Rigidbody& body);
  bool PointerRay(engine::Ray& ray) const;

  bool _isGrabbing = false;
  engine::Ref<engine::Rigidbody> _grabbedRigidbody;
  engine::Vector3 _localPointOnGrabbedRigidbody{0};
  engine::RoutineHandle _pullLoop;
};

class RigidbodyMouseGrabListener final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyMouseGrabListener>& type);

  engine::Event<> OnThisRigidbodyGrabbed;
  engine::Event<> OnThisRigidbodyReleased;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnGrab(engine::Ref<engine::Rigidbody> body);
  void OnRelease(engine::Ref<engine::Rigidbody> body);

  engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
