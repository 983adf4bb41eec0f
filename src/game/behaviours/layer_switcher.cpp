/*
 * Gives one layer to a list of objects and, if asked, to this object and everything below it. The
 * overload with a parameter stores its layer and then calls the plain one, so the start switch and
 * both operations share the same steps.
 */
#include "game/behaviours/layer_switcher.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

void LayerSwitcher::Describe(engine::TypeBuilder<LayerSwitcher>& type) {
  using S = LayerSwitcher;
  // SwitchLayer is overloaded, so typed member pointers pick the version that each Operation
  // registers.
  void (S::*switchNow)() = &S::SwitchLayer;
  void (S::*switchTo)(int) = &S::SwitchLayer;
  type.Base<engine::Component>()
      .Field("_switchOnStart", &S::_switchOnStart)
      .Note("Switches the layers when the component starts.")
      .Field("_switchToLayer", &S::_switchToLayer)
      .Note("The layer given to the objects.")
      .Field("_sceneObjectsToSwitch", &S::_sceneObjectsToSwitch)
      .Note("The objects whose layer is set; empty entries are skipped.")
      .Field("_switchAllChildrenSceneObjects", &S::_switchAllChildrenSceneObjects)
      .Note("Also sets the layer of this object and of every object under it, active or not.")
      .Operation("SwitchLayer", switchNow)
      .Note("Gives the objects the layer in _switchToLayer.")
      .Operation("SwitchLayer", switchTo)
      .Note("Keeps the given layer in _switchToLayer and gives it to the objects.");
}

void LayerSwitcher::OnStart() {
  if (_switchOnStart) SwitchLayer();
}

void LayerSwitcher::SwitchLayer() {
  if (_switchAllChildrenSceneObjects) {
    std::vector<engine::Transform*> all;
    GetSceneObject().GetComponentsInChildren(all, true);
    for (engine::Transform* transform : all) transform->GetSceneObject().SetLayer(_switchToLayer);
  }
  // Listed objects change alone, without their children. One that also lies below this object
  // simply gets the same layer twice.
  for (const auto& object : _sceneObjectsToSwitch)
    if (object) object->SetLayer(_switchToLayer);
}

void LayerSwitcher::SwitchLayer(int layer) {
  // Stored first because the call below reads the layer from this field.
  _switchToLayer = layer;
  SwitchLayer();
}

}  // namespace game
