#include "game/ball/ball_spawn_setup.h"

#include "core/attributes/attribute.h"
#include "core/attributes/attributes.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace game {

void OnBallSpawnSetup::Describe(engine::TypeBuilder<OnBallSpawnSetup>& type) {
  using T = OnBallSpawnSetup;
  type.Base<engine::Component>()
      .Field("_overrideHealthAttribute", &T::_overrideHealthAttribute)
      .Field("_healthAttributeName", &T::_healthAttributeName)
      .Field("_health", &T::_health)
      .Operation("OnBallSpawned", &T::OnBallSpawned);
}

void OnBallSpawnSetup::OnBallSpawned(engine::Ref<engine::SceneObject> ball) {
  if (!_overrideHealthAttribute || !ball) return;
  auto* attributes = ball->GetComponentInChildren<core::Attributes>(true);
  if (!attributes) return;
  core::Attribute* health = attributes->GetAttribute(_healthAttributeName);
  if (!health) return;
  health->SetMaxValue(static_cast<float>(_health));
  health->SetValue(static_cast<float>(_health));
}

}  // namespace game
