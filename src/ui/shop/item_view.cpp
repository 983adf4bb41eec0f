#include "ui/shop/item_view.h"

#include <fmt/format.h>

#include "core/events/event_controller.h"
#include "core/routines/routine_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"

namespace ui {

namespace {

const std::string& SelectedItemIDName() {
  static const std::string name = engine::EnumToString(core::DefaultSaveNames::SelectedItemID);
  return name;
}

}  // namespace

void ItemView::Describe(engine::TypeBuilder<ItemView>& type) {
  using T = ItemView;
  type.Base<engine::Component>()
      .Field("_itemVisual", &T::_itemVisual)
      .Field("_itemDataView", &T::_itemDataView)
      .Field("_canSelectButton", &T::_canSelectButton)
      .Field("_selectButton", &T::_selectButton)
      .Field("_selectSceneObjects", &T::_selectSceneObjects)
      .Field("_onItemLoaded", &T::_onItemLoaded)
      .Field("_onButtonSelected", &T::_onButtonSelected)
      .Field("_onButtonUnselected", &T::_onButtonUnselected)
      .Field("IsInitialized", &T::IsInitialized, engine::Runtime)
      .Field("ItemInfo", &T::ItemInfo, engine::Runtime)
      .Field("IsSelected", &T::IsSelected, engine::Runtime)
      .Operation("Select", &T::Select)
      .Operation("Unselect", &T::Unselect)
      .Operation("CheckSelection", &T::CheckSelection)
      .Operation("Destroy", &T::Destroy);
}

void ItemView::OnAwake() {
  if (_canSelectButton) SubscribeSelection(true);
}

void ItemView::OnOnDestroy() {
  SubscribeSelection(false);
}

void ItemView::SubscribeSelection(bool add) {
  auto listener = engine::Bind(this, &ItemView::OnShopButtonSelect);
  if (add)
    core::EventController::AddListener(core::DefaultEventMessage::OnShopButtonSelect, listener);
  else
    core::EventController::RemoveListener(core::DefaultEventMessage::OnShopButtonSelect, listener);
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
  if (callback) done = engine::Unowned(std::move(callback));
  routines->RoutineStart(SetDataRoutine(std::move(itemInfo), true),
                         fmt::format("{}_SetDataRoutine", GetInstanceID()), std::move(done));
}

engine::Routine ItemView::SetDataRoutine(engine::Ref<items::ItemInfo> itemInfo, bool initialize) {
  IsInitialized = false;
  ItemInfo = itemInfo;
  CheckSelection();
  _itemVisual.SetData(itemInfo);
  co_yield engine::Wait::NextFrame();
  if (itemInfo) {
    const std::vector<items::ItemOtherData>& rows = itemInfo->ItemData();
    for (size_t i = 0; i < rows.size() && i < _itemDataView.size(); ++i)
      _itemDataView[i].SetData(itemInfo, rows[i]);
  }
  if (initialize) FinishInitialize();
}

void ItemView::FinishInitialize() {
  IsInitialized = true;
  _onItemLoaded.Invoke();
}

void ItemView::ShowSelectObjects(bool shown) {
  for (const auto& object : _selectSceneObjects)
    if (object) object->SetActive(shown);
}

void ItemView::Select() {
  if (!_canSelectButton || !ItemInfo) return;
  IsSelected = true;
  engine::Storage::Saves().Set<int32_t>(SelectedItemIDName(), ItemInfo->GetInstanceID());
  ShowSelectObjects(true);
  core::EventController::Invoke(core::DefaultEventMessage::OnShopButtonSelect, _selectButton);
  _onButtonSelected.Invoke(engine::Ref<ItemView>(this));
}

void ItemView::Unselect() {
  if (!_canSelectButton) return;
  IsSelected = false;
  ShowSelectObjects(false);
  _onButtonUnselected.Invoke(engine::Ref<ItemView>(this));
}

void ItemView::CheckSelection() {
  if (!_canSelectButton) return;
  int32_t selected = engine::Storage::Saves().Get<int32_t>(SelectedItemIDName(), 0);
  if (ItemInfo && selected == ItemInfo->GetInstanceID())
    Select();
  else
    Unselect();
}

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
