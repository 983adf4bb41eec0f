/*
 * Swaps one material for another below a root and can undo it. Switch records the renderers it
 * changed and Restore works from that record alone, so the two alternate, with `_isSwitched`
 * telling which may act next.
 */
#include "core/components/material_switcher.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace core {

void MaterialSwitcher::Describe(engine::TypeBuilder<MaterialSwitcher>& type) {
  using T = MaterialSwitcher;
  type.Base<engine::Component>()
      .Field("_root", &T::_root)
      .Note(
          "The object whose mesh renderers (and its children's, inactive ones too) are switched; none: this "
          "object.")
      .Field("_fromMaterial", &T::_fromMaterial)
      .Note("The material to replace; only renderers drawing with it are switched.")
      .Field("_toMaterial", &T::_toMaterial)
      .Note("The material put in its place; none: a switch does nothing.")
      .Operation("Switch", &T::Switch)
      .Note(
          "Gives every renderer under the root that draws with `_fromMaterial` the `_toMaterial`; does "
          "nothing while switched.")
      .Operation("Restore", &T::Restore)
      .Note("Gives the switched renderers `_fromMaterial` back.");
}

void MaterialSwitcher::Switch() {
  // With equal materials a second switch would list every renderer twice.
  if (_isSwitched || !_toMaterial) return;
  engine::SceneObject& root = _root ? _root->GetSceneObject() : GetSceneObject();
  std::vector<engine::MeshRenderer*> renderers;
  // The final true includes inactive objects, so a part hidden now already has the new material
  // when it is shown.
  root.GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
  for (engine::MeshRenderer* renderer : renderers) {
    if (renderer->GetMaterial() != _fromMaterial.Get()) continue;
    renderer->SetMaterial(_toMaterial.Get());
    // Only changed renderers are recorded. One that already drew with `_toMaterial` is left out,
    // so Restore does not give it `_fromMaterial` by mistake.
    _switched.emplace_back(renderer);
  }
  // Set even when no renderer matched; another search then needs a Restore first.
  _isSwitched = true;
}

void MaterialSwitcher::Restore() {
  if (!_isSwitched) return;
  // A renderer may be gone by now, hence the test. The material comes from the field as it stands,
  // so `_fromMaterial` must not change between Switch and Restore.
  for (const engine::Ref<engine::MeshRenderer>& renderer : _switched)
    if (renderer) renderer->SetMaterial(_fromMaterial.Get());
  _switched.clear();
  _isSwitched = false;
}

}  // namespace core
