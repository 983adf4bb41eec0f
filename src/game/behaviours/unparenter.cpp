/*
 * Detaches a transform from its parent, on awake or on request, and then asks the world to destroy
 * the component if told to.
 */
#include "game/behaviours/unparenter.h"

#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

void Unparenter::Describe(engine::TypeBuilder<Unparenter>& type) {
  using U = Unparenter;
  // Unparent is overloaded, so a typed member pointer is needed to pick one overload for each
  // Operation call.
  void (U::*own)() = &U::Unparent;
  void (U::*given)(engine::Ref<engine::Transform>) = &U::Unparent;
  type.Base<engine::Component>()
      .Field("_unparentOnCreation", &U::_unparentOnCreation)
      .Note("Takes this object out of its parent when the component is created.")
      .Field("_destroyComponentAfterUnparent", &U::_destroyComponentAfterUnparent)
      .Note("Removes this component after unparenting.")
      .Operation("Unparent", own)
      .Note("Takes this object out of its parent, keeping its place in the world.")
      .Operation("Unparent", given)
      .Note(
          "Takes the given transform out of its parent, keeping its place in the world; an empty one is "
          "skipped, but the component still removes itself when asked.");
}

void Unparenter::OnAwake() {
  if (_unparentOnCreation) Unparent();
}

void Unparenter::Unparent() {
  Unparent(engine::Ref<engine::Transform>(&GetTransform()));
}

void Unparenter::Unparent(engine::Ref<engine::Transform> transformToUnparent) {
  if (transformToUnparent) transformToUnparent->SetParent(nullptr, true);
  // This destroys the component, not its object. The flag defaults to true, so with the defaults
  // the first call of either overload also removes the component.
  if (_destroyComponentAfterUnparent) GetWorld().Destroy(this);
}

}  // namespace game
