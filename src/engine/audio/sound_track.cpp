/*
 * Lists the play options and mixer settings as named fields with notes, maps a track to its output
 * group, and supplies two fade shapes. The Describe functions tie a text name to each listed
 * member and leave the values themselves alone. When a sound is configured, its track goes through
 * GroupFor unless the play options bring a group of their own. The curves turn a fade's progress
 * into a weight, which the fade uses to blend between its start and end volumes. Nothing here
 * keeps state, so the functions can be called in any order.
 */
#include "engine/audio/sound_track.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

// A field is known to the builder only through its entry here, so a new option that data should
// reach needs one. The text name and the member pointer are separate: renaming the member does not
// rename the field, and changing the text changes the name that data sees.
void SoundPlayOptions::Describe(TypeBuilder<SoundPlayOptions>& type) {
  using O = SoundPlayOptions;
  // Every Note belongs to the Field just before it, so the two must be moved together. The ranges
  // in the notes are text for the reader; this chain sets no limits, and a value outside them is
  // not stopped here.
  type.Field("track", &O::track)
      .Note("The mix the sound belongs to, which also picks its output group.")
      .Field("location", &O::location)
      .Note("Where the sound's object is put, in world space.")
      .Field("loop", &O::loop)
      .Note("Loops the sound; a looping sound is never returned to the pool on its own.")
      .Field("volume", &O::volume)
      .Note("The source's volume, 0 to 1 (clamped), and the end of a fade.")
      .Field("id", &O::id)
      .Note("A number the caller picks to find the sound again in the tracked list.")
      .Field("fade", &O::fade)
      .Note("Fades the volume in from the initial volume over the fade duration.")
      .Field("fadeInitialVolume", &O::fadeInitialVolume)
      .Note("The volume a fade starts from, 0 to 1.")
      .Field("fadeDuration", &O::fadeDuration)
      .Note("How long the fade takes, in unscaled seconds; 0 or less lands at once.")
      .Field("persistent", &O::persistent)
      .Note("Recorded with the tracked sound for callers that keep sounds across scenes.")
      .Field("recycleAudioSource", &O::recycleAudioSource)
      .Note("Plays on this source instead of a pooled one.")
      .Field("audioGroup", &O::audioGroup)
      .Note("The output group, replacing the track's group; none: the track's group.")
      .Field("pitch", &O::pitch)
      .Note("The playback rate, 1 normal, -3 to 3 (clamped).")
      .Field("panStereo", &O::panStereo)
      .Note("The flat part's pan, -1 left to 1 right.")
      .Field("spatialBlend", &O::spatialBlend)
      .Note("0 heard flat, 1 from the location, fading with distance (0 to 1).")
      .Field("soloSingleTrack", &O::soloSingleTrack)
      .Note("Mutes every other sound on the sound's track while it plays.")
      .Field("soloAllTracks", &O::soloAllTracks)
      .Note("Mutes every other sound on every track while it plays.")
      .Field("autoUnSoloOnEnd", &O::autoUnSoloOnEnd)
      .Note("Unmutes the tracks a solo muted once the clip's length has passed.")
      .Field("bypassEffects", &O::bypassEffects)
      .Note("Passed to the source; it changes nothing heard here.")
      .Field("bypassListenerEffects", &O::bypassListenerEffects)
      .Note("Passed to the source; it changes nothing heard here.")
      .Field("bypassReverbZones", &O::bypassReverbZones)
      .Note("Passed to the source; it changes nothing heard here.")
      .Field("priority", &O::priority)
      .Note("Who is heard when the device runs out of voices: 0 most important to 256 least.")
      .Field("reverbZoneMix", &O::reverbZoneMix)
      .Note("Passed to the source, 0 to 1.1; it changes nothing heard here.")
      .Field("dopplerLevel", &O::dopplerLevel)
      .Note("How much motion relative to the listener shifts the pitch, 0 to 5.")
      .Field("spread", &O::spread)
      .Note("How widely the sound spreads around its direction, in degrees 0 to 360.")
      .Field("rolloffMode", &O::rolloffMode)
      .Note("How the level falls with distance: Logarithmic, Linear or Custom.")
      .Field("minDistance", &O::minDistance)
      .Note("The distance in metres within which the sound is at full level.")
      .Field("maxDistance", &O::maxDistance)
      .Note("The distance in metres beyond which the level falls no further (linear: reaches 0).")
      .Field("doNotAutoRecycleIfNotDonePlaying", &O::doNotAutoRecycleIfNotDonePlaying)
      .Note(
          "Keeps a pooled source out of the pool until it has stopped playing, even after its expected "
          "length.")
      .Field("playbackTime", &O::playbackTime)
      .Note("Seconds into the clip where playing starts.")
      .Field("playbackDuration", &O::playbackDuration)
      .Note(
          "How many seconds the sound plays before its pooled source is returned; 0 or less is the clip's "
          "length at its pitch.")
      .Field("attachToTransform", &O::attachToTransform)
      .Note("A transform whose position the sound follows each late update; none: it stays at its location.")
      .Field("useSpreadCurve", &O::useSpreadCurve)
      .Note("Gives the source the spread curve.")
      .Field("spreadCurve", &O::spreadCurve)
      .Note("The spread over distance divided by the max distance, 0 to 1 of 360 degrees.")
      .Field("useCustomRolloffCurve", &O::useCustomRolloffCurve)
      .Note("Gives the source the custom rolloff curve.")
      .Field("customRolloffCurve", &O::customRolloffCurve)
      .Note("The level over distance divided by the max distance, used with the Custom rolloff.")
      .Field("useSpatialBlendCurve", &O::useSpatialBlendCurve)
      .Note("Gives the source the spatial blend curve.")
      .Field("spatialBlendCurve", &O::spatialBlendCurve)
      .Note("The spatial blend over distance divided by the max distance.")
      .Field("useReverbZoneMixCurve", &O::useReverbZoneMixCurve)
      .Note("Gives the source the reverb zone mix curve.")
      .Field("reverbZoneMixCurve", &O::reverbZoneMixCurve)
      .Note("The reverb zone mix over distance; it changes nothing heard here.");
}

// Works like the play options above: the names are what the builder sees, and the members are
// where the values live. GroupFor reads four of these five members; the mixer itself plays no part
// in choosing a group.
void SoundManagerSettings::Describe(TypeBuilder<SoundManagerSettings>& type) {
  using S = SoundManagerSettings;
  // There is no entry for the Other track because it shares the master group, so changing that
  // group moves both tracks.
  type.Field("targetAudioMixer", &S::targetAudioMixer)
      .Note("The mixer the manager's snapshots apply to.")
      .Field("masterAudioMixerGroup", &S::masterAudioMixerGroup)
      .Note("The output group of the master track and of the other track.")
      .Field("musicAudioMixerGroup", &S::musicAudioMixerGroup)
      .Note("The output group of the music track.")
      .Field("sfxAudioMixerGroup", &S::sfxAudioMixerGroup)
      .Note("The output group of the effects track.")
      .Field("uiAudioMixerGroup", &S::uiAudioMixerGroup)
      .Note("The output group of the interface track.");
}

// Returns the setting as it stands, so a track whose group was left unset gives null.
// ConfigureSource hands that on to the source as no group.
Ref<AudioMixerGroup> SoundManagerSettings::GroupFor(SoundTrack track) const {
  switch (track) {
    case SoundTrack::Sfx:
      return sfxAudioMixerGroup;
    case SoundTrack::Music:
      return musicAudioMixerGroup;
    case SoundTrack::UI:
      return uiAudioMixerGroup;
    // Catches Master and Other, and also a number outside the enum, which can arise when a track
    // is cast from an integer. A track added to the enum lands here until it gets its own case.
    default:
      return masterAudioMixerGroup;
  }
}

}  // namespace engine

namespace engine::sound_curves {

// Returns progress unchanged and holds the ends: 0.25 stays 0.25, while 1.3 becomes 1. A blend
// using it therefore cannot go past either of its two volumes.
float Linear(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

// Joins two mirrored quartic halves that meet at 0.5, giving a slow start, a fast middle and a
// slow end. Progress 0.25 gives 0.03125 and progress 0.75 gives 0.96875, the same distance from
// the other end.
float EaseInOutQuartic(float t) {
  // Needed because the even power would turn back outside the range: unclamped, 1.5 would give 0.5
  // instead of 1.
  t = std::clamp(t, 0.0f, 1.0f);
  if (t < 0.5f) return 8 * t * t * t * t;
  // Runs from 1 at the midpoint down to 0 at the end, so the result climbs from 0.5 to 1 without a
  // jump between the halves.
  float u = -2 * t + 2;
  return 1 - u * u * u * u / 2;
}

}  // namespace engine::sound_curves
