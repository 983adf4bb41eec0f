/*
 * Makes the physics types known to the type registry, in one call to RegisterPhysicsTypes.
 * Collision describes its two fields here, while Rigidbody does so beside its own code.
 */
#include "engine/base/type_registry.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"

namespace engine {

void Collision::Describe(TypeBuilder<Collision>& type) {
  type.Field("relativeVelocity", &Collision::relativeVelocity)
      .Note("The other body's velocity minus this one's, in metres a second, from before the solver ran.")
      .Field("impulse", &Collision::impulse)
      .Note("The contact's total impulse on this side, in newton-seconds.");
}

// Enums go in ahead of the components whose fields use them: RigidbodyInterpolation and
// CollisionDetectionMode before Rigidbody, PlaneConstraint before CharacterMover. Collider
// likewise precedes the box, sphere, capsule and mesh colliders.
void RegisterPhysicsTypes() {
  Register<Collision>();
  RegisterEnum<RigidbodyInterpolation>();
  RegisterEnum<CollisionDetectionMode>();
  RegisterEnum<JointMotion>();
  RegisterEnum<ForceMode>();
  RegisterEnum<QueryTriggerInteraction>();
  Register<PhysicMaterial>();
  Register<Rigidbody>();
  Register<Collider>();
  Register<BoxCollider>();
  Register<SphereCollider>();
  Register<CapsuleCollider>();
  Register<MeshCollider>();
  Register<Joint>();
  Register<FixedJoint>();
  Register<ConfigurableJoint>();
  RegisterEnum<CharacterMover::PlaneConstraint>();
  Register<CharacterMover>();
}

}  // namespace engine
