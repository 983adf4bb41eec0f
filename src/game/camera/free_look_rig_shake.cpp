/*
 * Shakes a free-look rig by changing the gains of its noise components. Requests come from the
 * world's CameraShakeEvents while the component is enabled, pass the channel test, and start a
 * routine that writes the target arrays; OnUpdate alone carries those targets to the noise. The
 * noise, idle and target arrays run in parallel, one slot per orbit, so their sizes must stay
 * equal. OnAwake sizes them, and OnStart then reads the idle gains that each reset returns to.
 */
#include "game/camera/free_look_rig_shake.h"

#include <algorithm>

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void FreeLookRigShake::Describe(engine::TypeBuilder<FreeLookRigShake>& type) {
  using T = FreeLookRigShake;
  type.Base<engine::Component>()
      .Field("ChannelMode", &T::ChannelMode)
      .Note(
          "How shake events are matched to this rig: by the number `Channel` or by the asset "
          "`ChannelDefinition`.")
      .Field("Channel", &T::Channel)
      .Note("The channel number this rig listens on, with the Int mode.")
      .Field("ChannelDefinition", &T::ChannelDefinition)
      .Note("The channel asset this rig listens on, with the asset mode.")
      .Field("DefaultShakeAmplitude", &T::DefaultShakeAmplitude)
      .Note("The amplitude gain of a shake asked for without one (the short ShakeCamera form).")
      .Field("DefaultShakeFrequency", &T::DefaultShakeFrequency)
      .Note("The frequency gain of a shake asked for without one (the short ShakeCamera form).")
      .Field("IdleAmplitude", &T::IdleAmplitude)
      .Note(
          "The amplitude gain of each orbit's noise at rest, one per orbit; read from the noise components "
          "at start, so data cannot set it.")
      .Field("IdleFrequency", &T::IdleFrequency)
      .Note(
          "The frequency gain of each orbit's noise at rest, one per orbit; read from the noise components "
          "at start, so data cannot set it.")
      .Field("LerpSpeed", &T::LerpSpeed)
      .Note(
          "How fast frequency gains ease toward their targets, as the fraction of the gap closed per second "
          "(at least 1 per frame jumps); 0 freezes them.")
      .Field("TestDuration", &T::TestDuration)
      .Note("How long TestShake shakes, in seconds.")
      .Field("TestAmplitude", &T::TestAmplitude)
      .Note("The amplitude gain TestShake shakes with.")
      .Field("TestFrequency", &T::TestFrequency)
      .Note("The frequency gain TestShake shakes with.")
      .Field("_timescaleMode", &T::_timescaleMode)
      .Note(
          "Whether the easing and shake timing run on scaled or unscaled time; each shake sets it from its "
          "request.")
      .Field("_targetAmplitude", &T::_targetAmplitude)
      .Note("The amplitude gain each orbit's noise is set to, one per orbit; kept at run time.")
      .Field("_targetFrequency", &T::_targetFrequency)
      .Note("The frequency gain each orbit's noise eases toward, one per orbit; kept at run time.")
      .Operation("CameraReset", &T::CameraReset)
      .Note(
          "Ends any shake: the targets go back to the idle gains (a running finite shake still resets again "
          "at its end).")
      .Operation("TestShake", &T::TestShake)
      .Note("Sends a shake event on this rig's channel with the test duration, amplitude and frequency.");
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
  // Without a rig the count is 0, the arrays stay empty, and the loops in the other methods do
  // nothing.
  size_t orbits = rig ? static_cast<size_t>(rig->GetOrbitCount()) : 0;
  _perlins.assign(orbits, nullptr);
  // These values remain for an orbit without a noise component. Its slot is kept, with a null
  // entry in _perlins, so that index i means the same orbit in every array.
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
      // The gains found here become the rest level. Later changes made directly on a noise
      // component do not last, because OnUpdate sets its amplitude again and pulls its frequency
      // back toward the target.
      IdleAmplitude[i] = noise->GetAmplitudeGain();
      IdleFrequency[i] = noise->GetFrequencyGain();
    }
  }
  _targetAmplitude = IdleAmplitude;
  _targetFrequency = IdleFrequency;
}

void FreeLookRigShake::OnUpdate() {
  // The share of the remaining gap closed this frame. With LerpSpeed 5 and a 0.02 s frame it is
  // 0.1, so a frequency of 1 heading for 20 goes to 2.9, then 4.61, slowing as it nears. A 0.5 s
  // frame would give 2.5; the clamp turns that into 1, which lands on the target and does not
  // overshoot.
  float k = std::clamp(GetDeltaTime() * LerpSpeed, 0.0f, 1.0f);
  for (size_t i = 0; i < _perlins.size(); ++i) {
    engine::CameraNoise* noise = _perlins[i].Get();
    if (!noise) continue;
    noise->SetAmplitudeGain(_targetAmplitude[i]);
    // The easing starts from the gain the noise has now, so a new target set midway continues from
    // there without a jump.
    noise->SetFrequencyGain(engine::math::Lerp(noise->GetFrequencyGain(), _targetFrequency[i], k));
  }
}

void FreeLookRigShake::ShakeCamera(float duration, bool infinite, bool useUnscaledTime) {
  // The handle is not stored, so neither a stop event nor a later shake cancels this routine; a
  // finite one still resets the targets when its duration is up.
  StartRoutine(
      ShakeCameraRoutine(duration, DefaultShakeAmplitude, DefaultShakeFrequency, infinite, useUnscaledTime));
}

void FreeLookRigShake::ShakeCamera(float duration, float amplitude, float frequency, bool infinite,
                                   bool useUnscaledTime) {
  // The earlier routine would otherwise run on to its own CameraReset and cut this shake short: a
  // 1 s shake begun at 0 would reset at 1 s, although a 3 s one begun at 0.5 s should last until
  // 3.5 s.
  if (_shakeRoutine) StopRoutine(_shakeRoutine);
  _shakeRoutine = StartRoutine(ShakeCameraRoutine(duration, amplitude, frequency, infinite, useUnscaledTime));
}

engine::Routine FreeLookRigShake::ShakeCameraRoutine(float duration, float amplitude, float frequency,
                                                     bool infinite, bool useUnscaledTime) {
  // The gains are absolute and the same for every orbit; they replace the idle gains and are not
  // added to them.
  std::fill(_targetAmplitude.begin(), _targetAmplitude.end(), amplitude);
  std::fill(_targetFrequency.begin(), _targetFrequency.end(), frequency);
  // OnUpdate eases by this clock, and the choice outlives the shake until another one sets it.
  _timescaleMode = useUnscaledTime ? TimescaleModes::Unscaled : TimescaleModes::Scaled;
  if (infinite) co_return;
  co_yield engine::Wait::Seconds(duration);
  CameraReset();
}

void FreeLookRigShake::CameraReset() {
  // Only the targets change here. Amplitude drops on the next OnUpdate, while frequency eases back
  // over several frames. The idle arrays are copied, so later shakes can overwrite the targets
  // without losing the rest level.
  _targetAmplitude = IdleAmplitude;
  _targetFrequency = IdleFrequency;
}

bool FreeLookRigShake::Hears(const engine::FeedbackChannelData& channelData) const {
  return channelData.Matches(ChannelMode, Channel, ChannelDefinition.Get());
}

// The three per-axis amplitudes are accepted to fit the event but ignored; only the overall
// amplitude is used.
void FreeLookRigShake::OnCameraShakeEvent(float duration, float amplitude, float frequency,
                                          float /*amplitudeX*/, float /*amplitudeY*/, float /*amplitudeZ*/,
                                          bool infinite, const engine::FeedbackChannelData& channelData,
                                          bool useUnscaledTime) {
  if (!Hears(channelData)) return;
  ShakeCamera(duration, amplitude, frequency, infinite, useUnscaledTime);
}

void FreeLookRigShake::OnCameraShakeStopEvent(const engine::FeedbackChannelData& channelData) {
  if (!Hears(channelData)) return;
  // Stopping the routine also cancels the reset waiting at its end, so CameraReset has to be
  // called here. An infinite shake has no such reset and depends on this call too.
  if (_shakeRoutine) StopRoutine(_shakeRoutine);
  _shakeRoutine = {};
  CameraReset();
}

void FreeLookRigShake::OnShakeRequest(engine::CameraShakeRequest r) {
  // Unpacking into the virtual handler means a subclass that overrides OnCameraShakeEvent also
  // receives the requests sent over the event.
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
  // Removal binds the same object and method as OnOnEnable did; the two lists must be kept in step
  // when a listener is added.
  events.OnShake.RemoveListener(engine::Bind(this, &FreeLookRigShake::OnShakeRequest));
  events.OnStop.RemoveListener(engine::Bind(this, &FreeLookRigShake::OnStopRequest));
}

void FreeLookRigShake::TestShake() {
  engine::FeedbackChannelData channel{ChannelMode, Channel, ChannelDefinition};
  // The request takes the same route as any other shake: this rig answers only while it is
  // listening, and other listeners that match the channel shake as well.
  engine::CameraShakeEvents::Trigger(
      {TestDuration, TestAmplitude, TestFrequency, 0, 0, 0, false, channel, false});
}

}  // namespace game
