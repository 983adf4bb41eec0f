#include "core/components/animation_event_listener.h"

#include "engine/animation/animation_mixer.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

void AnimationEventListener::EventName::Describe(engine::TypeBuilder<EventName>& type) {
  type.Field("_name", &EventName::_name).Field("_event", &EventName::_event);
}

void AnimationEventListener::Describe(engine::TypeBuilder<AnimationEventListener>& type) {
  type.Base<engine::Component>()
      .Field("_animationEvents", &AnimationEventListener::_animationEvents)
      .Operation("InvokeAnimationEvent", &AnimationEventListener::InvokeAnimationEvent);
}

void AnimationEventListener::OnOnEnable() {
  if (auto* mixer = GetSceneObject().GetComponent<engine::AnimationMixer>())
    mixer->OnAnimationEvent.AddListener(engine::Bind(this, &AnimationEventListener::InvokeAnimationEvent));
}

void AnimationEventListener::OnOnDisable() {
  if (auto* mixer = GetSceneObject().GetComponent<engine::AnimationMixer>())
    mixer->OnAnimationEvent.RemoveListener(engine::Bind(this, &AnimationEventListener::InvokeAnimationEvent));
}

void AnimationEventListener::InvokeAnimationEvent(std::string eventName) {
  for (EventName& row : _animationEvents)
    if (row._name == eventName) row._event.Invoke();
}

}  // namespace core
