/*
 * Picks random positions in a list and acts on them at once, by showing and hiding scene objects
 * or by raising events. StartSelection is the way in, and OnStart calls it when configured to.
 * Either branch first fits `_selectCount` to its list, then makes a fresh set of marks that
 * DrawFresh uses to avoid drawing a position twice. The order matters: the fitted count is what
 * lets DrawFresh finish.
 */
#include "core/values/random_selector.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

void RandomSelector::Describe(engine::TypeBuilder<RandomSelector>& type) {
  type.Field("_selectOnStart", &RandomSelector::_selectOnStart)
      .Note("Makes a selection when the object starts.")
      .Field("_selectorTypes", &RandomSelector::_selectorTypes)
      .Note("Whether a selection shows some of the objects or raises some of the events.")
      .Field("_selectCount", &RandomSelector::_selectCount)
      .Note("How many are drawn each selection; set back to fit between 0 and the number of candidates.")
      .Field("_deactivateAllNonSelectedSceneObjects", &RandomSelector::_deactivateAllNonSelectedSceneObjects)
      .Note("Read by nothing: the objects not drawn are always hidden.")
      .Field("_canInvokeSameTwice", &RandomSelector::_canInvokeSameTwice)
      .Note("One selection may draw the same event more than once.")
      .Field("_selectionSceneObjects", &RandomSelector::_selectionSceneObjects)
      .Note("The objects drawn from: those drawn are shown, every other one is hidden.")
      .Field("_selectionEvents", &RandomSelector::_selectionEvents)
      .Note("The events drawn from and raised.")
      .Operation("StartSelection", &RandomSelector::StartSelection)
      .Note("Draws and shows the objects, or draws and raises the events.");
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

// Rolls again until it hits an unmarked position, so `drawn` must hold at least one false entry or
// the loop never ends. With marks {true, false, true} and rolls 0, 2, 1 it returns 1 on the third
// roll.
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
  // An empty entry still uses up a draw, so drawing 2 of 3 entries, one of them empty, may show a
  // single object.
  for (int32_t i = 0; i < _selectCount; ++i)
    if (engine::SceneObject* object = _selectionSceneObjects[static_cast<size_t>(DrawFresh(drawn))].Get())
      object->SetActive(true);
  for (size_t i = 0; i < _selectionSceneObjects.size(); ++i)
    if (engine::SceneObject* object = _selectionSceneObjects[i].Get(); object && !drawn[i])
      object->SetActive(false);
}

void RandomSelector::SelectEvents() {
  // The limit holds with repeats allowed too: a count of 5 over 3 events raises 3, and the stored
  // 3 stays even if the list grows later.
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
