/*
 * Copies the target's position onto the component's own object, on each late update and whenever a
 * target is set.
 */
#include "engine/audio/sound_follow.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void SoundFollow::Describe(TypeBuilder<SoundFollow>& type) {
  type.Base<Component>()
      .Field("_target", &SoundFollow::_target)
      .Note(
          "The transform whose position the sound's object takes each late update; none: the object stays.");
}

void SoundFollow::SetTarget(Transform* target) {
  _target = target;
  // Moves the object at once instead of leaving it at its old place until the next late update.
  OnLateUpdate();
}

void SoundFollow::OnLateUpdate() {
  if (Transform* target = _target.Get()) GetTransform().SetPosition(target->GetPosition());
}

}  // namespace engine
