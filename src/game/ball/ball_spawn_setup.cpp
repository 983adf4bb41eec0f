/*
 * Writes a configured health into the ball it is handed, once per call and with no state kept
 * between calls. A missing link, be it the switch, the ball, its Attributes or the named
 * attribute, ends the call with nothing changed.
 */
#include "game/ball/ball_spawn_setup.h"

#include "core/attributes/attribute.h"
#include "core/attributes/attributes.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

void OnBallSpawnSetup::Describe(engine::TypeBuilder<OnBallSpawnSetup>& type) {
  using T = OnBallSpawnSetup;
  type.Base<engine::Component>()
      .Field("_overrideHealthAttribute", &T::_overrideHealthAttribute)
      .Note("Whether a spawned ball's health attribute is set to `_health`; off leaves the ball as it is.")
      .Field("_healthAttributeName", &T::_healthAttributeName)
      .Note("The name of the health attribute in the ball's Attributes; a ball without it is left as it is.")
      .Field("_health", &T::_health)
      .Note("The health a spawned ball starts with, set as both the attribute's maximum and its value.")
      .Operation("OnBallSpawned", &T::OnBallSpawned)
      .Note(
          "Sets the spawned ball's health attribute (maximum, then value) to `_health` when overriding is "
          "on.");
}

void OnBallSpawnSetup::OnBallSpawned(engine::Ref<engine::SceneObject> ball) {
  if (!_overrideHealthAttribute || !ball) return;
  auto* attributes = ball->GetComponentInChildren<core::Attributes>(true);
  if (!attributes) return;
  core::Attribute* health = attributes->GetAttribute(_healthAttributeName);
  if (!health) return;
  // The maximum goes first, so that the value is set under the new limit: with an old maximum of 3
  // and `_health` 5, the other order would ask for 5 while the limit is still 3.
  health->SetMaxValue(static_cast<float>(_health));
  health->SetValue(static_cast<float>(_health));
}

}  // namespace game
