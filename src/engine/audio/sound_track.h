// What the sound manager plays and keeps: tracks, play options, tracked sounds and fade curves.
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/tweening/ease.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Transform;

/// The mix a sound belongs to.
enum class SoundTrack : int32_t { Sfx = 0, Music = 1, UI = 2, Master = 3, Other = 4 };
constexpr int kSoundTrackCount = 5;

/// How a spatial source's level falls with distance (see AudioSource).
enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

/// A fade's shape: progress in [0, 1] to weight in [0, 1].
using SoundCurve = float (*)(float);
namespace sound_curves {
float Linear(float t);
float EaseInOutQuartic(float t);
}  // namespace sound_curves

/// A sound in the manager's list: looping and temporary sounds, and whatever a caller tracks.
struct TrackedSound {
  int32_t id = 0;
  SoundTrack track = SoundTrack::Sfx;
  Ref<AudioSource> source;
  bool persistent = false;
  float playbackTime = 0;      // seconds into the clip it started from
  float playbackDuration = 0;  // seconds it plays; 0 is the whole clip
};

/// How to play one sound; the defaults are the manager's default play options.
struct SoundPlayOptions {
  /// Every field but the curve, which code sets.
  static void Describe(TypeBuilder<SoundPlayOptions>& type);

  SoundTrack track = SoundTrack::Sfx;
  Vector3 location{};
  bool loop = false;
  float volume = 1;
  int32_t id = 0;
  bool fade = false;
  float fadeInitialVolume = 0;
  float fadeDuration = 1;          // seconds, unscaled
  SoundCurve fadeTween = nullptr;  // none: ease in and out (quartic)
  bool persistent = false;
  Ref<AudioSource> recycleAudioSource;  // plays on this source instead of a pooled one
  Ref<AudioMixerGroup> audioGroup;      // replaces the track's group
  float pitch = 1;
  float panStereo = 0;
  float spatialBlend = 0;
  bool soloSingleTrack = false;
  bool soloAllTracks = false;
  bool autoUnSoloOnEnd = false;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  int32_t priority = 128;  // 0 most important .. 256 least
  float reverbZoneMix = 1;
  float dopplerLevel = 1;
  float spread = 0;  // degrees
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;
  bool doNotAutoRecycleIfNotDonePlaying = true;
  float playbackTime = 0;
  float playbackDuration = 0;
  Ref<Transform> attachToTransform;
  // Curves over distance ÷ max distance; each replaces its value only when its flag is set.
  bool useSpreadCurve = false;
  Curve spreadCurve;  // 0..1 of 360 degrees
  bool useCustomRolloffCurve = false;
  Curve customRolloffCurve;  // level; used with the custom rolloff mode
  bool useSpatialBlendCurve = false;
  Curve spatialBlendCurve;
  bool useReverbZoneMixCurve = false;
  Curve reverbZoneMixCurve;
};

/// The sound manager's mixer: the mixer its snapshots apply to and each track's output group.
struct SoundManagerSettings {
  static void Describe(TypeBuilder<SoundManagerSettings>& type);
  /// The group for `track` (effects, music, UI, master; the other track gets master).
  Ref<AudioMixerGroup> GroupFor(SoundTrack track) const;

  Ref<AudioMixer> targetAudioMixer;
  Ref<AudioMixerGroup> masterAudioMixerGroup;
  Ref<AudioMixerGroup> musicAudioMixerGroup;
  Ref<AudioMixerGroup> sfxAudioMixerGroup;
  Ref<AudioMixerGroup> uiAudioMixerGroup;
};

}  // namespace engine
