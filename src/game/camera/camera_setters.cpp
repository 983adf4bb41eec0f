/*
 * Adjusts cameras and their helpers through references: clears targets, sets the field of view,
 * changes target-group membership, chooses when a brain updates, and pans a transform by mouse
 * drag. The components do not depend on each other, and an empty reference means the camera work
 * is skipped. Most of the work happens when an operation is called. The exceptions are the group
 * setter and the brain switcher, which also act once at start, and the drag pan, which polls input
 * on every update.
 */
#include "game/camera/camera_setters.h"

#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "core/values/math_helpers.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace game {

void CameraTargetsResetter::Describe(engine::TypeBuilder<CameraTargetsResetter>& type) {
  type.Base<engine::Component>()
      .Field("_virtualCamera", &CameraTargetsResetter::_virtualCamera)
      .Note("The virtual camera whose look-at and follow targets are cleared; none clears nothing.")
      .Operation("ResetTargets", &CameraTargetsResetter::ResetTargets)
      .Note("Clears the virtual camera's look-at and follow targets.");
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
      .Note("The virtual camera whose field of view is set; none sets nothing.")
      .Operation("SetFOV", &CameraFovSetter::SetFOV)
      .Note("Sets the virtual camera's field of view, in degrees.");
}

void CameraFovSetter::SetFOV(float value) {
  if (engine::VirtualCamera* camera = _virtualCamera.Get()) camera->SetFieldOfView(value);
}

void CameraTargetGroupSetter::Describe(engine::TypeBuilder<CameraTargetGroupSetter>& type) {
  using T = CameraTargetGroupSetter;
  type.Base<engine::Component>()
      .Field("_targetGroup", &T::_targetGroup)
      .Note("The target group that members join and leave; none changes nothing.")
      .Field("_defaultTargetWeight", &T::_defaultTargetWeight)
      .Note("The weight each added member gets in the group's framing; 0 leaves it out of the framing.")
      .Field("_defaultTargetRadius", &T::_defaultTargetRadius)
      .Note("The radius each added member gets, in metres, which the framing keeps in view around it.")
      .Field("_delayBeforeRemoveMember", &T::_delayBeforeRemoveMember)
      .Note(
          "How long RemoveTarget waits before the member leaves, in unscaled seconds (so it acts while "
          "paused too).")
      .Field("_alreadyExistTargets", &T::_alreadyExistTargets)
      .Note("How many members the group had at start; RemoveAllTargets never takes those. Counted at start.")
      .Operation("AddTarget", &T::AddTarget)
      .Note("Adds a transform to the group with the default weight and radius.")
      .Operation("RemoveTarget", &T::RemoveTarget)
      .Note("Takes a transform out of the group after `_delayBeforeRemoveMember`.")
      .Operation("RemoveAllTargets", &T::RemoveAllTargets)
      .Note("Takes every member added since start out of the group, at once.");
}

void CameraTargetGroupSetter::OnStart() {
  // Taken once, so members added before this runs count as already there and survive
  // RemoveAllTargets. With no group the field keeps the value it had, 0 by default.
  if (engine::CameraTargetGroup* group = _targetGroup.Get())
    _alreadyExistTargets = static_cast<int>(group->GetTargets().size());
}

void CameraTargetGroupSetter::SetTargets(const std::vector<engine::Ref<engine::Transform>>& targets) {
  // This adds to the group and does not replace its content: members already in it stay.
  for (const engine::Ref<engine::Transform>& target : targets) AddTarget(target);
}

void CameraTargetGroupSetter::AddTarget(engine::Ref<engine::Transform> target) {
  if (engine::CameraTargetGroup* group = _targetGroup.Get())
    group->AddMember(target.Get(), _defaultTargetWeight, _defaultTargetRadius);
}

void CameraTargetGroupSetter::RemoveTarget(engine::Ref<engine::Transform> member) {
  // The group is copied into the callback, so the removal acts on the group that was set at the
  // time of the call even if _targetGroup changes during the delay. The callback looks the group
  // up again when it fires and does nothing if the reference is empty by then. No timer handle is
  // kept, so this class cannot call off a removal once requested.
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
  // Going from the last index down means a removal does not shift the entries still to be visited.
  // The start count acts as an index boundary: with 2 members at start and 3 added after them, the
  // loop removes indices 4, 3 and 2, then stops. The size is cast to int before the subtraction so
  // that an empty group gives -1 and no pass, where an unsigned value would wrap. The second
  // condition guards the index should the count be negative.
  for (int i = static_cast<int>(group->GetTargets().size()) - 1; i >= _alreadyExistTargets && i >= 0; --i)
    group->RemoveMember(group->GetTargets()[static_cast<size_t>(i)].target.Get());
}

void CameraBrainUpdateSwitcher::Describe(engine::TypeBuilder<CameraBrainUpdateSwitcher>& type) {
  using T = CameraBrainUpdateSwitcher;
  type.Base<engine::Component>()
      .Field("_cameraBrain", &T::_cameraBrain)
      .Note("The camera brain whose update timing is set; none sets nothing.")
      .Field("_setUpdateMethodOnStart", &T::_setUpdateMethodOnStart)
      .Note("Whether `_startUpdateMethods` is applied when the component starts.")
      .Field("_startUpdateMethods", &T::_startUpdateMethods)
      .Note("When the brain updates its cameras, applied at start with `_setUpdateMethodOnStart`.")
      .Field("_setBlendUpdateMethodOnStart", &T::_setBlendUpdateMethodOnStart)
      .Note("Whether `_startBrainUpdateMethods` is applied when the component starts.")
      .Field("_startBrainUpdateMethods", &T::_startBrainUpdateMethods)
      .Note("When the brain updates its blends, applied at start with `_setBlendUpdateMethodOnStart`.")
      .Operation("SwitchToManualUpdate", &T::SwitchToManualUpdate)
      .Note("The brain updates its cameras only when asked to.")
      .Operation("SwitchToSmartUpdate", &T::SwitchToSmartUpdate)
      .Note("The brain updates each camera on the tick its target moves on.")
      .Operation("SwitchToLateUpdate", &T::SwitchToLateUpdate)
      .Note("The brain updates its cameras after each frame's updates.")
      .Operation("SwitchToFixedUpdate", &T::SwitchToFixedUpdate)
      .Note("The brain updates its cameras at each physics step.")
      .Operation("BlendSwitchToLateUpdate", &T::BlendSwitchToLateUpdate)
      .Note("The brain updates its blends after each frame's updates.")
      .Operation("BlendSwitchToFixedUpdate", &T::BlendSwitchToFixedUpdate)
      .Note("The brain updates its blends at each physics step.");
}

void CameraBrainUpdateSwitcher::OnStart() {
  // The two flags are independent; with one off, the brain keeps whatever setting it already has
  // for that part.
  if (_setUpdateMethodOnStart) Set(_startUpdateMethods);
  if (_setBlendUpdateMethodOnStart) SetBlend(_startBrainUpdateMethods);
}

// The four camera switches and OnStart all come through here, so the check for an empty brain sits
// in one place; SetBlend does the same for blends.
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
      .Note("The transform panned by the drag; none pans nothing.")
      .Field("_camera", &T::_camera)
      .Note("The camera whose heading turns the drag and whose pixel size measures it; none pans nothing.")
      .Field("_moveSpeed", &T::_moveSpeed)
      .Note("How far a drag across the whole screen pans, in metres.")
      .Field("_dragOrigin", &T::_dragOrigin)
      .Note("Where the drag started, in pixels; kept at run time.")
      .Field("_dragVector", &T::_dragVector)
      .Note("The pan so far, in metres, along the camera's flat heading; kept at run time.")
      .Field("_transformOriginPosition", &T::_transformOriginPosition)
      .Note("Where the panned transform was when the drag started; kept at run time.")
      .Field("_isDragStarted", &T::_isDragStarted)
      .Note("Whether a drag is on; kept at run time.");
}

void MouseMoveCameraXZ::OnUpdate() {
  const engine::Input& input = GetWorld().Get<engine::Input>();
  // A drag ends on any release, over the interface or not.
  if (!input.GetMouseButton(engine::MouseButton::Left)) _isDragStarted = false;
  engine::Vector2 pointer = input.GetMousePosition();
  // Returning before the press is read is what keeps a press over the interface from starting a
  // drag. A running drag that crosses the interface only pauses: its origin is kept, so the pan
  // picks up at the pointer's new place once it leaves.
  if (core::HelpersAndExtensions::IsOverUI(pointer)) return;
  engine::Camera* camera = _camera.Get();
  engine::Transform* moved = _cameraTransform.Get();
  if (!camera || !moved) return;
  // This component's own object follows the camera on each update that gets this far, whether or
  // not a drag is on.
  GetTransform().SetPosition(camera->GetTransform().GetPosition());
  engine::Vector3 mouse{pointer.x, pointer.y, 0};
  if (input.GetMouseButtonDown(engine::MouseButton::Left)) {
    _dragOrigin = mouse;
    // Pointer and transform origins are stored together on the press. Later frames compute the
    // position afresh from this pair and do not add up small steps, so rounding errors cannot
    // build up.
    _transformOriginPosition = moved->GetPosition();
    _isDragStarted = true;
  }
  // The button alone is not enough: a press made over the interface and then moved off it is still
  // held here, but has stored no origin, and the flag stops it from panning from an old one.
  if (!input.GetMouseButton(engine::MouseButton::Left) || !_isDragStarted) return;
  engine::Vector2 size = camera->GetPixelSize();
  // Origin minus pointer makes the pan run against the drag, as if the ground were being pulled
  // along. On a screen 1000 pixels wide, dragging from x 600 to x 400 gives (600 - 400) / 1000 =
  // 0.2, which a _moveSpeed of 10 turns into 2 metres. Each axis is divided by its own size, so a
  // full-height drag counts as much as a full-width one.
  engine::Vector3 v{(_dragOrigin.x - mouse.x) / size.x, (_dragOrigin.y - mouse.y) / size.y, 0};
  // The vertical screen part goes into z, so dragging up or down moves over the ground and not in
  // height. The camera's heading is read on each update, so turning the camera during a drag
  // swings the whole offset, not just the newest part.
  _dragVector = core::MathHelpers::RelativeTo({v.x, 0, v.y}, camera->GetTransform(), true);
  // Up to this point _dragVector is in screen fractions; the multiplication gives it a distance.
  moved->SetPosition(_transformOriginPosition + _dragVector * _moveSpeed);
}

}  // namespace game
