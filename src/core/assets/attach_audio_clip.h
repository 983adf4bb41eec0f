// AttachAssetReferenceAudioClipToAudioSource: loads a sound clip of the store and puts it on an
// audio source. The load completes inside AttachAudioClip; a failed load leaves the source
// without a clip. The source is owned by the scene; the clip by the store until ReleaseAsset.
#pragma once

#include "core/assets/attach_asset_reference.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/ref.h"

namespace engine {
class AudioSource;
}

namespace core {

class AttachAssetReferenceAudioClipToAudioSource final : public AttachAssetReference<engine::AudioClip> {
 public:
  static void Describe(engine::TypeBuilder<AttachAssetReferenceAudioClipToAudioSource>& type);

  /// Loads the clip, waits for it and sets it as the source's clip.
  void AttachAudioClip() override;
  /// Takes the clip off the source, then gives the load back.
  void ReleaseAsset() override;

  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace core
