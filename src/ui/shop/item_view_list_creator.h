// ItemViewListCreatorBase: a list of item views over a collection of definitions (an array, an
// item list, or the game's level list), ordered by saved shop state, then by the currency of the
// first price, then with a fixed set of items first; it keeps at most one item picked.
// ItemViewListCreatorByTemplates builds one view object per item from a template object, named
// after its item.
//
// A list is built once: later requests, also one made while the build runs, are not built again
// (their callbacks still run when the list is complete). The creator owns the view objects it
// makes and releases them with DestroyItemViews (also when it is destroyed); the definitions
// belong to the asset store.
#pragma once

#include <functional>
#include <vector>

#include "core/events/names.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "items/definitions/item_info.h"
#include "ui/shop/item_view.h"

namespace ui {

class ItemViewListCreatorBase : public engine::Component {
 public:
  enum class CollectionTypes { Array = 0, InfoList = 1, LevelsList = 2 };
  static void Describe(engine::TypeBuilder<ItemViewListCreatorBase>& type);
  ItemViewListCreatorBase();

  /// The ordered items, worked out afresh from the saved states.
  std::vector<engine::Ref<items::ItemInfo>> GetItems() const;
  virtual std::vector<engine::Ref<ItemView>> GetItemViews() const { return _itemViews; }
  bool GetIsListCreated() const { return IsListCreated; }

  void CreateItemViews(engine::Ref<items::ItemInfoList> itemInfoList);
  void CreateItemViews(std::vector<engine::Ref<items::ItemInfo>> itemInfos);
  /// Builds the list; `callback` (may be empty) runs once it is complete. Nothing here: the
  /// builders build.
  virtual void CreateItemViews(std::function<void()> callback);
  void DestroyItemViews();
  void OnShopItemPicked(engine::Ref<items::ShopItemInfo> shopItemInfo);

  engine::Event<> OnListCreated;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  void OnOnDestroy() override;
  /// Marks the list built, runs the waiting callbacks in order and tells the listeners.
  void FinishList();

  bool _createOnStart = true;
  CollectionTypes _collectionType = CollectionTypes::Array;
  std::vector<engine::Ref<items::ItemInfo>> _itemInfos;
  engine::Ref<items::ItemInfoList> _itemInfoList;
  bool _onlyOneItemCanBePicked = true;
  bool _sortByShopItemState = false;
  std::vector<core::ShopItemStates> _shopItemStatesPriority;
  bool _sortByCurrencyType = false;
  std::vector<core::CurrencyTypes> _currencyTypesPriority;
  std::vector<engine::Ref<items::ItemInfo>> _alwaysFirstItems;
  bool IsListCreated = false;
  bool _isCreating = false;
  std::vector<engine::Ref<ItemView>> _itemViews;
  std::vector<std::function<void()>> _callbacks;

 private:
  void CreateFromData() { CreateItemViews(std::function<void()>()); }
  engine::Routine DestroyViews();
  std::vector<engine::Ref<items::ItemInfo>> Source() const;
};

class ItemViewListCreatorByTemplates final : public ItemViewListCreatorBase {
 public:
  static void Describe(engine::TypeBuilder<ItemViewListCreatorByTemplates>& type);
  using ItemViewListCreatorBase::CreateItemViews;
  void CreateItemViews(std::function<void()> callback) override;

 private:
  engine::Routine WaitForViews(std::shared_ptr<std::vector<bool>> done);

  engine::Ref<engine::SceneObject> _itemTemplate;
  engine::Ref<engine::Transform> _parent;
};

}  // namespace ui
