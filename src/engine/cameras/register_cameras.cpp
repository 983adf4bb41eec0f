/*
 * Registers the camera types with the type registry in one call, with enums and nested structs
 * ahead of the types that hold them and VirtualCamera ahead of FreeLook, which names it as its
 * base.
 */
#include "engine/base/type_registry.h"
#include "engine/cameras/camera_brain.h"
#include "engine/cameras/free_look.h"
#include "engine/cameras/target_group.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/register.h"

namespace engine {

void RegisterCamerasTypes() {
  Register<VirtualCamera>();
  Register<CameraNoise>();
  RegisterEnum<AxisState::SpeedModes>();
  Register<AxisState>();
  Register<FreeLook::Orbit>();
  Register<FreeLook>();
  Register<CameraTargetGroup::Target>();
  Register<CameraTargetGroup>();
  RegisterEnum<CameraBrain::UpdateMethod>();
  RegisterEnum<CameraBrain::BlendUpdateMethod>();
  Register<CameraBrain>();
}

}  // namespace engine
