/*
 * Chooses which virtual camera drives the view and moves the brain's own object and its Camera
 * there, with an eased blend on a change. CameraSystem holds the brains, virtual cameras and
 * target groups, and runs the brains after physics steps and after late updates. UpdateCameras
 * refreshes the groups, updates the cameras and picks the live one, AdvanceBlend counts the blend
 * down, and Apply writes the pose. The order matters, as each part uses the result of the one
 * before.
 */
#include "engine/cameras/camera_brain.h"

#include <algorithm>

#include "engine/base/type_registry.h"
#include "engine/cameras/target_group.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Keeps an item once, so a second Add does not make it run twice in a pass.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.push_back(item);
}

// Also sweeps out references that have become empty, so they do not pile up in the list.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
  std::erase(list, Ref<T>(item));
  std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

// Eases with smoothstep: t 0.25 gives 0.15625, 0.5 gives 0.5, and the speed is zero at both ends.
CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
  float eased = t * t * (3 - 2 * t);
  return {math::Lerp(from.position, to.position, eased), math::Slerp(from.rotation, to.rotation, eased),
          math::Lerp(from.fieldOfView, to.fieldOfView, eased)};
}

}  // namespace

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
  using T = CameraBrain;
  // A Note belongs to the entry just before it, because SetNote takes the last one added, so the
  // pairs must stay together.
  type.Base<Component>()
      .Field("_updateMethod", &T::_updateMethod)
      .Note(
          "When virtual cameras work out their poses: FixedUpdate each physics step, LateUpdate or "
          "SmartUpdate after the frame's late updates (the same here), ManualUpdate only on ManualUpdate.")
      .Field("_blendUpdateMethod", &T::_blendUpdateMethod)
      .Note(
          "Whether blends between virtual cameras advance each frame (LateUpdate) or each physics step "
          "(FixedUpdate).")
      .Field("_blendTime", &T::_blendTime)
      .Note(
          "How long the view takes to blend to a newly live virtual camera, in seconds, eased in and out; 0 "
          "or less cuts.")
      .Field("_ignoreTimeScale", &T::_ignoreTimeScale)
      .Note("Runs the cameras and blends on unscaled time instead of scaled time.")
      .Property("UpdateMethod", &T::GetUpdateMethod, &T::SetUpdateMethod)
      .Note("The update method, as the field.")
      .Property("BlendUpdateMethod", &T::GetBlendUpdateMethod, &T::SetBlendUpdateMethod)
      .Note("The blend update method, as the field.")
      .Operation("ManualUpdate", &T::ManualUpdate)
      .Note("Updates the virtual cameras and the blend by this frame's time and moves the Camera now.");
}

void CameraBrain::OnOnEnable() {
  GetWorld().Get<CameraSystem>().Add(this);
}
void CameraBrain::OnOnDisable() {
  GetWorld().Get<CameraSystem>().Remove(this);
}

// A step of 0.02 s at time scale 0.5 counts as 0.01 s, or as 0.02 s with _ignoreTimeScale.
float CameraBrain::DeltaTime(bool step) const {
  const FrameTime& time = GetWorld().Time();
  if (step)
    return static_cast<float>(_ignoreTimeScale ? time.fixedDeltaTime : time.fixedDeltaTime * time.timeScale);
  return static_cast<float>(_ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
}

// Walks a copy of the camera list, so that an update that adds or removes a camera does not break
// the loop.
void CameraBrain::UpdateCameras(float deltaTime) {
  CameraSystem& system = GetWorld().Get<CameraSystem>();
  system.RefreshGroups();
  // Every camera keeps its state current, so a cut or blend to one starts from a settled pose.
  for (const Ref<VirtualCamera>& ref : std::vector<Ref<VirtualCamera>>(system.GetCameras()))
    if (VirtualCamera* camera = ref.Get(); camera && !camera->IsRigPart())
      camera->UpdateCameraState(deltaTime);

  VirtualCamera* live = system.FindLive();
  // Without this return a running blend would restart at each update.
  if (live == _active.Get()) return;
  if (_active && live && _blendTime > 0) {
    // Starts from the pose shown last, not from the old camera, so a change in the middle of a
    // blend goes on without a jump.
    _blendFrom = _output;
    _blendLength = _blendTime;
    _blendRemaining = _blendTime;
  } else {
    // Cuts when there was no camera before, when there is none now, or when the blend time is 0 or
    // less.
    _blendRemaining = 0;
  }
  _active = live;
}

void CameraBrain::AdvanceBlend(float deltaTime) {
  // Frame times rarely sum exactly to the blend's length; a sliver left over ends it.
  if (_blendRemaining > 0) _blendRemaining -= deltaTime;
  // Also lifts a negative rest to 0: 0.01 s left minus a 0.016 s frame would be -0.006.
  if (_blendRemaining < 1e-4f) _blendRemaining = 0;
}

void CameraBrain::Apply() {
  VirtualCamera* live = _active.Get();
  // With no live camera the view stays where it was.
  if (!live) return;
  CameraPose target = live->GetState();
  // The start pose is frozen while the target follows the live camera. With 0.45 s left of 0.5, t
  // is 0.1 and the eased share 0.028.
  _output = _blendRemaining > 0 ? Blend(_blendFrom, target, 1 - _blendRemaining / _blendLength) : target;
  GetTransform().SetPositionAndRotation(_output.position, _output.rotation);
  if (Camera* camera = GetSceneObject().GetComponent<Camera>()) camera->SetFieldOfView(_output.fieldOfView);
}

// In FixedUpdate mode the poses come from OnStep, but the view is still applied here.
void CameraBrain::OnFrame() {
  float dt = DeltaTime(false);
  if (_updateMethod == UpdateMethod::LateUpdate || _updateMethod == UpdateMethod::SmartUpdate)
    UpdateCameras(dt);
  if (_updateMethod == UpdateMethod::ManualUpdate) return;
  if (_blendUpdateMethod == BlendUpdateMethod::LateUpdate) AdvanceBlend(dt);
  Apply();
}

// Moves nothing itself; OnFrame applies the result.
void CameraBrain::OnStep() {
  if (_updateMethod == UpdateMethod::FixedUpdate) UpdateCameras(DeltaTime(true));
  if (_updateMethod != UpdateMethod::ManualUpdate && _blendUpdateMethod == BlendUpdateMethod::FixedUpdate)
    AdvanceBlend(DeltaTime(true));
}

// Does all three parts with frame time, whatever the two update methods say. Outside ManualUpdate
// mode it comes on top of the automatic updates.
void CameraBrain::ManualUpdate() {
  float dt = DeltaTime(false);
  UpdateCameras(dt);
  AdvanceBlend(dt);
  Apply();
}

CameraSystem::CameraSystem() {
  World& world = World::Current();
  auto run = [this](bool step) {
    // Walks a copy, because a brain enabled or disabled during the pass changes _brains.
    for (const Ref<CameraBrain>& ref : std::vector<Ref<CameraBrain>>(_brains))
      if (CameraBrain* brain = ref.Get()) step ? brain->OnStep() : brain->OnFrame();
  };
  world.AddSystem(FramePhase::AfterStep, [run] { run(true); });
  world.AddSystem(FramePhase::AfterLateUpdate, [run] { run(false); });
}

void CameraSystem::Add(CameraBrain* brain) {
  AddOnce(_brains, brain);
}
void CameraSystem::Remove(CameraBrain* brain) {
  RemoveFrom(_brains, brain);
}
// Removing first puts a camera that is added again at the end of the list, which FindLive relies
// on.
void CameraSystem::Add(VirtualCamera* camera) {
  RemoveFrom(_cameras, camera);
  _cameras.push_back(camera);
}
void CameraSystem::Remove(VirtualCamera* camera) {
  RemoveFrom(_cameras, camera);
}
void CameraSystem::Add(CameraTargetGroup* group) {
  AddOnce(_groups, group);
}
void CameraSystem::Remove(CameraTargetGroup* group) {
  RemoveFrom(_groups, group);
}

VirtualCamera* CameraSystem::FindLive() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& ref : _cameras) {
    VirtualCamera* camera = ref.Get();
    if (!camera || camera->IsRigPart() || !camera->IsActiveAndEnabled()) continue;
    // The >= lets the later of two equals win: with A and B both at 10, B is live until A is added
    // again.
    if (!best || camera->GetPriority() >= best->GetPriority()) best = camera;
  }
  return best;
}

void CameraSystem::RefreshGroups() {
  for (const Ref<CameraTargetGroup>& ref : _groups)
    if (CameraTargetGroup* group = ref.Get()) group->Refresh();
}

}  // namespace engine
