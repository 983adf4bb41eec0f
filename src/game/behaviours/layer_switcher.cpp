#include "game/behaviours/layer_switcher.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

void LayerSwitcher::Describe(engine::TypeBuilder<LayerSwitcher>& type) {
  using S = LayerSwitcher;
  void (S::*switchNow)() = &S::SwitchLayer;
  void (S::*switchTo)(int) = &S::SwitchLayer;
  type.Base<engine::Component>()
      .Field("_switchOnStart", &S::_switchOnStart)
      .Field("_switchToLayer", &S::_switchToLayer)
      .Field("_sceneObjectsToSwitch", &S::_sceneObjectsToSwitch)
      .Field("_switchAllChildrenSceneObjects", &S::_switchAllChildrenSceneObjects)
      .Operation("SwitchLayer", switchNow)
      .Operation("SwitchLayer", switchTo);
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
  for (const auto& object : _sceneObjectsToSwitch)
    if (object) object->SetLayer(_switchToLayer);
}

void LayerSwitcher::SwitchLayer(int layer) {
  _switchToLayer = layer;
  SwitchLayer();
}

}  // namespace game
