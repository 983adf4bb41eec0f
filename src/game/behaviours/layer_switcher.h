// LayerSwitcher: sets the layer of the listed objects (and, if asked, of its own object and
// everything under it), at start or when a scene event calls it. It owns none of them. No messages.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LayerSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LayerSwitcher>& type);
  void SwitchLayer();
  void SwitchLayer(int layer);

  bool _switchOnStart = false;
  int _switchToLayer = 0;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectsToSwitch;
  bool _switchAllChildrenSceneObjects = false;

 private:
  void OnStart() override;
};

}  // namespace game
