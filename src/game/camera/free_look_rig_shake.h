// FreeLookRigShake: shakes a free-look rig when a camera-shake event on its channel arrives, by
// raising the noise gains of every orbit's part rig. Amplitude gains jump to their targets;
// frequency gains ease toward theirs at `LerpSpeed` (fraction per second). A finite shake ends
// after its duration of game time and the targets go back to the idle gains read at start; an
// infinite one lasts until a matching stop event or CameraReset(). The rig and its noise
// components belong to the rig's object; this only writes their gains.
#pragma once

#include <vector>

#include "engine/base/routine.h"
#include "engine/cameras/free_look.h"
#include "engine/feedback/camera_shake_events.h"
#include "engine/scene/component.h"

namespace game {

class FreeLookRigShake : public engine::Component {
 public:
  enum class TimescaleModes : int32_t { Scaled = 0, Unscaled = 1 };
  static void Describe(engine::TypeBuilder<FreeLookRigShake>& type);

  virtual float GetTime() const;
  virtual float GetDeltaTime() const;
  /// The short form: the default amplitude and frequency; neither stops nor keeps a running shake.
  virtual void ShakeCamera(float duration, bool infinite, bool useUnscaledTime);
  virtual void ShakeCamera(float duration, float amplitude, float frequency, bool infinite,
                           bool useUnscaledTime);
  virtual void CameraReset();
  virtual void OnCameraShakeEvent(float duration, float amplitude, float frequency, float amplitudeX,
                                  float amplitudeY, float amplitudeZ, bool infinite,
                                  const engine::FeedbackChannelData& channelData, bool useUnscaledTime);
  virtual void OnCameraShakeStopEvent(const engine::FeedbackChannelData& channelData);
  virtual void TestShake();

  engine::FeedbackChannelData::Mode ChannelMode = engine::FeedbackChannelData::Mode::Int;
  int Channel = 0;
  engine::Ref<engine::FeedbackChannel> ChannelDefinition;
  float DefaultShakeAmplitude = 0.5f;
  float DefaultShakeFrequency = 10;
  std::vector<float> IdleAmplitude;
  std::vector<float> IdleFrequency;
  float LerpSpeed = 5;
  float TestDuration = 0.3f;
  float TestAmplitude = 2;
  float TestFrequency = 20;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  virtual engine::Routine ShakeCameraRoutine(float duration, float amplitude, float frequency, bool infinite,
                                             bool useUnscaledTime);

 private:
  void OnShakeRequest(engine::CameraShakeRequest request);
  void OnStopRequest(engine::FeedbackChannelData channelData);
  bool Hears(const engine::FeedbackChannelData& channelData) const;

  TimescaleModes _timescaleMode = TimescaleModes::Scaled;
  std::vector<engine::Ref<engine::CameraNoise>> _perlins;
  engine::Ref<engine::FreeLook> _freeLook;
  std::vector<float> _targetAmplitude;
  std::vector<float> _targetFrequency;
  engine::RoutineHandle _shakeRoutine;
};

}  // namespace game
