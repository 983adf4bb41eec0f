// Light: the sun, shining along its object's forward axis, and the light around it: ambient
// light from sky and ground, the sky gradient drawn behind everything, and fog that fades far
// things into the horizon. The first enabled light lights the world; without one the world is
// lit by a default sun from the upper left.
#pragma once

#include "engine/base/math.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component {
 public:
  static void Describe(TypeBuilder<Light>& type);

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

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
};

}  // namespace engine
