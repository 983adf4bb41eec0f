/*
 * Swaps the scene's shadow and ambient colours, and optionally a camera's background, for those
 * set on the component. SetLightning() first saves the current colours through
 * CacheLightningValues(), then writes its own into the shared Light settings; ResetLightning()
 * writes the saved ones back. There is a single set of saved colours, so a new save overwrites the
 * one before, and a save has to come before a reset.
 */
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
      .Note("Whether the lighting is set when the component starts.")
      .Field("_realtimeShadowColor", &T::_realtimeShadowColor)
      .Note("The colour that fills the sun's shadows.")
      .Field("_ambientLight", &T::_ambientLight)
      .Note("The ambient light, as the sky-side ambient colour.")
      .Field("_setCameraBackgroundColor", &T::_setCameraBackgroundColor)
      .Note("Whether the camera's background colour is set too.")
      .Field("_cameraBackgroundColor", &T::_cameraBackgroundColor)
      .Note("The camera's background colour, with `_setCameraBackgroundColor`.")
      .Field("_camera", &T::_camera)
      .Note("The camera whose background is set; none with `_findMainCamera` takes the main camera.")
      .Field("_findMainCamera", &T::_findMainCamera)
      .Note("Whether the main camera is used when `_camera` is none.")
      .Field("_cachedRealtimeShadowColor", &T::_cachedRealtimeShadowColor)
      .Note("The shadow colour saved before the last change.")
      .Field("_cachedAmbientLight", &T::_cachedAmbientLight)
      .Note("The ambient colour saved before the last change.")
      .Field("_cachedCameraBackgroundColor", &T::_cachedCameraBackgroundColor)
      .Note("The camera's background colour saved before the last change.")
      .Operation("SetLightning", &T::SetLightning)
      .Note("Saves the current shadow, ambient and background colours, then sets this component's.")
      .Operation("CacheLightningValues", &T::CacheLightningValues)
      .Note("Saves the current shadow and ambient colours and the camera's background.")
      .Operation("ResetLightning", &T::ResetLightning)
      .Note("Writes back the colours saved last; one step back, not to the scene's first look.");
}

void LightningSetter::OnStart() {
  if (_setOnStart) SetLightning();
}

engine::Camera* LightningSetter::FindCamera() {
  // Keeps the main camera in `_camera`, so later calls and ResetLightning() work on the same
  // camera without a new lookup.
  if (!_camera && _findMainCamera) _camera = engine::Camera::GetMain();
  return _camera.Get();
}

void LightningSetter::SetLightning() {
  // Has to run before the writes below, or the component's own colours would be saved as the old
  // ones. With unchanged settings, a second call in a row does save them, and a reset then changes
  // nothing in the shadow and ambient colours.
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
  // Saved whether or not `_setCameraBackgroundColor` is on; without a camera the earlier saved
  // value stays.
  if (engine::Camera* camera = FindCamera()) _cachedCameraBackgroundColor = camera->GetBackgroundColor();
}

void LightningSetter::ResetLightning() {
  Light& lighting = Light::GetLighting();
  lighting.shadowColor = _cachedRealtimeShadowColor;
  lighting.ambientSkyColor = _cachedAmbientLight;
  // Reads `_camera` directly, since the save has already stored a found main camera there.
  if (engine::Camera* camera = _camera.Get()) camera->SetBackgroundColor(_cachedCameraBackgroundColor);
}

}  // namespace game
