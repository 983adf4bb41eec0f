// PersistentSceneObject: keeps its object across scene loads, unless another object already bears
// its name, in which case it releases its own object (a store instance through the store) at
// creation.
#pragma once

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

class PersistentSceneObject final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PersistentSceneObject>& type);

  bool _destroySameSceneObject = true;

 private:
  void OnAwake() override;
};

}  // namespace game
