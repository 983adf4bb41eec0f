#include "core/physics/rigidbody_cached_velocities.h"

#include "engine/scene/scene_object.h"

namespace core {

void RigidbodyCachedVelocities::Describe(engine::TypeBuilder<RigidbodyCachedVelocities>& type) {
  type.Base<engine::Component>()
      .Property("CachedVelocity", &RigidbodyCachedVelocities::GetCachedVelocity,
                &RigidbodyCachedVelocities::SetCachedVelocity)
      .Property("CachedAngularVelocity", &RigidbodyCachedVelocities::GetCachedAngularVelocity,
                &RigidbodyCachedVelocities::SetCachedAngularVelocity);
}

void RigidbodyCachedVelocities::OnAwake() {
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void RigidbodyCachedVelocities::OnFixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  _cachedVelocity = body->GetVelocity();
  _cachedAngularVelocity = body->GetAngularVelocity();
}

}  // namespace core
