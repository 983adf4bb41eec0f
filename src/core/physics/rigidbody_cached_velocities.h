// RigidbodyCachedVelocities: keeps its object's rigid body velocities from the latest physics
// step (taken in the step hooks, before the simulation), so collision handlers can read the
// velocities from before the contact. Zero before the first step and without a body. Objects
// that offer it also carry the tag "RigidbodyCachedVelocities".
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace core {

/// The tag of the objects whose contacts read their RigidbodyCachedVelocities.
inline constexpr const char* kVelocityCacheTag = "RigidbodyCachedVelocities";

class RigidbodyCachedVelocities final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyCachedVelocities>& type);

  engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
  void SetRigidbody(engine::Rigidbody* body) { _rigidbody = body; }
  engine::Vector3 GetCachedVelocity() const { return _cachedVelocity; }
  void SetCachedVelocity(engine::Vector3 value) { _cachedVelocity = value; }
  engine::Vector3 GetCachedAngularVelocity() const { return _cachedAngularVelocity; }
  void SetCachedAngularVelocity(engine::Vector3 value) { _cachedAngularVelocity = value; }

 private:
  void OnAwake() override;
  void OnFixedUpdate() override;

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Vector3 _cachedVelocity{0};
  engine::Vector3 _cachedAngularVelocity{0};
};

}  // namespace core
