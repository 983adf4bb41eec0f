// Small components that change the level's virtual cameras on demand (from wired events) and
// the drag-to-pan camera. Each refers to a rig, group, brain or camera of the scene; none owns it.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/cameras/camera_brain.h"
#include "engine/cameras/target_group.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace game {

/// Clears a virtual camera's look-at and follow targets.
class CameraTargetsResetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraTargetsResetter>& type);
  void ResetTargets();

 private:
  engine::Ref<engine::VirtualCamera> _virtualCamera;
};

/// Sets a virtual camera's field of view (degrees).
class CameraFovSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraFovSetter>& type);
  void SetFOV(float value);

 private:
  engine::Ref<engine::VirtualCamera> _virtualCamera;
};

/// Adds members to a target group and takes them away again; the members the group had when
/// this started are never taken by RemoveAllTargets. RemoveTarget waits `_delayBeforeRemoveMember`
/// seconds of unscaled time first, so it acts while the game is paused too.
class CameraTargetGroupSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraTargetGroupSetter>& type);
  void SetTargets(const std::vector<engine::Ref<engine::Transform>>& targets);
  void AddTarget(engine::Ref<engine::Transform> target);
  void RemoveTarget(engine::Ref<engine::Transform> target);
  void RemoveAllTargets();

 private:
  void OnStart() override;

  engine::Ref<engine::CameraTargetGroup> _targetGroup;
  float _defaultTargetWeight = 1;
  float _defaultTargetRadius = 2;      // metres
  float _delayBeforeRemoveMember = 1;  // seconds
  int _alreadyExistTargets = 0;
};

/// Sets when a camera brain updates its cameras and its blends.
class CameraBrainUpdateSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraBrainUpdateSwitcher>& type);
  void SwitchToManualUpdate() { Set(engine::CameraBrain::UpdateMethod::ManualUpdate); }
  void SwitchToSmartUpdate() { Set(engine::CameraBrain::UpdateMethod::SmartUpdate); }
  void SwitchToLateUpdate() { Set(engine::CameraBrain::UpdateMethod::LateUpdate); }
  void SwitchToFixedUpdate() { Set(engine::CameraBrain::UpdateMethod::FixedUpdate); }
  void BlendSwitchToLateUpdate() { SetBlend(engine::CameraBrain::BlendUpdateMethod::LateUpdate); }
  void BlendSwitchToFixedUpdate() { SetBlend(engine::CameraBrain::BlendUpdateMethod::FixedUpdate); }

 private:
  void OnStart() override;
  void Set(engine::CameraBrain::UpdateMethod method);
  void SetBlend(engine::CameraBrain::BlendUpdateMethod method);

  engine::Ref<engine::CameraBrain> _cameraBrain;
  bool _setUpdateMethodOnStart = false;
  engine::CameraBrain::UpdateMethod _startUpdateMethods = engine::CameraBrain::UpdateMethod::SmartUpdate;
  bool _setBlendUpdateMethodOnStart = false;
  engine::CameraBrain::BlendUpdateMethod _startBrainUpdateMethods =
      engine::CameraBrain::BlendUpdateMethod::LateUpdate;
};

/// Pans `_cameraTransform` over the ground while the first mouse button (or the finger) drags:
/// the drag in screen fractions, turned to the camera's flat heading, times `_moveSpeed` metres.
/// A press over the interface starts no drag; any release ends one, over the interface or not.
class MouseMoveCameraXZ final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MouseMoveCameraXZ>& type);
  bool IsDragging() const { return _isDragStarted; }

 private:
  void OnUpdate() override;

  engine::Ref<engine::Transform> _cameraTransform;
  engine::Ref<engine::Camera> _camera;
  float _moveSpeed = 10;
  engine::Vector3 _dragOrigin{0};
  engine::Vector3 _dragVector{0};
  engine::Vector3 _transformOriginPosition{0};
  bool _isDragStarted = false;
};

}  // namespace game
