/*
 * Opens and closes the OpenAL output and keeps voices moving on the frame clock while there is
 * none. A non-null _backend means a device is open; both open calls first close the old one, then
 * create device and context, fill a Backend, set _mode and call AttachAll. Close undoes this and
 * returns to Silent. Advance runs after late update, steps the voices itself when there is no
 * backend, and then ranks them.
 */
#include "engine/audio/audio_device.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/openal_private.h"
#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

AudioDevice::AudioDevice() {
  World& world = World::Current();
  // The system holds a raw this and a reference to the world, so both must stay alive for as long
  // as the world runs it.
  world.AddSystem(FramePhase::AfterLateUpdate, [this, &world] { Advance(world.Time().unscaledDeltaTime); });
}

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::OpenDefault() {
  Close();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("No sound device: the game plays silently");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    Log::Warning("The sound device refused a context: the game plays silently");
    return false;
  }
  _backend = std::make_unique<Backend>();
  _backend->device = device;
  _backend->context = context;
  _mode = Mode::Default;
  AttachAll();
  return true;
}

bool AudioDevice::OpenLoopback(int frequency) {
  // Closing first means every early return below leaves the device in Silent mode rather than on
  // the old output.
  Close();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return false;
  ALCdevice* device = open(nullptr);
  if (!device) return false;
  // Key and value pairs ended by a 0. Mono float makes one frame exactly one float, which is what
  // Render sizes its buffer by.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_MONO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return false;
  }
  _backend = std::make_unique<Backend>();
  _backend->device = device;
  _backend->context = context;
  _backend->renderSamples = render;
  _mode = Mode::Loopback;
  AttachAll();
  return true;
}

void AudioDevice::Close() {
  if (!_backend) return;
  DetachAll();
  // OpenAL calls act on the current context, so it is selected before the buffers go. The context
  // must then be released and destroyed before its device is closed.
  _backend->MakeCurrent();
  for (auto& [id, buffer] : _backend->buffers) alDeleteBuffers(1, &buffer);
  if (alcGetCurrentContext() == _backend->context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(_backend->context);
  alcCloseDevice(_backend->device);
  _backend.reset();
  _mode = Mode::Silent;
}

std::vector<float> AudioDevice::Render(int frames) {
  if (_mode != Mode::Loopback || frames <= 0) return {};
  _backend->MakeCurrent();
  std::vector<float> out(static_cast<size_t>(frames));
  _backend->renderSamples(_backend->device, out.data(), frames);
  return out;
}

void AudioDevice::SetVolume(float volume) {
  _volume = std::max(0.0f, volume);
  if (!_backend) return;
  _backend->MakeCurrent();
  alListenerf(AL_GAIN, _volume);
}

void AudioDevice::SetPause(bool paused) {
  _paused = paused;
  // Listener gain scales the whole mix in one call, but pause has to be applied to each voice in
  // use.
  for (auto& voice : _voices)
    if (voice->used) Apply(*voice);
}

AudioListener* AudioDevice::GetListener() const {
  return _listener.Get();
}
void AudioDevice::SetListener(AudioListener* listener) {
  _listener = listener;
}

Vector3 AudioDevice::ListenerRelative(Vector3 worldPosition) const {
  AudioListener* listener = _listener.Get();
  if (!listener || !listener->IsActiveAndEnabled()) return worldPosition;
  Transform& pose = listener->GetTransform();
  // Undoes the listener's translation, then its rotation; scale plays no part. An unrotated
  // listener at (0, 0, 5) hears a source at (0, 0, 8) from (0, 0, 3).
  return glm::inverse(pose.GetRotation()) * (worldPosition - pose.GetPosition());
}

void AudioDevice::Advance(double unscaledDelta) {
  if (!_backend) AdvanceSilent(unscaledDelta);  // a device keeps its own time
  // Voices that ended free their places.
  RankVoices();
}

void AudioDevice::AdvanceSilent(double unscaledDelta) {
  for (auto& voice : _voices) {
    if (!voice->used || !voice->playing || voice->paused || _paused || voice->settings.pitch <= 0) continue;
    AudioClip* clip = voice->clip.Get();
    float length = clip ? clip->GetLength() : 0;
    voice->time += unscaledDelta * voice->settings.pitch;
    if (voice->time < length) continue;
    if (voice->settings.loop && length > 0) {
      // Keeps the overshoot so loops don't drift: in a 2 s clip, 1.9 + 0.3 wraps to 0.2. A missing
      // or empty clip has length 0 and takes the other branch, ending at once.
      voice->time = std::fmod(voice->time, static_cast<double>(length));
    } else {
      voice->playing = false;
      voice->time = 0;
    }
  }
}

}  // namespace engine
