/*
 * Makes the character mover on this object ignore the colliders of whichever object the player
 * variable reports. The mover is looked up once on waking; while enabled, the component listens to
 * the variable and treats each reported object in turn. Ignores already made are not undone when
 * the player changes or the component is disabled.
 */
#include "game/behaviours/ignore_player_collider.h"

#include <vector>

#include "core/assets/fast_asset_reference.h"
#include "core/audio/custom_sound_manager.h"
#include "core/events/event_controller.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace game {

void IgnorePlayerCollider::Describe(engine::TypeBuilder<IgnorePlayerCollider>& type) {
  type.Base<engine::Component>()
      .Field("_playerVariable", &IgnorePlayerCollider::_playerVariable)
      .Note(
          "The variable holding the player; every collider of each new player is ignored by the capsule "
          "mover on this object.");
}

void IgnorePlayerCollider::OnAwake() {
  _characterMover = GetSceneObject().GetComponent<engine::CharacterMover>();
}

void IgnorePlayerCollider::OnOnEnable() {
  // Remembered so that OnOnDisable unsubscribes from this same variable even if `_playerVariable`
  // has been pointed at another one since.
  _subscribed = _playerVariable;
  if (core::VariableSceneObject* player = _subscribed.Get())
    player->OnChange().AddListener(engine::Bind(this, &IgnorePlayerCollider::OnPlayerChanged));
}

void IgnorePlayerCollider::OnOnDisable() {
  if (core::VariableSceneObject* player = _subscribed.Get())
    player->OnChange().RemoveListener(engine::Bind(this, &IgnorePlayerCollider::OnPlayerChanged));
  _subscribed = nullptr;
}

void IgnorePlayerCollider::OnPlayerChanged(engine::Ref<engine::SceneObject> player) {
  engine::CharacterMover* mover = _characterMover.Get();
  if (!player || !mover) return;
  std::vector<engine::Collider*> colliders;
  // Inactive children are included, but colliders added to the player afterwards are not covered
  // until the variable reports again.
  player->GetComponentsInChildren<engine::Collider>(colliders, true);
  for (engine::Collider* collider : colliders) {
    mover->IgnoreCollision(*collider);
    mover->CapsuleIgnoreCollision(*collider);
  }
}

}  // namespace game
