// Light: the sun, shining along its object's forward axis, and the light around it: ambient
// light from sky and ground, the sky gradient drawn behind everything, and fog that fades far
// things into the horizon. The first enabled light lights the world; without one the world is
// lit by the world's default light, a sun from the upper left. GetLighting() is whichever of the
// two lights the world now: scene effects read and change the fog and ambient light there.
#pragma once

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component {
 public:
  /// How fog thickens with distance: between `fogStart` and `fogEnd`, or by `fogDensity` per metre.
  enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
  static void Describe(TypeBuilder<Light>& type);

  /// The light that lights the current world now (never null).
  static Light& GetLighting();

  /// The fog's colour: the sky's horizon colour until one is set.
  Color GetFogColor() const { return _hasFogColor ? _fogColor : skyHorizonColor; }
  void SetFogColor(Color color) {
    _fogColor = color;
    _hasFogColor = true;
  }

  Color color{1.0f, 0.96f, 0.9f, 1};
  float intensity = 1.05f;
  bool shadows = true;
  float shadowStrength = 0.7f;  // 0 no shadow, 1 no sunlight at all in shadow
  float shadowSoftness = 1.5f;  // the blur radius in shadow-map texels
  Color ambientSkyColor{0.78f, 0.84f, 0.95f, 1};
  Color ambientGroundColor{0.72f, 0.66f, 0.62f, 1};
  float ambientIntensity = 0.6f;
  Color skyTopColor{0.49f, 0.71f, 0.95f, 1};
  Color skyHorizonColor{0.99f, 0.91f, 0.86f, 1};
  Color skyBottomColor{0.93f, 0.86f, 0.84f, 1};
  bool fog = true;
  float fogStart = 25;  // metres from the camera
  float fogEnd = 140;
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;       // per metre (exponential modes)
  Color shadowColor{0, 0, 0, 1};  // light that fills the sun's shadows

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  Color _fogColor;
  bool _hasFogColor = false;
};

}  // namespace engine
