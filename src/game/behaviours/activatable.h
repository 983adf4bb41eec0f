// IActivatable and ActivatablesSwitcher: things a designer switches on and off as a group.
//
// The switcher refers to its traps (components that implement IActivatable) and owns nothing;
// references whose component is gone are skipped.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

class IActivatable {
 public:
  virtual ~IActivatable() = default;
  /// The last value given to Activate.
  virtual bool GetIsActivated() const = 0;
  virtual void Activate(bool activate) = 0;
};

class ActivatablesSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ActivatablesSwitcher>& type);

  /// Each trap, in order, gets the opposite of its own IsActivated.
  void SwitchTraps();
  /// Each trap, in order, gets `active`.
  void SetTraps(bool active);

  std::vector<engine::Ref<IActivatable>> _activatables;
};

}  // namespace game
