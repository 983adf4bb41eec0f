#include "characters/abilities/jump_pad.h"

#include "characters/abilities/ability_controller.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters {

void JumpPad::Describe(engine::TypeBuilder<JumpPad>& type) {
  type.Base<engine::Component>()
      .Field("_triggerTypes", &JumpPad::_triggerTypes)
      .Field("_triggerEnterExitEvents", &JumpPad::_triggerEnterExitEvents)
      .Field("_collisionEnterExitEvents", &JumpPad::_collisionEnterExitEvents)
      .Field("_jumpDirection", &JumpPad::_jumpDirection)
      .Field("_isDirectionRelativeToCharacter", &JumpPad::_isDirectionRelativeToCharacter)
      .Field("_jumpImpulse", &JumpPad::_jumpImpulse);
}

void JumpPad::OnOnEnable() {
  if (_triggerTypes == TriggerTypes::TriggerEnterExit) {
    if (auto* source = _triggerEnterExitEvents.Get())
      source->OnTargetEnterEvent.AddListener(engine::Bind(this, &JumpPad::OnTriggerEntered));
  } else if (auto* source = _collisionEnterExitEvents.Get()) {
    source->OnTargetEnterEvent.AddListener(engine::Bind(this, &JumpPad::OnCollisionEntered));
  }
}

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
  host->PauseGroundConstraint(0.1f);
  engine::Vector3 direction = _jumpDirection.GetValue();
  if (_isDirectionRelativeToCharacter) direction = host->GetTransform().TransformDirection(direction);
  host->LaunchCharacter(direction * _jumpImpulse.GetValue(), true, true);
}

}  // namespace characters
