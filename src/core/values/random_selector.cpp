#include "core/values/random_selector.h"

#include <algorithm>

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

void RandomSelector::Describe(engine::TypeBuilder<RandomSelector>& type) {
  type.Field("_selectOnStart", &RandomSelector::_selectOnStart)
      .Field("_selectorTypes", &RandomSelector::_selectorTypes)
      .Field("_selectCount", &RandomSelector::_selectCount)
      .Field("_deactivateAllNonSelectedSceneObjects", &RandomSelector::_deactivateAllNonSelectedSceneObjects)
      .Field("_canInvokeSameTwice", &RandomSelector::_canInvokeSameTwice)
      .Field("_selectionSceneObjects", &RandomSelector::_selectionSceneObjects)
      .Field("_selectionEvents", &RandomSelector::_selectionEvents)
      .Operation("StartSelection", &RandomSelector::StartSelection);
}

void RandomSelector::OnStart() {
  if (_selectOnStart) StartSelection();
}

void RandomSelector::StartSelection() {
  if (_selectorTypes == SelectorTypes::Event)
    SelectEvents();
  else
    SelectSceneObjects();
}

int32_t RandomSelector::DrawFresh(std::vector<bool>& drawn) {
  engine::Random& random = GetWorld().GetRandom();
  int32_t index = 0;
  do {
    index = random.Range(0, static_cast<int32_t>(drawn.size()));
  } while (drawn[static_cast<size_t>(index)]);
  drawn[static_cast<size_t>(index)] = true;
  return index;
}

void RandomSelector::SelectSceneObjects() {
  _selectCount = std::clamp(_selectCount, 0, static_cast<int32_t>(_selectionSceneObjects.size()));
  std::vector<bool> drawn(_selectionSceneObjects.size(), false);
  for (int32_t i = 0; i < _selectCount; ++i)
    if (engine::SceneObject* object = _selectionSceneObjects[static_cast<size_t>(DrawFresh(drawn))].Get())
      object->SetActive(true);
  for (size_t i = 0; i < _selectionSceneObjects.size(); ++i)
    if (engine::SceneObject* object = _selectionSceneObjects[i].Get(); object && !drawn[i])
      object->SetActive(false);
}

void RandomSelector::SelectEvents() {
  _selectCount = std::clamp(_selectCount, 0, static_cast<int32_t>(_selectionEvents.size()));
  std::vector<bool> drawn(_selectionEvents.size(), false);
  engine::Random& random = GetWorld().GetRandom();
  for (int32_t i = 0; i < _selectCount; ++i) {
    int32_t index = _canInvokeSameTwice ? random.Range(0, static_cast<int32_t>(_selectionEvents.size()))
                                        : DrawFresh(drawn);
    _selectionEvents[static_cast<size_t>(index)].Invoke();
  }
}

}  // namespace core
