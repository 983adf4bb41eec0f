/*
 * Collects the items to list, orders them, and builds their views once. GetItems takes the source
 * and applies the state order, the currency order and the fixed first items, each on the result of
 * the one before. A derived creator makes the views, waits until they are ready and calls
 * FinishList, which runs the queued callbacks and then raises OnListCreated. `_isCreating` and
 * IsListCreated guard against a second build. While enabled, the creator also answers shop picks
 * and can hold the list to one picked item.
 */
#include "ui/shop/item_view_list_creator.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/level_item_info.h"
#include "items/definitions/shop_item_helper.h"
#include "ui/shop/shop_item_view.h"

namespace ui {

using ItemRefs = std::vector<engine::Ref<items::ItemInfo>>;

namespace {

// A null item, or one that is not a shop item, counts as not purchased and is sorted with those.
core::ShopItemStates StateOf(const engine::Ref<items::ItemInfo>& item) {
  auto* shopItem = dynamic_cast<items::ShopItemInfo*>(item.Get());
  return shopItem ? items::ShopItemHelper::GetShopItemState(*shopItem) : core::ShopItemStates::NotPurchased;
}

// Compares references, not contents, by a linear search; the sorting calls it for each item, so
// its cost grows with the square of the list's length.
bool Contains(const ItemRefs& items, const engine::Ref<items::ItemInfo>& item) {
  return std::ranges::find(items, item) != items.end();
}

/// `ordered`, then every item of `source` not in it yet, in source order.
void AppendRest(ItemRefs& ordered, const ItemRefs& source) {
  for (const auto& item : source)
    if (!Contains(ordered, item)) ordered.push_back(item);
}

}  // namespace

void ItemViewListCreatorBase::Describe(engine::TypeBuilder<ItemViewListCreatorBase>& type) {
  using T = ItemViewListCreatorBase;
  type.Base<engine::Component>()
      .Field("_createOnStart", &T::_createOnStart)
      .Note("Whether the list is built when the component starts.")
      .Field("_collectionType", &T::_collectionType)
      .Note("Where the items come from: `_itemInfos`, `_itemInfoList`, or the game's level list.")
      .Field("_itemInfos", &T::_itemInfos)
      .Note("The items listed with the Array collection type.")
      .Field("_itemInfoList", &T::_itemInfoList)
      .Note("The item list whose items are listed with the InfoList collection type.")
      .Field("_onlyOneItemCanBePicked", &T::_onlyOneItemCanBePicked)
      .Note(
          "Whether picking one of the listed items (\"OnShopItemPicked\") turns every other picked item back "
          "to purchased.")
      .Field("_sortByShopItemState", &T::_sortByShopItemState)
      .Note(
          "Whether the items are ordered by their saved shop state, in the order of "
          "`_shopItemStatesPriority`.")
      .Field("_shopItemStatesPriority", &T::_shopItemStatesPriority)
      .Note(
          "The order of shop states when sorting by state (picked, purchased, not purchased by default); "
          "items in no listed state come after.")
      .Field("_sortByCurrencyType", &T::_sortByCurrencyType)
      .Note(
          "Whether items not yet purchased are ordered by the currency of their first price, after the "
          "others, in the order of `_currencyTypesPriority`.")
      .Field("_currencyTypesPriority", &T::_currencyTypesPriority)
      .Note("The order of currencies when sorting by currency (ads, soft, hard by default).")
      .Field("_alwaysFirstItems", &T::_alwaysFirstItems)
      .Note("Items put first, in this order, whatever the sorting.")
      .Field("OnListCreated", &T::OnListCreated)
      .Note("Raised when the list is complete, after the waiting callbacks have run.")
      .Property("IsListCreated", &T::GetIsListCreated)
      .Note("Whether the list has been built; it stays built after DestroyItemViews.")
      .Property("ItemViews", &T::GetItemViews)
      .Note("The views of the list (for a grid, those of the cells in sight).")
      .Operation("CreateItemViews", &T::CreateFromData)
      .Note("Builds the list once; a request while it builds or after it is built builds nothing more.")
      .Operation("DestroyItemViews", &T::DestroyItemViews)
      .Note(
          "Releases the view objects made and their models, then unloads unused assets on the next frame; "
          "the list still counts as built.");
}

ItemViewListCreatorBase::ItemViewListCreatorBase()
    : _shopItemStatesPriority{core::ShopItemStates::Picked, core::ShopItemStates::Purchased,
                              core::ShopItemStates::NotPurchased},
      _currencyTypesPriority{core::CurrencyTypes::Ads, core::CurrencyTypes::Soft, core::CurrencyTypes::Hard} {
}

// Returns a copy, so GetItems can reorder it without touching the configured lists. A missing list
// gives an empty one.
ItemRefs ItemViewListCreatorBase::Source() const {
  switch (_collectionType) {
    case CollectionTypes::Array:
      return _itemInfos;
    case CollectionTypes::InfoList:
      return _itemInfoList ? _itemInfoList->Objects() : ItemRefs{};
    case CollectionTypes::LevelsList:
      if (game::LevelItemInfoList* levels = game::LevelItemInfoList::Get()) return levels->Objects();
      return {};
  }
  return {};
}

// Later steps outrank earlier ones: the fixed first items beat the currency order, which beats the
// state order. With no option set, the source order comes back unchanged.
ItemRefs ItemViewListCreatorBase::GetItems() const {
  ItemRefs items = Source();
  // One pass per state keeps the source order inside each state. With the default priority, A not
  // purchased, B picked, C purchased, D picked gives B, D, C, A. An item the source lists twice
  // comes out once.
  if (_sortByShopItemState) {
    ItemRefs ordered;
    for (core::ShopItemStates state : _shopItemStatesPriority)
      for (const auto& item : items)
        if (!Contains(ordered, item) && StateOf(item) == state) ordered.push_back(item);
    AppendRest(ordered, items);
    items = std::move(ordered);
  }
  // Items past the not-purchased state go first and keep the order they had, including the one
  // made by the state sort. With the default priority, purchased P, then X priced in hard, Y in
  // ads and Z without a price gives P, Y, X, Z.
  if (_sortByCurrencyType) {
    ItemRefs ordered;
    for (const auto& item : items)
      if (StateOf(item) != core::ShopItemStates::NotPurchased) ordered.push_back(item);
    for (core::CurrencyTypes currency : _currencyTypesPriority)
      for (const auto& item : items) {
        auto* shopItem = dynamic_cast<items::ShopItemInfo*>(item.Get());
        if (!shopItem || Contains(ordered, item) || StateOf(item) != core::ShopItemStates::NotPurchased)
          continue;
        // Only the first price counts, so an item with a soft price followed by a hard one is
        // placed with soft. Items without a price, or that are not shop items, match no currency
        // and are appended below.
        if (!shopItem->ItemPrices().empty() && shopItem->ItemPrices().front().CurrencyType() == currency)
          ordered.push_back(item);
      }
    AppendRest(ordered, items);
    items = std::move(ordered);
  }
  // These items are listed even if the source lacks them. With C fixed first, A, B, C becomes C,
  // A, B.
  if (!_alwaysFirstItems.empty()) {
    ItemRefs ordered = _alwaysFirstItems;
    AppendRest(ordered, items);
    items = std::move(ordered);
  }
  return items;
}

// Picks are handled only while the component is enabled; OnOnDisable removes the same binding.
void ItemViewListCreatorBase::OnOnEnable() {
  core::EventController::AddListener(core::DefaultEventMessage::OnShopItemPicked,
                                     engine::Bind(this, &ItemViewListCreatorBase::OnShopItemPicked));
}

void ItemViewListCreatorBase::OnOnDisable() {
  core::EventController::RemoveListener(core::DefaultEventMessage::OnShopItemPicked,
                                        engine::Bind(this, &ItemViewListCreatorBase::OnShopItemPicked));
}

void ItemViewListCreatorBase::OnStart() {
  // The typed empty function selects the callback overload; a bare {} would fit the item vector
  // overload just as well and not compile.
  if (_createOnStart) CreateItemViews(std::function<void()>());
}

void ItemViewListCreatorBase::OnOnDestroy() {
  DestroyItemViews();
}

// Does not change `_collectionType`, so the list given here is used only when that is InfoList.
void ItemViewListCreatorBase::CreateItemViews(engine::Ref<items::ItemInfoList> itemInfoList) {
  if (IsListCreated) return;
  _itemInfoList = std::move(itemInfoList);
  CreateItemViews(std::function<void()>());
}

// Likewise, these items are used only when `_collectionType` is Array.
void ItemViewListCreatorBase::CreateItemViews(std::vector<engine::Ref<items::ItemInfo>> itemInfos) {
  if (IsListCreated) return;
  _itemInfos = std::move(itemInfos);
  CreateItemViews(std::function<void()>());
}

// The base makes no views. An override should queue the callback, set `_isCreating` and end its
// build with FinishList.
void ItemViewListCreatorBase::CreateItemViews(std::function<void()> /*callback*/) {}

// The flags change before the callbacks run, so a callback can already read the views; the grid
// creator returns none until IsListCreated is set. The callbacks are moved out first, so a call
// back into this creator cannot alter the vector being walked.
void ItemViewListCreatorBase::FinishList() {
  IsListCreated = true;
  _isCreating = false;
  std::vector<std::function<void()>> callbacks = std::move(_callbacks);
  _callbacks.clear();
  // Empty callbacks do get queued, by the start and by the overloads that take items, hence the
  // check.
  for (const auto& callback : callbacks)
    if (callback) callback();
  OnListCreated.Invoke();
}

// Views go in reverse order of creation, and those already gone are skipped. The grid creator adds
// nothing to `_itemViews`, as its cells belong to the grid, so for it only the unloading of assets
// remains.
void ItemViewListCreatorBase::DestroyItemViews() {
  if (!IsListCreated) return;
  for (auto it = _itemViews.rbegin(); it != _itemViews.rend(); ++it)
    if (ItemView* view = it->Get()) view->Destroy(false);
  _itemViews.clear();
  // The views' models and images are given back by now; what nothing holds any more can go (not
  // while the world itself is going).
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForOneFrame(
        engine::Unowned([] { engine::World::Current().Get<engine::AssetStore>().UnloadUnusedAssets(); }));
}

// Acts only if the picked item is in this list, so picks in another list leave this one alone. If
// A was picked and B is picked now, A is saved as purchased; B's own state is not written here.
void ItemViewListCreatorBase::OnShopItemPicked(engine::Ref<items::ShopItemInfo> shopItemInfo) {
  if (!_onlyOneItemCanBePicked || !shopItemInfo) return;
  ItemRefs items = GetItems();
  // Converted to the base reference type so that it can be compared with the listed items.
  engine::Ref<items::ItemInfo> picked(shopItemInfo.Get());
  if (!Contains(items, picked)) return;
  for (const auto& item : items) {
    auto* shopItem = dynamic_cast<items::ShopItemInfo*>(item.Get());
    if (shopItem && item != picked &&
        items::ShopItemHelper::GetShopItemState(*shopItem) == core::ShopItemStates::Picked)
      items::ShopItemHelper::SaveShopItemState(*shopItem, core::ShopItemStates::Purchased);
  }
  // Runs after the states are saved, so that the refresh comes after every change; views that are
  // not ShopItemView are passed over.
  for (const engine::Ref<ItemView>& view : GetItemViews())
    if (auto* shopView = dynamic_cast<ShopItemView*>(view.Get())) shopView->UpdateState();
}

void ItemViewListCreatorByTemplates::Describe(engine::TypeBuilder<ItemViewListCreatorByTemplates>& type) {
  type.Base<ItemViewListCreatorBase>()
      .Field("_itemTemplate", &ItemViewListCreatorByTemplates::_itemTemplate)
      .Note(
          "The view object copied for each item, named after it; it must carry an item view (otherwise an "
          "error is logged). None builds nothing.")
      .Field("_parent", &ItemViewListCreatorByTemplates::_parent)
      .Note("Where the view objects are made; none makes them as roots.");
}

void ItemViewListCreatorByTemplates::CreateItemViews(std::function<void()> callback) {
  if (IsListCreated) return;
  _callbacks.push_back(std::move(callback));
  if (_isCreating) return;  // one build: a second one would make every view again
  engine::SceneObject* original = _itemTemplate.Get();
  // `_isCreating` is still false here, so a later request can build once a template is set; the
  // callback queued above then runs as well.
  if (!original) {
    engine::Log::Error("[ItemViewListCreatorByTemplates]: {} | no _itemTemplate", GetSceneObject().GetPath());
    return;
  }
  _isCreating = true;
  ItemRefs items = GetItems();
  // One flag per item, shared by the view callbacks and the waiting routine, which both outlast
  // this call.
  auto done = std::make_shared<std::vector<bool>>(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    engine::SceneObject* copy = engine::Instantiate(*original, _parent.Get());
    if (!copy) continue;
    if (items[i]) copy->SetName(items[i]->GetItemName());
    // Done explicitly so that the copies show even when the template itself is kept inactive.
    copy->SetActive(true);
    ItemView* view = copy->GetComponent<ItemView>();
    // A copy without a view will never report back, so its flag is set here; otherwise the routine
    // would wait for it without end.
    if (!view) {
      engine::Log::Error("[ItemViewListCreatorByTemplates]: {} | the template has no ItemView",
                         GetSceneObject().GetPath());
      (*done)[i] = true;
      continue;
    }
    _itemViews.emplace_back(view);
    // Captures the shared flags and the index but not the creator, so a view that gets ready late
    // touches nothing of a creator that is gone.
    view->SetData(items[i], [done, i] { (*done)[i] = true; });
  }
  StartRoutine(WaitForViews(done));
}

// Takes the pointer by value so the routine keeps its own share of the flags between frames. With
// no items the check holds at once and the list finishes without waiting a frame.
engine::Routine ItemViewListCreatorByTemplates::WaitForViews(std::shared_ptr<std::vector<bool>> done) {
  while (!std::ranges::all_of(*done, [](bool ready) { return ready; })) co_yield engine::Wait::NextFrame();
  FinishList();
}

}  // namespace ui
