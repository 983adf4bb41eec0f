/*
 * Listens to one contact source while enabled and turns a contact with a character into a launch.
 * Both handlers reduce their event to the collider involved and pass it to Launch, which finds the
 * character's controller and sets its velocity.
 */
#include "characters/abilities/jump_pad.h"

#include "characters/abilities/ability_controller.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters {

void JumpPad::Describe(engine::TypeBuilder<JumpPad>& type) {
  type.Base<engine::Component>()
      .Field("_triggerTypes", &JumpPad::_triggerTypes)
      .Note(
          "What launches a character: entering the trigger events' trigger, or touching the collision "
          "events' collider.")
      .Field("_triggerEnterExitEvents", &JumpPad::_triggerEnterExitEvents)
      .Note("The trigger whose entering launches, for the trigger type.")
      .Field("_collisionEnterExitEvents", &JumpPad::_collisionEnterExitEvents)
      .Note("The collider whose touching launches, for the collision type.")
      .Field("_jumpDirection", &JumpPad::_jumpDirection)
      .Note(
          "The direction of the launch, a unit vector in world space (or the character's, by the flag "
          "below).")
      .Field("_isDirectionRelativeToCharacter", &JumpPad::_isDirectionRelativeToCharacter)
      .Note("Takes the launch direction in the character's own frame.")
      .Field("_jumpImpulse", &JumpPad::_jumpImpulse)
      .Note("The speed the launch gives the character, in metres a second, replacing its velocity.");
}

// A source that is not set is skipped; the pad then launches only through direct calls to Launch.
void JumpPad::OnOnEnable() {
  if (_triggerTypes == TriggerTypes::TriggerEnterExit) {
    if (auto* source = _triggerEnterExitEvents.Get())
      source->OnTargetEnterEvent.AddListener(engine::Bind(this, &JumpPad::OnTriggerEntered));
  } else if (auto* source = _collisionEnterExitEvents.Get()) {
    source->OnTargetEnterEvent.AddListener(engine::Bind(this, &JumpPad::OnCollisionEntered));
  }
}

// Removes the listeners from both sources whatever the type is now, so a type changed while the
// pad was enabled leaves none behind.
void JumpPad::OnOnDisable() {
  if (auto* source = _triggerEnterExitEvents.Get())
    source->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &JumpPad::OnTriggerEntered));
  if (auto* source = _collisionEnterExitEvents.Get())
    source->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &JumpPad::OnCollisionEntered));
}

void JumpPad::OnTriggerEntered(engine::Ref<engine::Collider> collider) {
  if (collider) Launch(*collider);
}

void JumpPad::OnCollisionEntered(const engine::Collision& collision) {
  if (collision.collider) Launch(*collision.collider);
}

void JumpPad::Launch(engine::Collider& collider) {
  auto* host = collider.GetSceneObject().GetComponent<AbilityController>();
  if (!host) return;
  // Ground snapping is paused before the launch, so that it cannot pull the character back down as
  // it leaves the pad.
  host->PauseGroundConstraint(0.1f);
  engine::Vector3 direction = _jumpDirection.GetValue();
  if (_isDirectionRelativeToCharacter) direction = host->GetTransform().TransformDirection(direction);
  // The direction is not normalised: (0, 1, 0) with impulse 10 gives 10 m/s upward, while (0, 2,
  // 0) would give 20.
  host->LaunchCharacter(direction * _jumpImpulse.GetValue(), true, true);
}

}  // namespace characters
