// AudioDevice's voices: their state, and their OpenAL sources while a device is open.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/openal_private.h"

namespace engine {
namespace {

// Makes one OpenAL buffer for each clip instance id and hands the same one back on later calls, so
// samples changed after the first upload are not picked up while the entry stays in the map. The
// caller must have made the device's context current.
ALuint UploadClip(std::unordered_map<int64_t, ALuint>& buffers, const AudioClip& clip) {
  auto found = buffers.find(clip.GetInstanceID());
  if (found != buffers.end()) return found->second;
  // Samples are clamped before scaling, as a value beyond ±1 would not fit in 16 bits: 0.5 becomes
  // 16384, and both 1.0 and 1.7 become 32767.
  std::vector<int16_t> pcm(clip.GetSamples().size());
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(clip.GetSamples()[i], -1.0f, 1.0f) * 32767.0f));
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.GetFrequency());
  buffers.emplace(clip.GetInstanceID(), buffer);
  return buffer;
}

}  // namespace

// Ids are one-based positions in _voices, so id 3 is _voices[2] and 0 is no voice. An id whose
// slot was freed gives null until CreateVoice hands that id out again.
AudioDevice::Voice* AudioDevice::Find(VoiceId voice) {
  if (voice == 0 || voice > _voices.size() || !_voices[voice - 1]->used) return nullptr;
  return _voices[voice - 1].get();
}

const AudioDevice::Voice* AudioDevice::Find(VoiceId voice) const {
  if (voice == 0 || voice > _voices.size() || !_voices[voice - 1]->used) return nullptr;
  return _voices[voice - 1].get();
}

// Takes the most recently freed id before growing the list. Voices are held by pointer, so a
// Voice* stays valid when _voices grows.
AudioDevice::VoiceId AudioDevice::CreateVoice() {
  VoiceId id = 0;
  if (!_free.empty()) {
    id = _free.back();
    _free.pop_back();
  } else {
    _voices.push_back(std::make_unique<Voice>());
    id = static_cast<VoiceId>(_voices.size());
  }
  Voice& voice = *_voices[id - 1];
  voice = Voice{};
  voice.used = true;
  if (_backend) {
    _backend->MakeCurrent();
    alGenSources(1, &voice.source);
    // Positions count from the listener, which lets Apply pass them as directions.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  return id;
}

void AudioDevice::DestroyVoice(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice) return;
  if (voice->source) {
    _backend->MakeCurrent();
    alSourceStop(voice->source);
    alDeleteSources(1, &voice->source);
  }
  // Read before the reset below clears it; only a voice that was playing can have held a place
  // that another may now take.
  bool wasPlaying = voice->playing;
  *voice = Voice{};
  _free.push_back(id);
  if (wasPlaying) RankVoices();
}

// Restarts the voice from `offset`, held within the clip's length; a null clip leaves it not
// playing. Without a source only the state is stored, and AttachAll starts from it later.
void AudioDevice::Play(VoiceId id, Ref<AudioClip> clip, float offset) {
  Voice* voice = Find(id);
  if (!voice) return;
  voice->clip = clip;
  voice->playing = static_cast<bool>(clip);
  voice->paused = false;
  voice->start = ++_starts;
  voice->time =
      clip ? std::clamp(static_cast<double>(offset), 0.0, static_cast<double>(clip->GetLength())) : 0;
  if (!voice->source) return RankVoices();
  _backend->MakeCurrent();
  // Rewound, not stopped: a stopped source reads as one that has ended.
  alSourceRewind(voice->source);
  // OpenAL refuses a new buffer on a playing or paused source, so this must follow the rewind.
  alSourcei(voice->source, AL_BUFFER, 0);
  if (!clip) return RankVoices();
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(UploadClip(_backend->buffers, *clip)));
  alSourcef(voice->source, AL_SEC_OFFSET, static_cast<float>(voice->time));
  // Needed even though ranking follows: RankVoices applies only voices whose `heard` changes, so
  // it would not start this one by itself.
  Apply(*voice);
  RankVoices();
}

void AudioDevice::Stop(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice) return;
  // Cleared before ranking, because Refresh would otherwise read the source's old offset back into
  // `time`.
  voice->playing = false;
  voice->paused = false;
  voice->time = 0;
  RankVoices();
  if (!voice->source) return;
  _backend->MakeCurrent();
  alSourceStop(voice->source);
}

void AudioDevice::SetPaused(VoiceId id, bool paused) {
  Voice* voice = Find(id);
  if (!voice || !voice->playing) return;
  Refresh(*voice);
  voice->paused = paused;
  Apply(*voice);
  RankVoices();
}

void AudioDevice::Configure(VoiceId id, const VoiceSettings& settings) {
  Voice* voice = Find(id);
  if (!voice) return;
  // Priority is the only setting the ranking looks at, so other changes need no new order.
  bool reranks = voice->settings.priority != settings.priority;
  voice->settings = settings;
  Apply(*voice);
  if (reranks) RankVoices();
}

bool AudioDevice::IsPlaying(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice) return false;
  // A source reaches its end without telling the device, so the stored flag is brought up to date
  // first.
  Refresh(*voice);
  return voice->playing;
}

bool AudioDevice::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && voice->playing && voice->paused;
}

float AudioDevice::GetTime(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice) return 0;
  Refresh(*voice);
  return static_cast<float>(voice->time);
}

void AudioDevice::SetTime(VoiceId id, float seconds) {
  Voice* voice = Find(id);
  if (!voice || !voice->clip) return;
  voice->time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(voice->clip->GetLength()));
  if (!voice->source) return;
  _backend->MakeCurrent();
  alSourcef(voice->source, AL_SEC_OFFSET, static_cast<float>(voice->time));
}

Ref<AudioClip> AudioDevice::GetClip(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? voice->clip : Ref<AudioClip>();
}

void AudioDevice::SetMaxVoices(int count) {
  // A negative count would turn into a huge one in RankVoices' cast to size_t; as 0 it silences
  // every voice.
  _maxVoices = std::max(0, count);
  RankVoices();
}

// Gives the _maxVoices places to the lowest priority numbers, and among equals to the earliest
// start. With 2 places and priorities 128, 0 and 128 in order of start, the second and first are
// heard and the third is not. Losers keep playing at gain 0, so they come back at the right moment
// of the clip.
void AudioDevice::RankVoices() {
  std::vector<Voice*>& playing = _ranked;
  playing.clear();
  for (auto& voice : _voices) {
    if (!voice->used) continue;
    // Voices that have ended drop out here, before they can take a place.
    Refresh(*voice);
    if (voice->playing && !voice->paused)
      playing.push_back(voice.get());
    else
      voice->heard = true;  // takes no place, and is heard again once it plays
  }
  // Starts are unique, so the order is total.
  std::sort(playing.begin(), playing.end(), [](const Voice* a, const Voice* b) {
    if (a->settings.priority != b->settings.priority) return a->settings.priority < b->settings.priority;
    return a->start < b->start;
  });
  for (size_t i = 0; i < playing.size(); ++i) {
    bool heard = i < static_cast<size_t>(_maxVoices);
    if (playing[i]->heard == heard) continue;
    playing[i]->heard = heard;
    Apply(*playing[i]);
  }
}

void AudioDevice::Apply(Voice& voice) {
  if (!voice.source) return;
  // Must come before the state check below: it clears `playing` on a source that has reached its
  // end, which would otherwise count as audible and be started again.
  Refresh(voice);
  const VoiceSettings& s = voice.settings;
  alSourcef(voice.source, AL_GAIN, voice.heard ? std::max(0.0f, s.gain) : 0.0f);
  // OpenAL refuses pitch 0; a frozen voice is paused instead.
  alSourcef(voice.source, AL_PITCH, std::clamp(s.pitch, 0.01f, 100.0f));
  alSourcei(voice.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  // The z axis is flipped because OpenAL's default listener looks along negative z: a voice at z =
  // 1 is sent as -1.
  alSource3f(voice.source, AL_POSITION, s.position.x, s.position.y, -s.position.z);
  if (_backend->hasSourceRadius) {
    // Positions are directions at 1 m, so a radius of sin(spread / 2) covers the spread's angle.
    float half = std::clamp(s.spread, 0.0f, 360.0f) * 0.5f;
    // A spread of 60 gives half = 30 and a radius of 0.5. From a spread of 180 up the radius stays
    // 1, since the sine would shrink again past 90 degrees.
    alSourcef(voice.source, AL_SOURCE_RADIUS, half >= 90 ? 1.0f : std::sin(glm::radians(half)));
  }
  ALint state = AL_INITIAL;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  bool audible = voice.playing && !voice.paused && !_paused && s.pitch > 0;
  if (audible && state != AL_PLAYING) alSourcePlay(voice.source);
  // Paused rather than stopped, which keeps the offset and does not look like an ended clip to
  // Refresh.
  if (!audible && state == AL_PLAYING) alSourcePause(voice.source);
}

// Copies the source's progress into the voice. A stopped source means the clip ran out, so the
// voice ends and its time returns to 0. Voices without a source, or not playing, keep their stored
// state.
void AudioDevice::Refresh(Voice& voice) {
  if (!voice.source || !voice.playing) return;
  _backend->MakeCurrent();
  ALint state = AL_INITIAL;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) {
    voice.playing = false;
    voice.paused = false;
    voice.time = 0;
    return;
  }
  if (state == AL_INITIAL) return;  // not started yet (frozen or paused): its offset is pending
  float offset = 0;
  alGetSourcef(voice.source, AL_SEC_OFFSET, &offset);
  voice.time = offset;
}

// Gives every used voice a source and resumes the playing ones at their stored time. No ranking is
// needed, as RankVoices keeps `heard` current without sources too.
void AudioDevice::AttachAll() {
  _backend->MakeCurrent();
  alListenerf(AL_GAIN, _volume);
  _backend->hasSourceRadius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
  // Sources attenuate themselves, so silent and real playback agree on gains.
  alDistanceModel(AL_NONE);
  for (auto& voice : _voices) {
    if (!voice->used) continue;
    alGenSources(1, &voice->source);
    alSourcei(voice->source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (!voice->playing || !voice->clip) continue;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(UploadClip(_backend->buffers, *voice->clip)));
    alSourcef(voice->source, AL_SEC_OFFSET, static_cast<float>(voice->time));
    Apply(*voice);
  }
}

void AudioDevice::DetachAll() {
  _backend->MakeCurrent();
  for (auto& voice : _voices) {
    if (!voice->source) continue;
    // Saves the offset before the stop, after which the source would read as ended. `playing`
    // stays set, so AttachAll can resume the voice.
    Refresh(*voice);
    alSourceStop(voice->source);
    alDeleteSources(1, &voice->source);
    // Zero makes the other methods leave OpenAL alone and work on the stored state.
    voice->source = 0;
  }
}

}  // namespace engine
