#include "game/behaviours/activatable.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace game {

void ActivatablesSwitcher::Describe(engine::TypeBuilder<ActivatablesSwitcher>& type) {
  using T = ActivatablesSwitcher;
  type.Base<engine::Component>()
      .Field("_activatables", &T::_activatables)
      .Operation("SwitchTraps", &T::SwitchTraps)
      .Operation("SetTraps", &T::SetTraps);
}

void ActivatablesSwitcher::SwitchTraps() {
  for (engine::Ref<IActivatable>& trap : _activatables)
    if (IActivatable* activatable = trap.Get()) activatable->Activate(!activatable->GetIsActivated());
}

void ActivatablesSwitcher::SetTraps(bool active) {
  for (engine::Ref<IActivatable>& trap : _activatables)
    if (IActivatable* activatable = trap.Get()) activatable->Activate(active);
}

}  // namespace game
