/*
 * Switches the world's fog to this component's settings and can put earlier settings back. All
 * methods work on the one lighting object that GetLighting returns, so the last writer wins,
 * whichever component it is. SetFog saves nothing by itself: for ResetFog to bring back the
 * earlier fog, CacheFogValues must run before SetFog.
 */
#include "game/behaviours/fog_setter.h"

#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace game {

using engine::Light;

void FogSetter::Describe(engine::TypeBuilder<FogSetter>& type) {
  using T = FogSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &T::_setOnStart)
      .Note("Whether the fog is switched on with these settings when the component starts.")
      .Field("_fogColor", &T::_fogColor)
      .Note("The fog's colour.")
      .Field("_fogMode", &T::_fogMode)
      .Note(
          "How the fog thickens with distance: linearly from `_startDistance` to `_endDistance`, or "
          "exponentially with `_density`.")
      .Field("_startDistance", &T::_startDistance)
      .Note("Where linear fog begins, in metres from the camera.")
      .Field("_endDistance", &T::_endDistance)
      .Note("Where linear fog is full, in metres from the camera.")
      .Field("_density", &T::_density)
      .Note("The thickness of exponential fog, per metre; 0 is no fog.")
      .Field("_fogEnabledCached", &T::_fogEnabledCached)
      .Note("Whether fog was on when CacheFogValues last ran; ResetFog writes it back.")
      .Field("_fogColorCached", &T::_fogColorCached)
      .Note("The fog colour CacheFogValues saved.")
      .Field("_fogModeCached", &T::_fogModeCached)
      .Note("The fog mode CacheFogValues saved.")
      .Field("_startCached", &T::_startCached)
      .Note("The linear fog start CacheFogValues saved, in metres.")
      .Field("_endCached", &T::_endCached)
      .Note("The linear fog end CacheFogValues saved, in metres.")
      .Field("_densityCached", &T::_densityCached)
      .Note("The fog density CacheFogValues saved, per metre.")
      .Operation("SetFog", &T::SetFog)
      .Note("Switches the fog on with this component's colour, mode, distances and density.")
      .Operation("ResetFog", &T::ResetFog)
      .Note("Writes back the fog CacheFogValues saved; before any save it changes nothing.")
      .Operation("CacheFogValues", &T::CacheFogValues)
      .Note("Saves the world's fog settings as they are now, for ResetFog.");
}

// Applying at start replaces the scene's fog without saving it, so a caller who wants it back has
// to save it before this runs.
void FogSetter::OnStart() {
  if (_setOnStart) SetFog();
}

namespace {

// Setting and restoring both go through here, so they cover the same six values. Distances and
// density are written whatever the mode is, which leaves no leftovers from the previous settings
// if the mode changes later.
void ApplyFog(bool enabled, engine::Color color, Light::FogMode mode, float start, float end, float density) {
  Light& lighting = Light::GetLighting();
  lighting.fog = enabled;
  lighting.SetFogColor(color);
  lighting.fogMode = mode;
  lighting.fogStart = start;
  lighting.fogEnd = end;
  lighting.fogDensity = density;
}

}  // namespace

void FogSetter::SetFog() {
  ApplyFog(true, _fogColor, _fogMode, _startDistance, _endDistance, _density);
}

// Each call replaces the previous save. Called after SetFog, it stores this component's own fog,
// and ResetFog then returns to that.
void FogSetter::CacheFogValues() {
  const Light& lighting = Light::GetLighting();
  _fogEnabledCached = lighting.fog;
  _fogColorCached = lighting.GetFogColor();
  _fogModeCached = lighting.fogMode;
  _startCached = lighting.fogStart;
  _endCached = lighting.fogEnd;
  _densityCached = lighting.fogDensity;
  // This flag is not among the registered fields, unlike the saved values, so values filled in
  // through those fields don't count as a save until this method has run.
  _hasCache = true;
}

void FogSetter::ResetFog() {
  // Nothing saved yet: the zeroed fields would wipe the scene's own fog.
  if (!_hasCache) return;
  // The save is kept, so this can be repeated. If fog was off when saved, it is switched off again
  // and its other values are restored too.
  ApplyFog(_fogEnabledCached, _fogColorCached, _fogModeCached, _startCached, _endCached, _densityCached);
}

}  // namespace game
