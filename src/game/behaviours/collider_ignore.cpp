/*
 * Passes each complete pair of colliders to the physics engine, which is told to ignore or restore
 * contact between the two. The same method serves both directions and may run at start or on
 * demand.
 */
#include "game/behaviours/collider_ignore.h"

#include "engine/base/type_registry.h"
#include "engine/physics/physics.h"

namespace game {

void ColliderIgnore::CollidersPair::Describe(engine::TypeBuilder<CollidersPair>& type) {
  type.Field("Collider1", &CollidersPair::Collider1)
      .Note("One collider of the pair.")
      .Field("Collider2", &CollidersPair::Collider2)
      .Note("The other collider of the pair.");
}

void ColliderIgnore::Describe(engine::TypeBuilder<ColliderIgnore>& type) {
  type.Base<engine::Component>()
      .Field("_ignoreOnStart", &ColliderIgnore::_ignoreOnStart)
      .Note("Makes the pairs ignore each other when the component starts.")
      .Field("_collidersPairs", &ColliderIgnore::_collidersPairs)
      .Note("The pairs of colliders that ignore each other; a pair with an empty collider is skipped.")
      .Operation("SwitchCollisionIgnorance", &ColliderIgnore::SwitchCollisionIgnorance)
      .Note("Makes both colliders of each pair ignore each other, or collide again.");
}

void ColliderIgnore::OnStart() {
  if (_ignoreOnStart) SwitchCollisionIgnorance(true);
}

// Works on the list as it is at the time of the call: a pair taken out after being ignored is not
// restored by a later call with false. Both references are tested first because IgnoreCollision
// receives the colliders themselves, not the references.
void ColliderIgnore::SwitchCollisionIgnorance(bool ignore) {
  for (const CollidersPair& pair : _collidersPairs)
    if (pair.Collider1 && pair.Collider2)
      engine::Physics::IgnoreCollision(*pair.Collider1, *pair.Collider2, ignore);
}

}  // namespace game
