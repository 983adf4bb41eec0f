// CameraBrain: drives the Camera on its own object from the live virtual camera: the enabled
// one of highest priority (the one enabled last among equals; a rig's part never). When the
// live camera changes the view blends from where it was to the new one over `_blendTime`
// seconds, eased in and out; a change in the middle of a blend starts from the blended view.
//
// The update method picks when virtual cameras work out their poses: each physics step (fixed),
// after the frame's late updates (late; smart is the same here, since bodies' transforms already
// carry poses interpolated between steps), or only on ManualUpdate(). The blend update method
// picks whether blends advance each frame or each physics step. The Camera is moved every
// frame. Times are scaled unless `_ignoreTimeScale`. Without a Camera, or without a live
// virtual camera, nothing is moved.
//
// CameraSystem is the world's list of brains, virtual cameras and target groups, kept in the
// order they were enabled; it runs them at the two moments of the frame.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/scene/component.h"

namespace engine {

class CameraTargetGroup;

class CameraBrain : public Component {
 public:
  enum class UpdateMethod : int32_t { FixedUpdate = 0, LateUpdate = 1, SmartUpdate = 2, ManualUpdate = 3 };
  enum class BlendUpdateMethod : int32_t { LateUpdate = 0, FixedUpdate = 1 };
  static void Describe(TypeBuilder<CameraBrain>& type);

  UpdateMethod GetUpdateMethod() const { return _updateMethod; }
  void SetUpdateMethod(UpdateMethod method) { _updateMethod = method; }
  BlendUpdateMethod GetBlendUpdateMethod() const { return _blendUpdateMethod; }
  void SetBlendUpdateMethod(BlendUpdateMethod method) { _blendUpdateMethod = method; }

  /// Updates the virtual cameras and the blend by this frame's time and moves the Camera now.
  void ManualUpdate();
  /// The live virtual camera, or null.
  VirtualCamera* GetActiveVirtualCamera() const { return _active.Get(); }
  bool IsBlending() const { return _blendRemaining > 0; }

  // Called by CameraSystem.
  void OnFrame();
  void OnStep();

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  float DeltaTime(bool step) const;
  void UpdateCameras(float deltaTime);
  void AdvanceBlend(float deltaTime);
  void Apply();

  UpdateMethod _updateMethod = UpdateMethod::SmartUpdate;
  BlendUpdateMethod _blendUpdateMethod = BlendUpdateMethod::LateUpdate;
  float _blendTime = 1;  // seconds; 0 cuts
  bool _ignoreTimeScale = false;

  Ref<VirtualCamera> _active;
  CameraPose _blendFrom;
  float _blendRemaining = 0;
  float _blendLength = 0;
  CameraPose _output;
};

class CameraSystem {
 public:
  /// Adds its steps to the current world's frame.
  CameraSystem();

  void Add(CameraBrain* brain);
  void Remove(CameraBrain* brain);
  void Add(VirtualCamera* camera);
  void Remove(VirtualCamera* camera);
  void Add(CameraTargetGroup* group);
  void Remove(CameraTargetGroup* group);

  /// The live candidate: the highest priority, the latest enabled among equals; null when none.
  VirtualCamera* FindLive() const;
  const std::vector<Ref<VirtualCamera>>& GetCameras() const { return _cameras; }
  void RefreshGroups();

 private:
  std::vector<Ref<CameraBrain>> _brains;
  std::vector<Ref<VirtualCamera>> _cameras;
  std::vector<Ref<CameraTargetGroup>> _groups;
};

}  // namespace engine
