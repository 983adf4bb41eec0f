// Camera-shake events: the world's broadcast of shake and stop requests, which any number of
// shaking components pick up by channel. A sender names a channel by number or by a channel
// asset; a listener matches when it listens in the same mode on the same channel. One per world
// (World::Get<CameraShakeEvents>()); listeners hold delegates, so a destroyed one is skipped.
#pragma once

#include "engine/base/data_asset.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"

namespace engine {

/// A named channel, for scenes that would rather not agree on numbers.
class FeedbackChannel : public DataAsset {
 public:
  static void Describe(TypeBuilder<FeedbackChannel>& type);
};

struct FeedbackChannelData {
  enum class Mode : int32_t { Int = 0, Asset = 1 };
  Mode mode = Mode::Int;
  int channel = 0;
  Ref<FeedbackChannel> definition;

  /// Whether a listener on (mode, channel, definition) hears this.
  bool Matches(Mode listenMode, int listenChannel, const FeedbackChannel* listenDefinition) const;
};

struct CameraShakeRequest {
  float duration = 0;  // seconds
  float amplitude = 0;
  float frequency = 0;
  float amplitudeX = 0, amplitudeY = 0, amplitudeZ = 0;
  bool infinite = false;
  FeedbackChannelData channelData;
  bool useUnscaledTime = false;
};

class CameraShakeEvents {
 public:
  static CameraShakeEvents& Get();
  static void Trigger(const CameraShakeRequest& request) { Get().OnShake.Invoke(request); }
  static void TriggerStop(const FeedbackChannelData& channelData) { Get().OnStop.Invoke(channelData); }

  Event<CameraShakeRequest> OnShake;
  Event<FeedbackChannelData> OnStop;
};

}  // namespace engine
