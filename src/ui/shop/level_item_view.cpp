/*
 * Shows a level's saved progress as a set of state rows and lets a button choose that level.
 * Setting data first runs the base view's routine, then makes sure the level has a saved state,
 * and only then updates the rows from it. Selecting raises an event and, if configured, saves the
 * level as current and reloads the scene.
 */
#include "ui/shop/level_item_view.h"

#include "engine/scene/scene_object.h"
#include "game/levels/level_item_helper.h"
#include "ui/popups/level_flow.h"

namespace ui {

void LevelItemStateObject::Describe(engine::TypeBuilder<LevelItemStateObject>& type) {
  type.Field("ItemState", &LevelItemStateObject::ItemState)
      .Note("The level state this row stands for.")
      .Field("StateSceneObject", &LevelItemStateObject::StateSceneObject)
      .Note("The object shown while the level is in this row's state and hidden otherwise.")
      .Field("OnStateActivated", &LevelItemStateObject::OnStateActivated)
      .Note("Raised at each update while the level is in this row's state.")
      .Field("OnStateDeactivated", &LevelItemStateObject::OnStateDeactivated)
      .Note("Raised at each update while the level is in another state.");
}

void LevelItemView::Describe(engine::TypeBuilder<LevelItemView>& type) {
  using T = LevelItemView;
  type.Base<ItemView>()
      .Field("_levelItemStateObjects", &T::_levelItemStateObjects)
      .Note("The rows, one per level state (closed, opened, completed by default).")
      .Field("_levelButton", &T::_levelButton)
      .Note("The button that selects the level.")
      .Field("_startLevelOnSelect", &T::_startLevelOnSelect)
      .Note(
          "Whether selecting the level makes it the current one and reloads the scene (after an interstitial "
          "ad) to play it; the level's state is not checked.")
      .Field("OnLevelSelected", &T::OnLevelSelected)
      .Note("Raised with the view when its level button is pressed.")
      .Property("LevelItemState", &T::GetLevelItemState)
      .Note("The saved state of the level shown; closed for any other item.")
      .Operation("UpdateState", &T::UpdateState)
      .Note("Shows the row of the level's saved state and raises each row's event.")
      .Operation("OnLevelSelect", &T::OnLevelSelect)
      .Note("Raises `OnLevelSelected` and, with `_startLevelOnSelect`, starts the level.");
}

LevelItemView::LevelItemView() {
  using S = core::LevelItemStates;
  _levelItemStateObjects = {LevelItemStateObject(S::Closed), LevelItemStateObject(S::Opened),
                            LevelItemStateObject(S::Completed)};
}

// Null when no item is set or the item is not a level; the other methods rely on this test instead
// of assuming a level.
game::LevelItemInfo* LevelItemView::GetLevelItemInfo() const {
  return dynamic_cast<game::LevelItemInfo*>(ItemInfo.Get());
}

core::LevelItemStates LevelItemView::GetLevelItemState() const {
  game::LevelItemInfo* level = GetLevelItemInfo();
  return level ? game::LevelItemHelper::GetLevelItemState(*level) : core::LevelItemStates::Closed;
}

void LevelItemView::OnOnEnable() {
  if (_levelButton) _levelButton->OnClick.AddListener(engine::Bind(this, &LevelItemView::OnLevelSelect));
}

void LevelItemView::OnOnDisable() {
  if (_levelButton) _levelButton->OnClick.RemoveListener(engine::Bind(this, &LevelItemView::OnLevelSelect));
}

// The base routine is given false so that completion is signalled here, after the rows are up to
// date. The default state is saved only when none exists, so showing a level again does not
// overwrite the player's progress.
engine::Routine LevelItemView::SetDataRoutine(engine::Ref<items::ItemInfo> itemInfo, bool initialize) {
  co_yield engine::Wait::For(ItemView::SetDataRoutine(itemInfo, false));
  if (game::LevelItemInfo* level = GetLevelItemInfo();
      level && !game::LevelItemHelper::IsLevelItemStateExist(*level))
    game::LevelItemHelper::SaveLevelItemState(*level, level->GetDefaultLevelItemState());
  UpdateState();
  if (initialize) FinishInitialize();
}

// Raises the events on every call, not just when the state changes, so listeners must cope with
// repeats. For an opened level, the Opened row is shown and raises OnStateActivated, while the
// Closed and Completed rows are hidden and raise OnStateDeactivated. An item that is not a level
// leaves the rows as they were.
void LevelItemView::UpdateState() {
  if (!GetLevelItemInfo()) return;
  core::LevelItemStates state = GetLevelItemState();
  for (LevelItemStateObject& row : _levelItemStateObjects) {
    bool match = row.ItemState == state;
    if (row.StateSceneObject) row.StateSceneObject->SetActive(match);
    if (match)
      row.OnStateActivated.Invoke();
    else
      row.OnStateDeactivated.Invoke();
  }
}

// Listeners are told first, before a scene reload can begin, and also when the view does not start
// levels itself.
void LevelItemView::OnLevelSelect() {
  OnLevelSelected.Invoke(engine::Ref<LevelItemView>(this));
  game::LevelItemInfo* level = GetLevelItemInfo();
  if (!_startLevelOnSelect || !level) return;
  // The identifier has to be saved before the reload is requested, since the request does not
  // carry the chosen level.
  game::LevelItemHelper::SaveCurrentLevelID(level->GetID());
  level_flow::ReloadScene(true);
}

}  // namespace ui
