/*
 * Enters the audio enums, data types and components into the type registry through one call.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_follow.h"
#include "engine/audio/sound_manager_base.h"
#include "engine/audio/sound_track.h"
#include "engine/base/type_registry.h"
#include "engine/register.h"

namespace engine {

// Enums go through RegisterEnum and everything else through Register; a new audio type needs its
// own line here.
void RegisterAudioTypes() {
  RegisterEnum<AudioRolloffMode>();
  Register<AudioClip>();
  Register<AudioMixerGroup>();
  Register<AudioMixerSnapshot::GroupVolume>();
  Register<AudioMixerSnapshot>();
  Register<AudioMixer>();
  Register<AudioSource>();
  Register<AudioListener>();
  RegisterEnum<SoundTrack>();
  Register<SoundPlayOptions>();
  Register<SoundManagerSettings>();
  Register<SoundFollow>();
  Register<SoundManagerBase>();
}

}  // namespace engine
