#include "engine/audio/sound_track.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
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
      .Field("pitch", &O::pitch)
      .Field("panStereo", &O::panStereo)
      .Field("spatialBlend", &O::spatialBlend)
      .Field("soloSingleTrack", &O::soloSingleTrack)
      .Field("soloAllTracks", &O::soloAllTracks)
      .Field("autoUnSoloOnEnd", &O::autoUnSoloOnEnd)
      .Field("minDistance", &O::minDistance)
      .Field("maxDistance", &O::maxDistance)
      .Field("doNotAutoRecycleIfNotDonePlaying", &O::doNotAutoRecycleIfNotDonePlaying)
      .Field("playbackTime", &O::playbackTime)
      .Field("playbackDuration", &O::playbackDuration)
      .Field("attachToTransform", &O::attachToTransform);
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
