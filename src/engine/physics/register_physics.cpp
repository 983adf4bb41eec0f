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

void RegisterPhysicsTypes() {
  Register<Collision>();
  RegisterEnum<RigidbodyInterpolation>({{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
  RegisterEnum<CollisionDetectionMode>(
      {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
  RegisterEnum<JointMotion>({{"Locked", 0}, {"Limited", 1}, {"Free", 2}});
  RegisterEnum<ForceMode>({{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
  RegisterEnum<QueryTriggerInteraction>({{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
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
  RegisterEnum<CharacterMover::PlaneConstraint>(
      {{"None", 0}, {"ConstrainXAxis", 1}, {"ConstrainYAxis", 2}, {"ConstrainZAxis", 3}, {"Custom", 4}});
  Register<CharacterMover>();
}

}  // namespace engine
