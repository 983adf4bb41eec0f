/*
 * Shows one item definition and keeps its selection in step with the other views. SetData starts a
 * routine that clears the ready flag, settles the selection, fills the visual, and a frame later
 * fills the data rows and marks the view ready. Selecting saves the item's instance number and
 * broadcasts the view's button; the other listening views compare that button with their own and
 * unselect. Destruction of the whole view waits for the ready flag, so it does not cut into a
 * running data routine.
 */
#include "ui/shop/item_view.h"

#include <fmt/format.h>

#include "core/events/event_controller.h"
#include "core/routines/routine_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"

namespace ui {

namespace {

// Select writes and CheckSelection reads through this one key, so the two cannot drift apart. The
// enum is turned into text on the first call and kept from then on.
const std::string& SelectedItemIDName() {
  static const std::string name = engine::EnumToString(core::DefaultSaveNames::SelectedItemID);
  return name;
}

}  // namespace

void ItemView::Describe(engine::TypeBuilder<ItemView>& type) {
  using T = ItemView;
  type.Base<engine::Component>()
      .Field("_itemVisual", &T::_itemVisual)
      .Note("The view's visual parts: name, number, image, model and data texts.")
      .Field("_itemDataView", &T::_itemDataView)
      .Note(
          "The rows showing the item's extra data, one per data row of the item, in order; rows beyond the "
          "item's are left alone.")
      .Field("_canSelectButton", &T::_canSelectButton)
      .Note("Whether the view can be selected; off makes Select, Unselect and CheckSelection do nothing.")
      .Field("_selectButton", &T::_selectButton)
      .Note("The button that selects the view; its identity tells the other views to unselect.")
      .Field("_selectSceneObjects", &T::_selectSceneObjects)
      .Note("The objects shown while the view is selected.")
      .Field("_onItemLoaded", &T::_onItemLoaded)
      .Note("Raised when the view is ready after its data is set.")
      .Field("_onButtonSelected", &T::_onButtonSelected)
      .Note("Raised with the view when it is selected.")
      .Field("_onButtonUnselected", &T::_onButtonUnselected)
      .Note("Raised with the view when it is unselected.")
      .Field("IsInitialized", &T::IsInitialized, engine::Runtime)
      .Note("Whether the view is ready; false while its data is being set.")
      .Field("ItemInfo", &T::ItemInfo, engine::Runtime)
      .Note("The item definition shown; none before data is set.")
      .Field("IsSelected", &T::IsSelected, engine::Runtime)
      .Note("Whether the view is selected.")
      .Operation("Select", &T::Select)
      .Note(
          "Selects the view: saves its item as selected for this run, shows the selection, sends "
          "\"OnShopButtonSelect\" so the others unselect, and raises `_onButtonSelected`.")
      .Operation("Unselect", &T::Unselect)
      .Note("Hides the selection and raises `_onButtonUnselected`.")
      .Operation("CheckSelection", &T::CheckSelection)
      .Note("Selects the view when its item is the saved selection, else unselects it.")
      .Operation("Destroy", &T::Destroy)
      .Note(
          "With true, releases the model the visual made at once; with false, releases the view's object and "
          "that model once the view is ready. Nothing when no item was set.");
}

// `_canSelectButton` is read once here, so it must be set before the view awakes for the button
// and the message to reach it.
void ItemView::OnAwake() {
  if (_canSelectButton) SubscribeSelection(true);
}

// Does not look at `_canSelectButton`: listeners added at awake have to go even if the flag was
// turned off since.
void ItemView::OnOnDestroy() {
  SubscribeSelection(false);
}

// Removal builds a new Bind from the same object and method instead of keeping the first one, so
// the adding and removing calls must name the same method.
void ItemView::SubscribeSelection(bool add) {
  auto listener = engine::Bind(this, &ItemView::OnShopButtonSelect);
  if (add)
    core::EventController::AddListener(core::DefaultEventMessage::OnShopButtonSelect, listener);
  else
    core::EventController::RemoveListener(core::DefaultEventMessage::OnShopButtonSelect, listener);
  // The button is optional; without one the view can still be selected from code or by
  // CheckSelection.
  if (auto* button = _selectButton.Get()) {
    if (add)
      button->OnClick.AddListener(engine::Bind(this, &ItemView::Select));
    else
      button->OnClick.RemoveListener(engine::Bind(this, &ItemView::Select));
  }
}

void ItemView::SetData(engine::Ref<items::ItemInfo> itemInfo, std::function<void()> callback) {
  core::RoutineController* routines = core::RoutineController::Instance();
  if (!routines) return;
  engine::Delegate<> done;
  // An empty callback leaves `done` unset, because calling an empty std::function throws.
  if (callback) done = engine::Unowned(std::move(callback));
  routines->RoutineStart(SetDataRoutine(std::move(itemInfo), true),
                         fmt::format("{}_SetDataRoutine", GetInstanceID()), std::move(done));
}

// ItemInfo is set before CheckSelection, which compares it with the saved number. The parameter is
// held by value so the definition reference survives the wait for the next frame. A null item
// still goes to the visual, skips the rows and ends ready.
engine::Routine ItemView::SetDataRoutine(engine::Ref<items::ItemInfo> itemInfo, bool initialize) {
  IsInitialized = false;
  ItemInfo = itemInfo;
  CheckSelection();
  _itemVisual.SetData(itemInfo);
  co_yield engine::Wait::NextFrame();
  if (itemInfo) {
    // Stops at the shorter of the two lists: with 3 data rows and 2 row views, the first 2 are
    // shown and the third is dropped.
    const std::vector<items::ItemOtherData>& rows = itemInfo->ItemData();
    for (size_t i = 0; i < rows.size() && i < _itemDataView.size(); ++i)
      _itemDataView[i].SetData(itemInfo, rows[i]);
  }
  // With `initialize` false the view stays not ready, so an override can run further steps and
  // call FinishInitialize itself.
  if (initialize) FinishInitialize();
}

// The flag goes up before the event, so a listener that asks finds the view ready.
void ItemView::FinishInitialize() {
  IsInitialized = true;
  _onItemLoaded.Invoke();
}

void ItemView::ShowSelectObjects(bool shown) {
  for (const auto& object : _selectSceneObjects)
    if (object) object->SetActive(shown);
}

// The number is saved before the broadcast, so whoever handles the message already reads the new
// selection. This view hears its own message too, but its button matches and it stays selected.
void ItemView::Select() {
  if (!_canSelectButton || !ItemInfo) return;
  IsSelected = true;
  engine::Storage::Saves().Set<int32_t>(SelectedItemIDName(), ItemInfo->GetInstanceID());
  ShowSelectObjects(true);
  core::EventController::Invoke(core::DefaultEventMessage::OnShopButtonSelect, _selectButton);
  _onButtonSelected.Invoke(engine::Ref<ItemView>(this));
}

// Leaves the saved number alone: in an exchange the newly selected view has just written its own
// there. The event is raised even if the view was not selected before.
void ItemView::Unselect() {
  if (!_canSelectButton) return;
  IsSelected = false;
  ShowSelectObjects(false);
  _onButtonUnselected.Invoke(engine::Ref<ItemView>(this));
}

// A match runs the full Select, so setting data on the saved item broadcasts and raises the event
// again. For example, with 42 saved, a view whose item has instance number 42 selects itself and
// one with 43 unselects.
void ItemView::CheckSelection() {
  if (!_canSelectButton) return;
  int32_t selected = engine::Storage::Saves().Get<int32_t>(SelectedItemIDName(), 0);
  if (ItemInfo && selected == ItemInfo->GetInstanceID())
    Select();
  else
    Unselect();
}

// Views are told apart only by their button, so two views must not share one.
void ItemView::OnShopButtonSelect(engine::Ref<engine::Button> selectButton) {
  if (selectButton != _selectButton) Unselect();
}

void ItemView::Destroy(bool onlySpawnedContent) {
  if (!ItemInfo) return;
  if (onlySpawnedContent) {
    // At once: waiting for the view to be ready would release the model of the data set next.
    _itemVisual.DestroySpawnedContent();
    return;
  }
  if (IsInitialized) {
    DestroyNow();
    return;
  }
  if (core::RoutineController* routines = core::RoutineController::Instance())
    routines->RoutineStart(DestroyWhenReady());
}

// Looks at the flag once a frame; if new data is set meanwhile, the flag drops and the wait goes
// on until that data is in.
engine::Routine ItemView::DestroyWhenReady() {
  while (!IsInitialized) co_yield engine::Wait::NextFrame();
  DestroyNow();
}

void ItemView::DestroyNow() {
  // Only what this view made: the definition's loads and other instances stay.
  _itemVisual.DestroySpawnedContent();
  core::HelpersAndExtensions::Release(&GetSceneObject(), false);
}

}  // namespace ui
