#include "game/camera/free_look_rig_shake.h"

#include <algorithm>

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void FreeLookRigShake::Describe(engine::TypeBuilder<FreeLookRigShake>& type) {
  using T = FreeLookRigShake;
  type.Base<engine::Component>()
      .Field("ChannelMode", &T::ChannelMode)
      .Field("Channel", &T::Channel)
      .Field("ChannelDefinition", &T::ChannelDefinition)
      .Field("DefaultShakeAmplitude", &T::DefaultShakeAmplitude)
      .Field("DefaultShakeFrequency", &T::DefaultShakeFrequency)
      .Field("IdleAmplitude", &T::IdleAmplitude)
      .Field("IdleFrequency", &T::IdleFrequency)
      .Field("LerpSpeed", &T::LerpSpeed)
      .Field("TestDuration", &T::TestDuration)
      .Field("TestAmplitude", &T::TestAmplitude)
      .Field("TestFrequency", &T::TestFrequency)
      .Field("_timescaleMode", &T::_timescaleMode)
      .Field("_targetAmplitude", &T::_targetAmplitude)
      .Field("_targetFrequency", &T::_targetFrequency)
      .Operation("CameraReset", &T::CameraReset)
      .Operation("TestShake", &T::TestShake);
}

float FreeLookRigShake::GetTime() const {
  const engine::FrameTime& time = GetWorld().Time();
  return static_cast<float>(_timescaleMode == TimescaleModes::Unscaled ? time.unscaledTime : time.time);
}

float FreeLookRigShake::GetDeltaTime() const {
  const engine::FrameTime& time = GetWorld().Time();
  return static_cast<float>(_timescaleMode == TimescaleModes::Unscaled ? time.unscaledDeltaTime
                                                                       : time.deltaTime);
}

void FreeLookRigShake::OnAwake() {
  _freeLook = GetSceneObject().GetComponent<engine::FreeLook>();
  engine::FreeLook* rig = _freeLook.Get();
  size_t orbits = rig ? static_cast<size_t>(rig->GetOrbitCount()) : 0;
  _perlins.assign(orbits, nullptr);
  IdleAmplitude.assign(orbits, 0.0f);
  IdleFrequency.assign(orbits, 1.0f);
  _targetAmplitude = IdleAmplitude;
  _targetFrequency = IdleFrequency;
  for (size_t i = 0; i < orbits; ++i)
    if (engine::VirtualCamera* part = rig->GetRig(static_cast<int>(i)))
      _perlins[i] = part->GetSceneObject().GetComponent<engine::CameraNoise>();
}

void FreeLookRigShake::OnStart() {
  for (size_t i = 0; i < _perlins.size(); ++i) {
    if (engine::CameraNoise* noise = _perlins[i].Get()) {
      IdleAmplitude[i] = noise->GetAmplitudeGain();
      IdleFrequency[i] = noise->GetFrequencyGain();
    }
  }
  _targetAmplitude = IdleAmplitude;
  _targetFrequency = IdleFrequency;
}

void FreeLookRigShake::OnUpdate() {
  float k = std::clamp(GetDeltaTime() * LerpSpeed, 0.0f, 1.0f);
  for (size_t i = 0; i < _perlins.size(); ++i) {
    engine::CameraNoise* noise = _perlins[i].Get();
    if (!noise) continue;
    noise->SetAmplitudeGain(_targetAmplitude[i]);
    noise->SetFrequencyGain(engine::math::Lerp(noise->GetFrequencyGain(), _targetFrequency[i], k));
  }
}

void FreeLookRigShake::ShakeCamera(float duration, bool infinite, bool useUnscaledTime) {
  StartRoutine(
      ShakeCameraRoutine(duration, DefaultShakeAmplitude, DefaultShakeFrequency, infinite, useUnscaledTime));
}

void FreeLookRigShake::ShakeCamera(float duration, float amplitude, float frequency, bool infinite,
                                   bool useUnscaledTime) {
  if (_shakeRoutine) StopRoutine(_shakeRoutine);
  _shakeRoutine = StartRoutine(ShakeCameraRoutine(duration, amplitude, frequency, infinite, useUnscaledTime));
}

engine::Routine FreeLookRigShake::ShakeCameraRoutine(float duration, float amplitude, float frequency,
                                                     bool infinite, bool useUnscaledTime) {
  std::fill(_targetAmplitude.begin(), _targetAmplitude.end(), amplitude);
  std::fill(_targetFrequency.begin(), _targetFrequency.end(), frequency);
  _timescaleMode = useUnscaledTime ? TimescaleModes::Unscaled : TimescaleModes::Scaled;
  if (infinite) co_return;
  co_yield engine::Wait::Seconds(duration);
  CameraReset();
}

void FreeLookRigShake::CameraReset() {
  _targetAmplitude = IdleAmplitude;
  _targetFrequency = IdleFrequency;
}

bool FreeLookRigShake::Hears(const engine::FeedbackChannelData& channelData) const {
  return channelData.Matches(ChannelMode, Channel, ChannelDefinition.Get());
}

void FreeLookRigShake::OnCameraShakeEvent(float duration, float amplitude, float frequency,
                                          float /*amplitudeX*/, float /*amplitudeY*/, float /*amplitudeZ*/,
                                          bool infinite, const engine::FeedbackChannelData& channelData,
                                          bool useUnscaledTime) {
  if (!Hears(channelData)) return;
  ShakeCamera(duration, amplitude, frequency, infinite, useUnscaledTime);
}

void FreeLookRigShake::OnCameraShakeStopEvent(const engine::FeedbackChannelData& channelData) {
  if (!Hears(channelData)) return;
  if (_shakeRoutine) StopRoutine(_shakeRoutine);
  _shakeRoutine = {};
  CameraReset();
}

void FreeLookRigShake::OnShakeRequest(engine::CameraShakeRequest r) {
  OnCameraShakeEvent(r.duration, r.amplitude, r.frequency, r.amplitudeX, r.amplitudeY, r.amplitudeZ,
                     r.infinite, r.channelData, r.useUnscaledTime);
}

void FreeLookRigShake::OnStopRequest(engine::FeedbackChannelData channelData) {
  OnCameraShakeStopEvent(channelData);
}

void FreeLookRigShake::OnOnEnable() {
  engine::CameraShakeEvents& events = GetWorld().Get<engine::CameraShakeEvents>();
  events.OnShake.AddListener(engine::Bind(this, &FreeLookRigShake::OnShakeRequest));
  events.OnStop.AddListener(engine::Bind(this, &FreeLookRigShake::OnStopRequest));
}

void FreeLookRigShake::OnOnDisable() {
  engine::CameraShakeEvents& events = GetWorld().Get<engine::CameraShakeEvents>();
  events.OnShake.RemoveListener(engine::Bind(this, &FreeLookRigShake::OnShakeRequest));
  events.OnStop.RemoveListener(engine::Bind(this, &FreeLookRigShake::OnStopRequest));
}

void FreeLookRigShake::TestShake() {
  engine::FeedbackChannelData channel{ChannelMode, Channel, ChannelDefinition};
  engine::CameraShakeEvents::Trigger(
      {TestDuration, TestAmplitude, TestFrequency, 0, 0, 0, false, channel, false});
}

}  // namespace game
