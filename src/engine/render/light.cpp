#include "engine/render/light.h"

#include "engine/render/renderer.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& type) {
  type.Base<Component>()
      .Field("color", &Light::color)
      .Note("The sunlight's colour.")
      .Field("intensity", &Light::intensity, Range(0, 8))
      .Note("How bright the sunlight is, 0 to 8; 0 leaves only the ambient light.")
      .Field("shadows", &Light::shadows)
      .Note("Lets the sun cast shadows.")
      .Field("shadowStrength", &Light::shadowStrength, Range(0, 1))
      .Note("How dark shadows are, 0 to 1: 0 no shadow, 1 no sunlight at all in shadow.")
      .Field("shadowSoftness", &Light::shadowSoftness)
      .Note("The shadows' blur radius in shadow-map texels.")
      .Field("ambientSkyColor", &Light::ambientSkyColor)
      .Note("The ambient light from above.")
      .Field("ambientGroundColor", &Light::ambientGroundColor)
      .Note("The ambient light from below.")
      .Field("ambientIntensity", &Light::ambientIntensity, Range(0, 8))
      .Note("How bright the ambient light is, 0 to 8.")
      .Field("skyTopColor", &Light::skyTopColor)
      .Note("The sky gradient's colour overhead.")
      .Field("skyHorizonColor", &Light::skyHorizonColor)
      .Note("The sky gradient's colour at the horizon, and the fog's until a fog colour is set.")
      .Field("skyBottomColor", &Light::skyBottomColor)
      .Note("The sky gradient's colour below the horizon.")
      .Field("fog", &Light::fog)
      .Note("Fades far things into the fog colour.")
      .Field("fogStart", &Light::fogStart)
      .Note("Where linear fog begins, in metres from the camera.")
      .Field("fogEnd", &Light::fogEnd)
      .Note("Where linear fog is full, in metres from the camera.")
      .Field("fogMode", &Light::fogMode)
      .Note(
          "How fog thickens with distance: Linear between the start and the end, or Exponential and "
          "ExponentialSquared by the density.")
      .Field("fogDensity", &Light::fogDensity)
      .Note("How fast exponential fog thickens, per metre.")
      .Property("fogColor", &Light::GetFogColor, &Light::SetFogColor)
      .Note("The fog's colour: the sky's horizon colour until one is set.")
      .Field("shadowColor", &Light::shadowColor)
      .Note("The light that fills the sun's shadows.");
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
