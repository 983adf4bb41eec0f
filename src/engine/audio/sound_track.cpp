#include "engine/audio/sound_track.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void SoundPlayOptions::Describe(TypeBuilder<SoundPlayOptions>& type) {
  using O = SoundPlayOptions;
  type.Field("track", &O::track)
      .Field("location", &O::location)
      .Field("loop", &O::loop)
      .Field("volume", &O::volume)
      .Field("id", &O::id)
      .Field("fade", &O::fade)
      .Field("fadeInitialVolume", &O::fadeInitialVolume)
      .Field("fadeDuration", &O::fadeDuration)
      .Field("persistent", &O::persistent)
      .Field("recycleAudioSource", &O::recycleAudioSource)
      .Field("audioGroup", &O::audioGroup)
      .Field("pitch", &O::pitch)
      .Field("panStereo", &O::panStereo)
      .Field("spatialBlend", &O::spatialBlend)
      .Field("soloSingleTrack", &O::soloSingleTrack)
      .Field("soloAllTracks", &O::soloAllTracks)
      .Field("autoUnSoloOnEnd", &O::autoUnSoloOnEnd)
      .Field("bypassEffects", &O::bypassEffects)
      .Field("bypassListenerEffects", &O::bypassListenerEffects)
      .Field("bypassReverbZones", &O::bypassReverbZones)
      .Field("priority", &O::priority)
      .Field("reverbZoneMix", &O::reverbZoneMix)
      .Field("dopplerLevel", &O::dopplerLevel)
      .Field("spread", &O::spread)
      .Field("rolloffMode", &O::rolloffMode)
      .Field("minDistance", &O::minDistance)
      .Field("maxDistance", &O::maxDistance)
      .Field("doNotAutoRecycleIfNotDonePlaying", &O::doNotAutoRecycleIfNotDonePlaying)
      .Field("playbackTime", &O::playbackTime)
      .Field("playbackDuration", &O::playbackDuration)
      .Field("attachToTransform", &O::attachToTransform)
      .Field("useSpreadCurve", &O::useSpreadCurve)
      .Field("spreadCurve", &O::spreadCurve)
      .Field("useCustomRolloffCurve", &O::useCustomRolloffCurve)
      .Field("customRolloffCurve", &O::customRolloffCurve)
      .Field("useSpatialBlendCurve", &O::useSpatialBlendCurve)
      .Field("spatialBlendCurve", &O::spatialBlendCurve)
      .Field("useReverbZoneMixCurve", &O::useReverbZoneMixCurve)
      .Field("reverbZoneMixCurve", &O::reverbZoneMixCurve);
}

void SoundManagerSettings::Describe(TypeBuilder<SoundManagerSettings>& type) {
  using S = SoundManagerSettings;
  type.Field("targetAudioMixer", &S::targetAudioMixer)
      .Field("masterAudioMixerGroup", &S::masterAudioMixerGroup)
      .Field("musicAudioMixerGroup", &S::musicAudioMixerGroup)
      .Field("sfxAudioMixerGroup", &S::sfxAudioMixerGroup)
      .Field("uiAudioMixerGroup", &S::uiAudioMixerGroup);
}

Ref<AudioMixerGroup> SoundManagerSettings::GroupFor(SoundTrack track) const {
  switch (track) {
    case SoundTrack::Sfx:
      return sfxAudioMixerGroup;
    case SoundTrack::Music:
      return musicAudioMixerGroup;
    case SoundTrack::UI:
      return uiAudioMixerGroup;
    default:
      return masterAudioMixerGroup;
  }
}

}  // namespace engine

namespace engine::sound_curves {

float Linear(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

float EaseInOutQuartic(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t < 0.5f) return 8 * t * t * t * t;
  float u = -2 * t + 2;
  return 1 - u * u * u * u / 2;
}

}  // namespace engine::sound_curves
