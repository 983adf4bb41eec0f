// AudioDevice: the world's sound output and the voices that play on it.
//
// A per-world service (World::Current().Get<AudioDevice>()). It starts silent: nothing opens a
// sound card until the program calls OpenDefault(), and tests use OpenLoopback(), which renders
// into a buffer on demand. Silent, every voice still keeps its state (playing, paused, time,
// ending after its clip's length at its pitch), advanced once per frame on the unscaled clock,
// so game logic runs the same without sound. When the default device cannot be opened the
// device logs a warning and stays silent.
//
// A voice is one playing clip; AudioSource owns its voices by handle and releases them. The
// listener's volume and pause apply to every voice. At most GetMaxVoices() voices are heard; when
// more play, those of lower priority (a greater number; the earlier start among equals) go on
// unheard, keeping their time, until a place frees up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

class AudioClip;
class AudioListener;

class AudioDevice {
 public:
  enum class Mode : uint8_t { Silent, Default, Loopback };
  using VoiceId = uint32_t;  // 0 is none

  /// What a voice is told to do; set whole, every frame or on change.
  struct VoiceSettings {
    float gain = 1;   // 0..1 and more, with mute already applied
    float pitch = 1;  // 0 or less freezes the voice
    bool loop = false;
    Vector3 position{};      // listener-relative, in our axes (+Z ahead); zero is centred
    float spread = 0;        // degrees (0..360) the sound is spread over around its direction
    int32_t priority = 128;  // 0 most important .. 256 least
  };

  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Opens the system's default output; false (and silent) when there is none.
  bool OpenDefault();
  /// Opens a device that renders mono float samples at `frequency` Hz only when Render() asks;
  /// false when the library lacks it.
  bool OpenLoopback(int frequency = 44100);
  /// Back to silent; voices keep their state and go on silently.
  void Close();
  Mode GetMode() const { return _mode; }
  bool HasDevice() const { return _mode != Mode::Silent; }
  /// Loopback only: the next `frames` samples of the mix (empty when not loopback).
  std::vector<float> Render(int frames);

  // The listener: global volume (0..1) and pause, and its pose in the world.
  float GetVolume() const { return _volume; }
  void SetVolume(float volume);
  bool GetPause() const { return _paused; }
  void SetPause(bool paused);
  /// The active listener whose pose spatial sources are heard from (none: the origin).
  AudioListener* GetListener() const;
  void SetListener(AudioListener* listener);
  Vector3 ListenerRelative(Vector3 worldPosition) const;

  // Voices
  VoiceId CreateVoice();
  void DestroyVoice(VoiceId voice);
  /// Starts `clip` from `offset` seconds (from the start after a stop, else restarts).
  void Play(VoiceId voice, Ref<AudioClip> clip, float offset);
  void Stop(VoiceId voice);
  void SetPaused(VoiceId voice, bool paused);
  void Configure(VoiceId voice, const VoiceSettings& settings);
  /// Started and not yet stopped or ended; pausing keeps it playing.
  bool IsPlaying(VoiceId voice);
  bool IsPaused(VoiceId voice) const;
  /// Seconds into its clip.
  float GetTime(VoiceId voice);
  void SetTime(VoiceId voice, float seconds);
  Ref<AudioClip> GetClip(VoiceId voice) const;
  int GetMaxVoices() const { return _maxVoices; }
  void SetMaxVoices(int count);

  /// Advances silent voices by `unscaledDelta` seconds; the world calls it once per frame.
  void Advance(double unscaledDelta);

 private:
  struct Backend;
  struct Voice;
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  void Apply(Voice& voice);
  void Refresh(Voice& voice);
  void AdvanceSilent(double unscaledDelta);
  void RankVoices();
  void AttachAll();
  void DetachAll();

  Mode _mode = Mode::Silent;
  std::unique_ptr<Backend> _backend;
  std::vector<std::unique_ptr<Voice>> _voices;  // index + 1 is the id
  std::vector<Voice*> _ranked;                  // scratch of RankVoices, kept for its storage
  std::vector<VoiceId> _free;
  float _volume = 1;
  bool _paused = false;
  int _maxVoices = 32;
  uint64_t _starts = 0;  // counts Play calls, to order equal priorities
  Ref<AudioListener> _listener;
};

}  // namespace engine
