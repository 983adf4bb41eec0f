/*
 * Registers the render module's enums, assets, settings and components with the engine's type
 * registry, in a single function.
 */
#include "engine/base/type_registry.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fit.h"
#include "engine/render/floating_text.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterRenderTypes() {
  RegisterEnum<PrimitiveShape>();
  RegisterEnum<CameraClear>();
  Register<Material>();
  Register<Mesh>();
  Register<Camera>();
  Register<CameraFit>();
  RegisterEnum<Light::FogMode>();
  Register<Light>();
  Register<FloatingTextRenderer>();
  Register<MeshRenderer>();
  Register<LineRenderer>();
  Register<TrailRenderer>();
  Register<SpriteRenderer>();
  // Plain settings rather than a component, registered because ParticleBurst describes a field of
  // this type; it goes in before the component that uses it.
  Register<BurstSettings>();
  Register<ParticleBurst>();
}

}  // namespace engine
