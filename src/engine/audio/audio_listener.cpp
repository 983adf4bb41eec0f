/*
 * Forwards the static volume and pause calls to the current world's AudioDevice, which holds the
 * values, and registers the enabled listener there as the one whose pose is used. Enabling and
 * disabling go through the component's own world instead.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_device.h"
#include "engine/scene/world.h"

namespace engine {

void AudioListener::Describe(TypeBuilder<AudioListener>& type) {
  type.Base<Component>()
      .Property("volume", &AudioListener::VolumeProperty, &AudioListener::SetVolumeProperty, Runtime)
      .Note(
          "The volume of all sound in the world, 0 to 1; it belongs to the world's audio device, so it holds "
          "with or without a listener.")
      .Property("pause", &AudioListener::PauseProperty, &AudioListener::SetPauseProperty, Runtime)
      .Note("Pauses all sound in the world while true; it belongs to the world's audio device.");
}

float AudioListener::GetVolume() {
  return World::Current().Get<AudioDevice>().GetVolume();
}
void AudioListener::SetVolume(float volume) {
  World::Current().Get<AudioDevice>().SetVolume(volume);
}
bool AudioListener::GetPause() {
  return World::Current().Get<AudioDevice>().GetPause();
}
void AudioListener::SetPause(bool paused) {
  World::Current().Get<AudioDevice>().SetPause(paused);
}

void AudioListener::OnOnEnable() {
  GetWorld().Get<AudioDevice>().SetListener(this);
}

void AudioListener::OnOnDisable() {
  AudioDevice& device = GetWorld().Get<AudioDevice>();
  // Gives up the role only if this listener still holds it. If A is enabled and then B, disabling
  // A must leave B in place.
  if (device.GetListener() == this) device.SetListener(nullptr);
}

}  // namespace engine
