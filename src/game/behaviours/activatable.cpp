/*
 * Passes one on or off command to a list of traps, either the same state for all or a flip of each
 * one's own.
 */
#include "game/behaviours/activatable.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

void ActivatablesSwitcher::Describe(engine::TypeBuilder<ActivatablesSwitcher>& type) {
  using T = ActivatablesSwitcher;
  type.Base<engine::Component>()
      .Field("_activatables", &T::_activatables)
      .Note("The traps switched, in order; references whose component is gone are skipped.")
      .Operation("SwitchTraps", &T::SwitchTraps)
      .Note("Gives each trap the opposite of its own activated state.")
      .Operation("SetTraps", &T::SetTraps)
      .Note("Activates every trap (true) or deactivates every trap (false).");
}

void ActivatablesSwitcher::SwitchTraps() {
  // A mixed group stays mixed: on, off, on becomes off, on, off. A trap listed twice is flipped
  // twice and ends as it began.
  for (engine::Ref<IActivatable>& trap : _activatables)
    if (IActivatable* activatable = trap.Get()) activatable->Activate(!activatable->GetIsActivated());
}

void ActivatablesSwitcher::SetTraps(bool active) {
  for (engine::Ref<IActivatable>& trap : _activatables)
    if (IActivatable* activatable = trap.Get()) activatable->Activate(active);
}

}  // namespace game
