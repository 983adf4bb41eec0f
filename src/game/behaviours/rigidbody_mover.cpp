/*
 * Drives a body from the transform of the component's own object: each physics step reads that
 * position afresh, adds one step of travel and hands the sum to the body as its target.
 */
#include "game/behaviours/rigidbody_mover.h"

#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

void RigidbodyMover::Describe(engine::TypeBuilder<RigidbodyMover>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &RigidbodyMover::_rigidbody)
      .Note("The kinematic body moved; nothing moves without one.")
      .Field("_moveDirection", &RigidbodyMover::_moveDirection)
      .Note("The direction moved in (not normalised, so its length scales the speed); 0 stands still.")
      .Field("_moveSpeed", &RigidbodyMover::_moveSpeed)
      .Note("Metres per second along the direction; a negative value moves the other way.");
}

void RigidbodyMover::OnFixedUpdate() {
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
    // With direction (0, 0, 2), speed 3 and a step of 0.02 s, the target lies 0.12 m ahead along
    // z.
    body->MovePosition(GetTransform().GetPosition() + _moveDirection * (_moveSpeed * step));
  }
}

}  // namespace game
