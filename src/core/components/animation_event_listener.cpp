/*
 * Connects an animation mixer's named events to the rows wired in data. The mixer is looked up
 * again at each enabling and disabling and no pointer to it is kept, so the rows are the
 * component's only lasting state.
 */
#include "core/components/animation_event_listener.h"

#include "engine/animation/animation_mixer.h"
#include "engine/scene/scene_object.h"

namespace core {

void AnimationEventListener::EventName::Describe(engine::TypeBuilder<EventName>& type) {
  type.Field("_name", &EventName::_name)
      .Note("The animation event's name that this row answers.")
      .Field("_event", &EventName::_event)
      .Note("Raised when the animation raises an event of this name.");
}

void AnimationEventListener::Describe(engine::TypeBuilder<AnimationEventListener>& type) {
  type.Base<engine::Component>()
      .Field("_animationEvents", &AnimationEventListener::_animationEvents)
      .Note(
          "The rows matched against each event raised by the object's animation mixer; every row with the "
          "event's name is raised.")
      .Operation("InvokeAnimationEvent", &AnimationEventListener::InvokeAnimationEvent)
      .Note("Raises every row whose name is the given one, as an animation event of that name would.");
}

// An object without a mixer is accepted: nothing is connected, and rows are then raised by direct
// calls alone.
void AnimationEventListener::OnOnEnable() {
  if (auto* mixer = GetSceneObject().GetComponent<engine::AnimationMixer>())
    mixer->OnAnimationEvent.AddListener(engine::Bind(this, &AnimationEventListener::InvokeAnimationEvent));
}

// The binding names the same object and method as in OnOnEnable; change the two together.
void AnimationEventListener::OnOnDisable() {
  if (auto* mixer = GetSceneObject().GetComponent<engine::AnimationMixer>())
    mixer->OnAnimationEvent.RemoveListener(engine::Bind(this, &AnimationEventListener::InvokeAnimationEvent));
}

void AnimationEventListener::InvokeAnimationEvent(std::string eventName) {
  // The loop does not stop at a match: with rows "step", "hit", "step", the name "step" raises the
  // first and third.
  for (EventName& row : _animationEvents)
    if (row._name == eventName) row._event.Invoke();
}

}  // namespace core
