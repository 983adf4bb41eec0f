#include "game/behaviours/fog_setter.h"

#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace game {

using engine::Light;

void FogSetter::Describe(engine::TypeBuilder<FogSetter>& type) {
  using T = FogSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &T::_setOnStart)
      .Field("_fogColor", &T::_fogColor)
      .Field("_fogMode", &T::_fogMode)
      .Field("_startDistance", &T::_startDistance)
      .Field("_endDistance", &T::_endDistance)
      .Field("_density", &T::_density)
      .Field("_fogEnabledCached", &T::_fogEnabledCached)
      .Field("_fogColorCached", &T::_fogColorCached)
      .Field("_fogModeCached", &T::_fogModeCached)
      .Field("_startCached", &T::_startCached)
      .Field("_endCached", &T::_endCached)
      .Field("_densityCached", &T::_densityCached)
      .Operation("SetFog", &T::SetFog)
      .Operation("ResetFog", &T::ResetFog)
      .Operation("CacheFogValues", &T::CacheFogValues);
}

void FogSetter::OnStart() {
  if (_setOnStart) SetFog();
}

void FogSetter::SetFog() {
  Light& lighting = Light::GetLighting();
  lighting.fog = true;
  lighting.SetFogColor(_fogColor);
  lighting.fogMode = _fogMode;
  lighting.fogStart = _startDistance;
  lighting.fogEnd = _endDistance;
  lighting.fogDensity = _density;
}

void FogSetter::CacheFogValues() {
  const Light& lighting = Light::GetLighting();
  _fogEnabledCached = lighting.fog;
  _fogColorCached = lighting.GetFogColor();
  _fogModeCached = lighting.fogMode;
  _startCached = lighting.fogStart;
  _endCached = lighting.fogEnd;
  _densityCached = lighting.fogDensity;
  _hasCache = true;
}

void FogSetter::ResetFog() {
  // Nothing saved yet: the zeroed fields would wipe the scene's own fog.
  if (!_hasCache) return;
  Light& lighting = Light::GetLighting();
  lighting.fog = _fogEnabledCached;
  lighting.SetFogColor(_fogColorCached);
  lighting.fogMode = _fogModeCached;
  lighting.fogStart = _startCached;
  lighting.fogEnd = _endCached;
  lighting.fogDensity = _densityCached;
}

}  // namespace game
