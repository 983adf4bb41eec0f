#include "engine/render/light.h"

#include "engine/base/serde.h"
#include "engine/render/renderer.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& type) {
  type.Base<Component>()
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity, Range(0, 8))
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength, Range(0, 1))
      .Field("shadowSoftness", &Light::shadowSoftness)
      .Field("ambientSkyColor", &Light::ambientSkyColor)
      .Field("ambientGroundColor", &Light::ambientGroundColor)
      .Field("ambientIntensity", &Light::ambientIntensity, Range(0, 8))
      .Field("skyTopColor", &Light::skyTopColor)
      .Field("skyHorizonColor", &Light::skyHorizonColor)
      .Field("skyBottomColor", &Light::skyBottomColor)
      .Field("fog", &Light::fog)
      .Field("fogStart", &Light::fogStart)
      .Field("fogEnd", &Light::fogEnd)
      .Field("fogMode", &Light::fogMode)
      .Field("fogDensity", &Light::fogDensity)
      .Property("fogColor", &Light::GetFogColor, &Light::SetFogColor)
      .Field("shadowColor", &Light::shadowColor);
}

Light& Light::GetLighting() {
  Renderer& renderer = Renderer::Get();
  Light* sun = renderer.GetSun();
  return sun ? *sun : renderer.GetDefaultLight();
}

void Light::OnOnEnable() {
  Renderer::Get().Add(this);
}
void Light::OnOnDisable() {
  Renderer::Get().Remove(this);
}

}  // namespace engine
