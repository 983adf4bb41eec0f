// MeshBuildOnStart: builds every model of the model builder on its object or below (inactive ones too) when
// the scene starts, and gives each model's object a mesh collider (added when missing) of the built mesh. It
// has no settings.
#pragma once

#include "engine/scene/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class MeshBuildOnStart final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MeshBuildOnStart>& type);

 protected:
  void OnStart() override;
};

}  // namespace game
