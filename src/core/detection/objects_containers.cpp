/*
 * Describes two collider containers to the type system by naming only their template bases, so the
 * fields and operations come from those bases' own descriptions.
 */
#include "core/detection/raycast_objects_container.h"
#include "core/detection/trigger_objects_container.h"
#include "engine/base/serde.h"

namespace core {

void ColliderRaycastObjectsContainer::Describe(engine::TypeBuilder<ColliderRaycastObjectsContainer>& type) {
  type.Base<RaycastObjectsContainer<engine::Collider>>();
}

void ColliderTriggerObjectsContainer::Describe(engine::TypeBuilder<ColliderTriggerObjectsContainer>& type) {
  type.Base<TriggerObjectsContainer<engine::Collider>>();
}

}  // namespace core
