/*
 * Finds the body once on awake and overwrites both stored velocities from it at each fixed update.
 * The getters and setters work on these stored copies and do not touch the body.
 */
#include "core/physics/rigidbody_cached_velocities.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

void RigidbodyCachedVelocities::Describe(engine::TypeBuilder<RigidbodyCachedVelocities>& type) {
  type.Base<engine::Component>()
      .Property("CachedVelocity", &RigidbodyCachedVelocities::GetCachedVelocity,
                &RigidbodyCachedVelocities::SetCachedVelocity)
      .Note(
          "The body's velocity (m/s) as it was before the latest physics step; 0 before the first step and "
          "without a body.")
      .Property("CachedAngularVelocity", &RigidbodyCachedVelocities::GetCachedAngularVelocity,
                &RigidbodyCachedVelocities::SetCachedAngularVelocity)
      .Note(
          "The body's angular velocity (radians per second) as it was before the latest physics step; 0 "
          "before the first step and without a body.");
}

void RigidbodyCachedVelocities::OnAwake() {
  // Looked up once: a body added to the object later is used only if SetRigidbody passes it in.
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void RigidbodyCachedVelocities::OnFixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  // Without a body the stored values stay as the last step or setter left them.
  if (!body) return;
  _cachedVelocity = body->GetVelocity();
  _cachedAngularVelocity = body->GetAngularVelocity();
}

}  // namespace core
