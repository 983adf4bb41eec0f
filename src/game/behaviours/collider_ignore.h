// ColliderIgnore: makes pairs of the scene's colliders ignore (or stop ignoring) each other, at
// start or when a scene event calls it. It owns none of them. No messages.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class ColliderIgnore final : public engine::Component {
 public:
  struct CollidersPair {
    static void Describe(engine::TypeBuilder<CollidersPair>& type);
    engine::Ref<engine::Collider> Collider1;
    engine::Ref<engine::Collider> Collider2;
  };
  static void Describe(engine::TypeBuilder<ColliderIgnore>& type);
  void SwitchCollisionIgnorance(bool ignore);

  bool _ignoreOnStart = false;
  std::vector<CollidersPair> _collidersPairs;

 private:
  void OnStart() override;
};

}  // namespace game
