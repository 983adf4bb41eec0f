// IgnorePlayerCollider: makes the capsule mover on its own object ignore every collider of the
// player (the object held by a variable asset), in its tests and for its own capsule.
#pragma once

#include "core/variables/variable.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/component.h"

namespace game {

class IgnorePlayerCollider final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<IgnorePlayerCollider>& type);

  engine::Ref<core::VariableSceneObject> _playerVariable;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnPlayerChanged(engine::Ref<engine::SceneObject> player);

  engine::Ref<engine::CharacterMover> _characterMover;
  engine::Ref<core::VariableSceneObject> _subscribed;
};

}  // namespace game
