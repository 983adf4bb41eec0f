#include "game/behaviours/lightning_setter.h"

#include "engine/base/type_registry.h"
#include "engine/render/light.h"
#include "engine/scene/world.h"

namespace game {

using engine::Light;

void LightningSetter::Describe(engine::TypeBuilder<LightningSetter>& type) {
  using T = LightningSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &T::_setOnStart)
      .Field("_realtimeShadowColor", &T::_realtimeShadowColor)
      .Field("_ambientLight", &T::_ambientLight)
      .Field("_setCameraBackgroundColor", &T::_setCameraBackgroundColor)
      .Field("_cameraBackgroundColor", &T::_cameraBackgroundColor)
      .Field("_camera", &T::_camera)
      .Field("_findMainCamera", &T::_findMainCamera)
      .Field("_cachedRealtimeShadowColor", &T::_cachedRealtimeShadowColor)
      .Field("_cachedAmbientLight", &T::_cachedAmbientLight)
      .Field("_cachedCameraBackgroundColor", &T::_cachedCameraBackgroundColor)
      .Operation("SetLightning", &T::SetLightning)
      .Operation("CacheLightningValues", &T::CacheLightningValues)
      .Operation("ResetLightning", &T::ResetLightning);
}

void LightningSetter::OnStart() {
  if (_setOnStart) SetLightning();
}

engine::Camera* LightningSetter::FindCamera() {
  if (!_camera && _findMainCamera) _camera = engine::Camera::GetMain();
  return _camera.Get();
}

void LightningSetter::SetLightning() {
  CacheLightningValues();
  Light& lighting = Light::GetLighting();
  lighting.shadowColor = _realtimeShadowColor;
  lighting.ambientSkyColor = _ambientLight;
  engine::Camera* camera = FindCamera();
  if (camera && _setCameraBackgroundColor) camera->SetBackgroundColor(_cameraBackgroundColor);
}

void LightningSetter::CacheLightningValues() {
  const Light& lighting = Light::GetLighting();
  _cachedRealtimeShadowColor = lighting.shadowColor;
  _cachedAmbientLight = lighting.ambientSkyColor;
  if (engine::Camera* camera = FindCamera()) _cachedCameraBackgroundColor = camera->GetBackgroundColor();
}

void LightningSetter::ResetLightning() {
  Light& lighting = Light::GetLighting();
  lighting.shadowColor = _cachedRealtimeShadowColor;
  lighting.ambientSkyColor = _cachedAmbientLight;
  if (engine::Camera* camera = _camera.Get()) camera->SetBackgroundColor(_cachedCameraBackgroundColor);
}

}  // namespace game
