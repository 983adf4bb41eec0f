/*
 * Registers the feedback structs, enums and components in one call. PropertyReceiver looks
 * component types up by registry name, so a component it should drive has to be registered before
 * Initialize runs.
 */
#include "engine/base/type_registry.h"
#include "engine/feedback/camera_shake_events.h"
#include "engine/feedback/camera_shaker.h"
#include "engine/feedback/feedback_player.h"
#include "engine/feedback/property_receiver.h"
#include "engine/feedback/time_scale.h"
#include "engine/register.h"

namespace engine {

void RegisterFeedbackTypes() {
  RegisterEnum<PropertyReceiver::Kind>();
  Register<PropertyReceiver>();
  RegisterEnum<Feedback::Kind>();
  Register<Feedback>();
  Register<FeedbackPlayer>();
  Register<CameraShaker>();
  Register<FeedbackChannel>();
  RegisterEnum<FeedbackChannelData::Mode>();
  Register<TimeManager>();
}

}  // namespace engine
