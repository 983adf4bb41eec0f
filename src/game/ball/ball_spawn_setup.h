// OnBallSpawnSetup: gives a freshly spawned ball its health. Wired to a spawner's event; it
// refers to the name asset of the health attribute (owned by the asset store) and finds the
// ball's Attributes when called. A ball without that attribute is left as it is.
#pragma once

#include "core/variables/variable.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

class OnBallSpawnSetup final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<OnBallSpawnSetup>& type);

  /// With `_overrideHealthAttribute`: the attribute's maximum, then its value, become `_health`.
  void OnBallSpawned(engine::Ref<engine::SceneObject> ball);

  bool _overrideHealthAttribute = false;
  engine::Ref<core::VariableString> _healthAttributeName;
  int _health = 0;
};

}  // namespace game
