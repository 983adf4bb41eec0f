#include "game/behaviours/collider_ignore.h"

#include "engine/base/type_registry.h"
#include "engine/physics/physics.h"

namespace game {

void ColliderIgnore::CollidersPair::Describe(engine::TypeBuilder<CollidersPair>& type) {
  type.Field("Collider1", &CollidersPair::Collider1).Field("Collider2", &CollidersPair::Collider2);
}

void ColliderIgnore::Describe(engine::TypeBuilder<ColliderIgnore>& type) {
  type.Base<engine::Component>()
      .Field("_ignoreOnStart", &ColliderIgnore::_ignoreOnStart)
      .Field("_collidersPairs", &ColliderIgnore::_collidersPairs)
      .Operation("SwitchCollisionIgnorance", &ColliderIgnore::SwitchCollisionIgnorance);
}

void ColliderIgnore::OnStart() {
  if (_ignoreOnStart) SwitchCollisionIgnorance(true);
}

void ColliderIgnore::SwitchCollisionIgnorance(bool ignore) {
  for (const CollidersPair& pair : _collidersPairs)
    if (pair.Collider1 && pair.Collider2)
      engine::Physics::IgnoreCollision(*pair.Collider1, *pair.Collider2, ignore);
}

}  // namespace game
