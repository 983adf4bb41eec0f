/*
 * Puts a stored sound clip on an audio source and takes it off again, wrapping the base class's
 * load and release; the base's OnStart reaches AttachAudioClip here by virtual call.
 */
#include "core/assets/attach_audio_clip.h"

#include "engine/audio/audio_source.h"

namespace core {

void AttachAssetReferenceAudioClipToAudioSource::Describe(
    engine::TypeBuilder<AttachAssetReferenceAudioClipToAudioSource>& type) {
  type.Base<AttachAssetReference<engine::AudioClip>>()
      .Field("_audioSource", &AttachAssetReferenceAudioClipToAudioSource::_audioSource)
      .Note(
          "The audio source that plays the clip: the load waits to finish and the clip is set on it; "
          "releasing clears it. None: the clip is only loaded.");
}

void AttachAssetReferenceAudioClipToAudioSource::AttachAudioClip() {
  AttachAssetReference::AttachAudioClip();
  // Blocks until the load ends, so the result read next is final; a failed load then clears the
  // source's clip.
  _asyncOperation.WaitForCompletion();
  if (_audioSource) _audioSource->SetClip(_asyncOperation.GetResult<engine::AudioClip>());
}

void AttachAssetReferenceAudioClipToAudioSource::ReleaseAsset() {
  // Cleared first, so the source no longer refers to the clip when its load is given back.
  if (_audioSource) _audioSource->SetClip({});
  AttachAssetReference::ReleaseAsset();
}

}  // namespace core
