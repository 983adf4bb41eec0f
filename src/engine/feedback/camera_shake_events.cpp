/*
 * Decides whether a shake or stop request reaches a listener, and finds the current world's event
 * hub.
 */
#include "engine/feedback/camera_shake_events.h"

#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace engine {

void FeedbackChannel::Describe(TypeBuilder<FeedbackChannel>& type) {
  type.Base<DataAsset>();
}

bool FeedbackChannelData::Matches(Mode listenMode, int listenChannel,
                                  const FeedbackChannel* listenDefinition) const {
  if (mode != listenMode) return false;
  if (mode == Mode::Int) return channel == listenChannel;
  // Compares which asset it is; a request without one matches nobody, not even a listener that has
  // none.
  return definition && definition.Get() == listenDefinition;
}

CameraShakeEvents& CameraShakeEvents::Get() {
  return World::Current().Get<CameraShakeEvents>();
}

}  // namespace engine
