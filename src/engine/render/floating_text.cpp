/*
 * Keeps a world's short-lived texts as records in which only the age changes; place, size and
 * opacity are worked out from it on demand. Spawn appends a record, and a system in the
 * AfterUpdate phase ages them all and drops the finished ones. The component spawns a text when
 * enabled and switches its object off after the same lifetime.
 */
#include "engine/render/floating_text.h"

#include <algorithm>

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

// The system holds `this` and the world by address, so the service must not move or die while the
// world still runs it.
FloatingText::FloatingText() {
  World& world = World::Current();
  world.AddSystem(FramePhase::AfterUpdate,
                  [this, &world] { Advance(static_cast<float>(world.Time().unscaledDeltaTime)); });
}

FloatingText& FloatingText::Get() {
  return World::Current().Get<FloatingText>();
}

void FloatingText::Spawn(std::string text, Vector3 worldPosition, Color color, float size) {
  // Written as a negation so that a NaN size is refused too.
  if (text.empty() || !(size > 0)) return;
  Get()._entries.push_back({std::move(text), worldPosition, color, size, 0});
}

void FloatingText::Advance(float seconds) {
  if (seconds <= 0) return;
  for (Entry& e : _entries) e.age += seconds;
  std::erase_if(_entries, [](const Entry& e) { return e.age >= kLifetime; });
}

Vector3 FloatingText::PositionOf(const Entry& e) {
  float t = std::clamp(e.age / kLifetime, 0.0f, 1.0f);
  // Rises fast and settles: the distance of a speed that falls linearly to a quarter.
  float rise = kRiseSpeed * kLifetime * (t - 0.375f * t * t);
  // At t = 1 the text has risen 1.2 × 1.1 × 0.625 = 0.825 m.
  return e.start + Vector3(0, rise, 0);
}

float FloatingText::SizeOf(const Entry& e) {
  float t = std::clamp(e.age / 0.15f, 0.0f, 1.0f);
  // A pop: past full size, then back.
  float overshoot = 1 + 0.25f * std::sin(t * math::kPi);
  // Half size at age 0, about 1.03 times full size at 0.11 s, and full size from 0.15 s on.
  return e.size * (0.5f + 0.5f * t) * overshoot;
}

float FloatingText::AlphaOf(const Entry& e) {
  float t = std::clamp(e.age / kLifetime, 0.0f, 1.0f);
  // Opaque for the first 0.66 s, then a straight fade: at t = 0.8 half the colour's own alpha is
  // left.
  float fade = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  return e.color.a * fade;
}

void FloatingTextRenderer::Describe(TypeBuilder<FloatingTextRenderer>& type) {
  using T = FloatingTextRenderer;
  type.Base<Component>()
      .Field("_text", &T::_text)
      .Note("The line shown each time the object is enabled.")
      .Field("_color", &T::_color)
      .Note("The text's colour.")
      .Field("_size", &T::_size)
      .Note("The letters' height in metres.")
      .Property("Text", &T::GetText, &T::SetText)
      .Note("The line shown, as the field.")
      .Property("Color", &T::GetColor, &T::SetColor)
      .Note("The text's colour, as the field.");
}

void FloatingTextRenderer::OnOnEnable() {
  _shownAt = GetWorld().Time().unscaledTime;
  FloatingText::Spawn(_text, GetTransform().GetPosition(), _color, _size);
}

void FloatingTextRenderer::OnUpdate() {
  if (GetWorld().Time().unscaledTime - _shownAt >= FloatingText::kLifetime) GetSceneObject().SetActive(false);
}

}  // namespace engine
