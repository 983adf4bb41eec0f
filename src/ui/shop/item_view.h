// ItemView: the view of one item definition: its visual parts, its extra data rows, and a
// selection that is kept to one view at a time through the bus message "OnShopButtonSelect"
// and the saved "SelectedItemID" (the selected definition's instance number, good for this run).
//
// Setting data runs a routine on the RoutineController under "<instance>_SetDataRoutine", so a
// new call for the same view replaces a running one; the view reads not initialized until the
// routine's last step. The view refers to the definition (owned by the asset store) and owns only
// what its visual made: Destroy releases the view's object and that model, never the
// definition's other instances (the ball the level is playing with may be one of them).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"
#include "items/definitions/item_info.h"
#include "ui/shop/item_visual.h"

namespace ui {

class ItemView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ItemView>& type);

  /// Shows `itemInfo`; `callback` (may be empty) runs when the view is ready.
  void SetData(engine::Ref<items::ItemInfo> itemInfo, std::function<void()> callback);
  virtual void Select();
  virtual void Unselect();
  void CheckSelection();
  void OnShopButtonSelect(engine::Ref<engine::Button> selectButton);
  /// Once the view is ready: with `onlySpawnedContent` the model only, otherwise the view's object
  /// and its model. Nothing when no item was set.
  virtual void Destroy(bool onlySpawnedContent);

  bool GetIsInitialized() const { return IsInitialized; }
  engine::Ref<items::ItemInfo> GetItemInfo() const { return ItemInfo; }
  bool GetIsSelected() const { return IsSelected; }
  engine::Event<engine::Ref<ItemView>>& GetOnButtonSelected() { return _onButtonSelected; }
  engine::Event<engine::Ref<ItemView>>& GetOnButtonUnselected() { return _onButtonUnselected; }
  ItemVisual& GetItemVisual() { return _itemVisual; }

 protected:
  void OnAwake() override;
  void OnOnDestroy() override;
  virtual engine::Routine SetDataRoutine(engine::Ref<items::ItemInfo> itemInfo, bool initialize);
  /// Marks the view ready and tells the listeners.
  void FinishInitialize();

  ItemVisual _itemVisual;
  std::vector<ItemDataView> _itemDataView;
  bool _canSelectButton = false;
  engine::Ref<engine::Button> _selectButton;
  std::vector<engine::Ref<engine::SceneObject>> _selectSceneObjects;
  engine::Event<> _onItemLoaded;
  engine::Event<engine::Ref<ItemView>> _onButtonSelected;
  engine::Event<engine::Ref<ItemView>> _onButtonUnselected;
  bool IsInitialized = true;
  engine::Ref<items::ItemInfo> ItemInfo;
  bool IsSelected = false;

 private:
  engine::Routine DestroyWhenReady();
  void DestroyNow();
  void ShowSelectObjects(bool shown);
  void SubscribeSelection(bool add);
};

}  // namespace ui
