// OpenAL Soft, for the audio folder's own sources only.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unordered_map>

#include "engine/audio/audio_device.h"

namespace engine {

/// The open device and its context, and the clips uploaded to it by clip instance id.
struct AudioDevice::Backend {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  bool hasSourceRadius = false;
  std::unordered_map<int64_t, ALuint> buffers;

  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }
};

/// One playing clip. Its state is kept here in every mode; `source` exists while a device is open.
struct AudioDevice::Voice {
  bool used = false;
  ALuint source = 0;
  Ref<AudioClip> clip;
  VoiceSettings settings;
  bool playing = false;
  bool paused = false;
  bool heard = true;   // false while more important voices take every place
  uint64_t start = 0;  // when it was last started, in the device's count of starts
  double time = 0;     // seconds into the clip, kept while silent or detached
};

}  // namespace engine
