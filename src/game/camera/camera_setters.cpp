#include "game/camera/camera_setters.h"

#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "core/values/math_helpers.h"
#include "engine/base/type_registry.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace game {

void CameraTargetsResetter::Describe(engine::TypeBuilder<CameraTargetsResetter>& type) {
  type.Base<engine::Component>()
      .Field("_virtualCamera", &CameraTargetsResetter::_virtualCamera)
      .Operation("ResetTargets", &CameraTargetsResetter::ResetTargets);
}

void CameraTargetsResetter::ResetTargets() {
  if (engine::VirtualCamera* camera = _virtualCamera.Get()) {
    camera->SetLookAt(nullptr);
    camera->SetFollow(nullptr);
  }
}

void CameraFovSetter::Describe(engine::TypeBuilder<CameraFovSetter>& type) {
  type.Base<engine::Component>()
      .Field("_virtualCamera", &CameraFovSetter::_virtualCamera)
      .Operation("SetFOV", &CameraFovSetter::SetFOV);
}

void CameraFovSetter::SetFOV(float value) {
  if (engine::VirtualCamera* camera = _virtualCamera.Get()) camera->SetFieldOfView(value);
}

void CameraTargetGroupSetter::Describe(engine::TypeBuilder<CameraTargetGroupSetter>& type) {
  using T = CameraTargetGroupSetter;
  type.Base<engine::Component>()
      .Field("_targetGroup", &T::_targetGroup)
      .Field("_defaultTargetWeight", &T::_defaultTargetWeight)
      .Field("_defaultTargetRadius", &T::_defaultTargetRadius)
      .Field("_delayBeforeRemoveMember", &T::_delayBeforeRemoveMember)
      .Field("_alreadyExistTargets", &T::_alreadyExistTargets)
      .Operation("AddTarget", &T::AddTarget)
      .Operation("RemoveTarget", &T::RemoveTarget)
      .Operation("RemoveAllTargets", &T::RemoveAllTargets);
}

void CameraTargetGroupSetter::OnStart() {
  if (engine::CameraTargetGroup* group = _targetGroup.Get())
    _alreadyExistTargets = static_cast<int>(group->GetTargets().size());
}

void CameraTargetGroupSetter::SetTargets(const std::vector<engine::Ref<engine::Transform>>& targets) {
  for (const engine::Ref<engine::Transform>& target : targets) AddTarget(target);
}

void CameraTargetGroupSetter::AddTarget(engine::Ref<engine::Transform> target) {
  if (engine::CameraTargetGroup* group = _targetGroup.Get())
    group->AddMember(target.Get(), _defaultTargetWeight, _defaultTargetRadius);
}

void CameraTargetGroupSetter::RemoveTarget(engine::Ref<engine::Transform> member) {
  engine::Ref<engine::CameraTargetGroup> group = _targetGroup;
  core::TimersController::Instance()->StartTimer(_delayBeforeRemoveMember, 0,
                                                 core::TimersController::Scheduler::IgnoreTimeScale,
                                                 engine::Bind(this, [member, group] {
                                                   if (engine::CameraTargetGroup* g = group.Get())
                                                     g->RemoveMember(member.Get());
                                                 }));
}

void CameraTargetGroupSetter::RemoveAllTargets() {
  engine::CameraTargetGroup* group = _targetGroup.Get();
  if (!group) return;
  for (int i = static_cast<int>(group->GetTargets().size()) - 1; i >= _alreadyExistTargets && i >= 0; --i)
    group->RemoveMember(group->GetTargets()[static_cast<size_t>(i)].target.Get());
}

void CameraBrainUpdateSwitcher::Describe(engine::TypeBuilder<CameraBrainUpdateSwitcher>& type) {
  using T = CameraBrainUpdateSwitcher;
  type.Base<engine::Component>()
      .Field("_cameraBrain", &T::_cameraBrain)
      .Field("_setUpdateMethodOnStart", &T::_setUpdateMethodOnStart)
      .Field("_startUpdateMethods", &T::_startUpdateMethods)
      .Field("_setBlendUpdateMethodOnStart", &T::_setBlendUpdateMethodOnStart)
      .Field("_startBrainUpdateMethods", &T::_startBrainUpdateMethods)
      .Operation("SwitchToManualUpdate", &T::SwitchToManualUpdate)
      .Operation("SwitchToSmartUpdate", &T::SwitchToSmartUpdate)
      .Operation("SwitchToLateUpdate", &T::SwitchToLateUpdate)
      .Operation("SwitchToFixedUpdate", &T::SwitchToFixedUpdate)
      .Operation("BlendSwitchToLateUpdate", &T::BlendSwitchToLateUpdate)
      .Operation("BlendSwitchToFixedUpdate", &T::BlendSwitchToFixedUpdate);
}

void CameraBrainUpdateSwitcher::OnStart() {
  if (_setUpdateMethodOnStart) Set(_startUpdateMethods);
  if (_setBlendUpdateMethodOnStart) SetBlend(_startBrainUpdateMethods);
}

void CameraBrainUpdateSwitcher::Set(engine::CameraBrain::UpdateMethod method) {
  if (engine::CameraBrain* brain = _cameraBrain.Get()) brain->SetUpdateMethod(method);
}

void CameraBrainUpdateSwitcher::SetBlend(engine::CameraBrain::BlendUpdateMethod method) {
  if (engine::CameraBrain* brain = _cameraBrain.Get()) brain->SetBlendUpdateMethod(method);
}

void MouseMoveCameraXZ::Describe(engine::TypeBuilder<MouseMoveCameraXZ>& type) {
  using T = MouseMoveCameraXZ;
  type.Base<engine::Component>()
      .Field("_cameraTransform", &T::_cameraTransform)
      .Field("_camera", &T::_camera)
      .Field("_moveSpeed", &T::_moveSpeed)
      .Field("_dragOrigin", &T::_dragOrigin)
      .Field("_dragVector", &T::_dragVector)
      .Field("_transformOriginPosition", &T::_transformOriginPosition)
      .Field("_isDragStarted", &T::_isDragStarted);
}

void MouseMoveCameraXZ::OnUpdate() {
  const engine::Input& input = GetWorld().Get<engine::Input>();
  // A drag ends on any release, over the interface or not.
  if (!input.GetMouseButton(engine::MouseButton::Left)) _isDragStarted = false;
  engine::Vector2 pointer = input.GetMousePosition();
  if (core::HelpersAndExtensions::IsOverUI(pointer)) return;
  engine::Camera* camera = _camera.Get();
  engine::Transform* moved = _cameraTransform.Get();
  if (!camera || !moved) return;
  GetTransform().SetPosition(camera->GetTransform().GetPosition());
  engine::Vector3 mouse{pointer.x, pointer.y, 0};
  if (input.GetMouseButtonDown(engine::MouseButton::Left)) {
    _dragOrigin = mouse;
    _transformOriginPosition = moved->GetPosition();
    _isDragStarted = true;
  }
  if (!input.GetMouseButton(engine::MouseButton::Left) || !_isDragStarted) return;
  engine::Vector2 size = camera->GetPixelSize();
  engine::Vector3 v{(_dragOrigin.x - mouse.x) / size.x, (_dragOrigin.y - mouse.y) / size.y, 0};
  _dragVector = core::MathHelpers::RelativeTo({v.x, 0, v.y}, camera->GetTransform(), true);
  moved->SetPosition(_transformOriginPosition + _dragVector * _moveSpeed);
}

}  // namespace game
