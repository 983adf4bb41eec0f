#include "engine/base/type_registry.h"
#include "engine/feedback/camera_shake_events.h"
#include "engine/feedback/camera_shaker.h"
#include "engine/feedback/feedback_player.h"
#include "engine/feedback/property_receiver.h"
#include "engine/feedback/time_scale.h"
#include "engine/register.h"

namespace engine {

void RegisterFeedbackTypes() {
  RegisterEnum<PropertyReceiver::Kind>(
      {{"None", 0}, {"Float", 1}, {"Double", 2}, {"Int", 3}, {"Vector2", 4}, {"Vector3", 5}, {"Color", 6}});
  Register<PropertyReceiver>();
  RegisterEnum<Feedback::Kind>(
      {{"Sound", 0}, {"Particles", 1}, {"Shake", 2}, {"TimeScale", 3}, {"ScalePunch", 4}});
  Register<Feedback>();
  Register<FeedbackPlayer>();
  Register<CameraShaker>();
  Register<FeedbackChannel>();
  RegisterEnum<FeedbackChannelData::Mode>({{"Int", 0}, {"Asset", 1}});
  Register<TimeManager>();
}

}  // namespace engine
