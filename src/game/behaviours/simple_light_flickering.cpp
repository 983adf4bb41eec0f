#include "game/behaviours/simple_light_flickering.h"

#include "engine/base/random.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Light;

void SimpleLightFlickering::Describe(engine::TypeBuilder<SimpleLightFlickering>& type) {
  using T = SimpleLightFlickering;
  type.Base<engine::Component>()
      .Field("light", &T::light)
      .Field("minIntensity", &T::minIntensity)
      .Field("maxIntensity", &T::maxIntensity)
      .Field("smoothing", &T::smoothing)
      .Operation("Reset", &T::Reset);
}

void SimpleLightFlickering::OnStart() {
  smoothQueue.clear();
  if (!light) light = GetSceneObject().GetComponent<Light>();
}

void SimpleLightFlickering::Reset() {
  smoothQueue.clear();
  lastSum = 0;
}

void SimpleLightFlickering::OnUpdate() {
  Light* target = light.Get();
  if (!target) return;
  // A window of 0 or less would drain the queue and divide by nothing; it averages one draw.
  const size_t window = static_cast<size_t>(std::max(1, smoothing));
  while (smoothQueue.size() >= window) {
    lastSum -= smoothQueue.front();
    smoothQueue.pop_front();
  }
  float r = GetWorld().GetRandom().Range(minIntensity, maxIntensity);
  smoothQueue.push_back(r);
  lastSum += r;
  target->intensity = lastSum / static_cast<float>(smoothQueue.size());
}

}  // namespace game
