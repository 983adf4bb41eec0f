/*
 * Sets a light's intensity each frame to a running mean of recent random draws. OnUpdate drops the
 * oldest draws, adds a new one and keeps a running total alongside the queue, so no frame has to
 * sum the whole queue again.
 */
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
      .Note("The light that flickers; none takes the light on the same object at start.")
      .Field("minIntensity", &T::minIntensity)
      .Note("The lowest intensity drawn each frame.")
      .Field("maxIntensity", &T::maxIntensity)
      .Note("The highest intensity drawn each frame.")
      .Field("smoothing", &T::smoothing)
      .Note("How many of the latest draws the intensity averages; more is smoother, 0 or less averages one.")
      .Operation("Reset", &T::Reset)
      .Note("Forgets the draws averaged so far.");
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
  // Makes room before the push, in a loop because `smoothing` may shrink while running. Lowered
  // from 5 to 2 with five draws queued, four are dropped and the new one joins the last, giving a
  // divisor of 2.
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
