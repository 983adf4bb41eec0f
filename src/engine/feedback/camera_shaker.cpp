/*
 * Moves a transform by decaying noise while a shake runs. Enabled shakers register in a list kept
 * by their world, through which ShakeAll and StopAll reach them. Shake only stores the amplitude
 * and times; OnLateUpdate counts them down and hands each new offset to ApplyOffset, the one place
 * that moves the transform. Disabling stops the shake first, so no offset is left behind.
 */
#include "engine/feedback/camera_shaker.h"

#include <cmath>
#include <vector>

#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

struct CameraShakers {
  std::vector<Ref<CameraShaker>> enabled;
};

// Smooth noise in [-1, 1]: two sines of unrelated frequencies per axis.
float Noise(float t, float seed) {
  // The weights add up to 1, which bounds the result; seed shifts both sines so that each axis
  // moves differently.
  return 0.6f * std::sin(t + seed) + 0.4f * std::sin(1.93f * t + 2.7f * seed);
}

}  // namespace

void CameraShaker::Describe(TypeBuilder<CameraShaker>& type) {
  type.Base<Component>()
      .Field("_useUnscaledTime", &CameraShaker::_useUnscaledTime)
      .Note("Runs shakes on unscaled time, so they go on while the game is paused; off, on scaled time.")
      .Field("_axes", &CameraShaker::_axes)
      .Note("The local axes the shake moves along, as weights; 0 on an axis keeps it still.")
      .Operation("Shake", &CameraShaker::Shake)
      .Note(
          "Shakes by an amplitude in metres for a duration in seconds at a frequency in oscillations a "
          "second, unless a stronger shake is running; a duration or amplitude not above 0 does nothing.")
      .Operation("StopShake", &CameraShaker::StopShake)
      .Note("Ends the shake and takes its offset off.");
}

int CameraShaker::ShakeAll(float amplitude, float duration, float frequency) {
  int count = 0;
  std::vector<Ref<CameraShaker>> shakers = World::Current().Get<CameraShakers>().enabled;
  for (const Ref<CameraShaker>& shaker : shakers) {
    if (CameraShaker* alive = shaker.Get()) {
      alive->Shake(amplitude, duration, frequency);
      ++count;
    }
  }
  return count;
}

void CameraShaker::StopAll() {
  std::vector<Ref<CameraShaker>> shakers = World::Current().Get<CameraShakers>().enabled;
  for (const Ref<CameraShaker>& shaker : shakers)
    if (CameraShaker* alive = shaker.Get()) alive->StopShake();
}

void CameraShaker::Shake(float amplitude, float duration, float frequency) {
  if (!(duration > 0) || !(amplitude > 0)) return;
  // The running shake counts as weaker the less time it has left: 0.4 m with 1 of 2 seconds to go
  // counts as 0.2, so a new 0.3 replaces it and a new 0.1 is ignored.
  float current = IsShaking() ? _amplitude * _remaining / _duration : 0;
  if (current > amplitude) return;
  _amplitude = amplitude;
  _duration = duration;
  _remaining = duration;
  _frequency = std::max(0.0f, frequency);
}

void CameraShaker::StopShake() {
  _remaining = 0;
  ApplyOffset(Vector3(0));
}

void CameraShaker::OnOnEnable() {
  GetWorld().Get<CameraShakers>().enabled.push_back(this);
}

void CameraShaker::OnOnDisable() {
  StopShake();
  if (auto* shakers = GetWorld().GetServices().Find<CameraShakers>())
    std::erase(shakers->enabled, Ref<CameraShaker>(this));
}

void CameraShaker::OnLateUpdate() {
  if (!IsShaking()) return;
  const FrameTime& time = GetWorld().Time();
  auto delta = static_cast<float>(_useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  _remaining = std::max(0.0f, _remaining - delta);
  // The phase is in radians, one turn per oscillation. A new shake does not reset it, so the noise
  // runs on without a jump.
  _phase += delta * _frequency * 2 * math::kPi;
  if (_remaining <= 0) {
    ApplyOffset(Vector3(0));
    return;
  }
  // Squared below: with half the time left, a 0.4 m shake is down to 0.1 m before noise and axis
  // weights.
  float decay = _remaining / _duration;
  float size = _amplitude * decay * decay;
  Vector3 noise{Noise(_phase, 0.0f), Noise(_phase, 1.7f), Noise(_phase, 3.1f)};
  ApplyOffset(noise * _axes * size);
}

void CameraShaker::ApplyOffset(Vector3 offset) {
  Transform& transform = GetTransform();
  // With x at 5.2, of which 0.2 is the old offset, a new offset of 0.1 gives 5.1.
  transform.SetLocalPosition(transform.GetLocalPosition() - _offset + offset);
  _offset = offset;
}

}  // namespace engine
