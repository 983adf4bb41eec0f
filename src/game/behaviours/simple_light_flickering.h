// SimpleLightFlickering: each frame the light's intensity becomes the mean of the last `smoothing` random
// draws in [minIntensity, maxIntensity]. A `smoothing` of 0 or less averages one draw.
#pragma once

#include <deque>

#include "engine/render/light.h"
#include "engine/scene/component.h"

namespace game {

class SimpleLightFlickering final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SimpleLightFlickering>& type);
  void Reset();

  engine::Ref<engine::Light> light;
  float minIntensity = 0;
  float maxIntensity = 1;
  int smoothing = 5;

 private:
  void OnStart() override;
  void OnUpdate() override;

  std::deque<float> smoothQueue;
  float lastSum = 0;
};

}  // namespace game
