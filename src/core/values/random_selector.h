// RandomSelector: activates a random few of its scene objects, or raises a random few of its
// events. Draws use the world's shared generator.
//
// `_selectCount` is clamped to the number of candidates and stored back. In SceneObject mode the
// drawn objects are activated and every other one deactivated (whatever
// `_deactivateAllNonSelectedSceneObjects` says); destroyed entries are skipped. In Event mode the
// same event is drawn twice only with `_canInvokeSameTwice`.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class RandomSelector final : public engine::Component {
 public:
  enum class SelectorTypes { SceneObject = 0, Event = 1 };

  static void Describe(engine::TypeBuilder<RandomSelector>& type);

  /// Runs one selection.
  void StartSelection();

  int32_t GetSelectCount() const { return _selectCount; }

 private:
  void OnStart() override;
  void SelectSceneObjects();
  void SelectEvents();
  /// An index in [0, count) not yet marked in `drawn`, then marked.
  int32_t DrawFresh(std::vector<bool>& drawn);

  bool _selectOnStart = false;
  SelectorTypes _selectorTypes = SelectorTypes::SceneObject;
  int32_t _selectCount = 1;
  bool _deactivateAllNonSelectedSceneObjects = true;
  bool _canInvokeSameTwice = false;
  std::vector<engine::Ref<engine::SceneObject>> _selectionSceneObjects;
  std::vector<engine::Event<>> _selectionEvents;
};

}  // namespace core
