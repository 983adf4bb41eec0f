/*
 * Checks how shop item lists are ordered, built, switched through and mirrored in a panel for the
 * selected item. Item states and balances are saved first, then a template is placed and its views
 * are created over several frames, and selecting a view updates the panel. Tests that need a given
 * start therefore save before they place or build. The last group runs the same flow on a
 * recycling grid, where a few cells serve many items and must be rebound as they scroll.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/saves/currency_helper.h"
#include "engine/canvas/recycling_grid.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "ui/shop/item_view_grid.h"
#include "ui/shop/item_views_switcher.h"
#include "ui/shop/selected_item_view_duplicator.h"
#include "ui/shop/shop_fixture.h"

namespace ui::test {
namespace {

using S = core::ShopItemStates;

struct ItemListsTest : ShopTest {
  std::vector<std::string> Names(const std::vector<engine::Ref<items::ItemInfo>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->GetItemName());
    return names;
  }
  template <class T>
  T& Component(engine::SceneObject* root, const std::string& path) {
    // The path must lead to a child that carries a T: neither lookup is checked for null, so a
    // wrong path does not end as a plain test failure.
    engine::Transform* found = root->GetTransform().Find(path);
    return *found->GetSceneObject().GetComponent<T>();
  }
};

TEST_F(ItemListsTest, ItemsAreOrderedByStateThenByTheCurrencyOfTheFirstPrice) {
  // States are saved before the lists are placed, so that the order is computed from them.
  Save(Item("b"), S::Picked);
  Save(Item("c"), S::Purchased);
  // A: not purchased, coins; B: picked; C: purchased; D: not purchased, ads.
  const struct {
    const char* list;
    std::vector<std::string> order;
  } cases[] = {{"templates/sorted_list", {"B", "C", "D", "A"}},
               {"templates/sorted_list_d_first", {"D", "B", "C", "A"}}};
  // The order comes from the creator's item list alone; no views are built. By default picked
  // comes before purchased, then unpurchased items with an ad price before those priced in coins.
  // The second template moves D ahead of all that and leaves the rest in order.
  for (const auto& c : cases)
    EXPECT_EQ(Names(Place(c.list)->GetComponent<ItemViewListCreatorBase>()->GetItems()), c.order) << c.list;
}

TEST_F(ItemListsTest, TheSwitcherWrapsAroundAndRefusesAnIndexOutsideItsItems) {
  auto& switcher = *Place("templates/switcher")->GetComponent<ShopItemViewSwitcher>();
  int switched = 0;
  switcher.OnItemSwitched.AddListener(engine::Unowned([&](engine::Ref<ItemView>) { ++switched; }));
  switcher.SetItemInfo(3, nullptr);
  // From the last index, 3, the next one wraps to 0, and the previous one then wraps back to 3.
  switcher.NextItemInfo();
  EXPECT_EQ(switcher.GetCurrentItemViewIndex(), 0);
  switcher.PreviousItemInfo();
  EXPECT_EQ(switcher.GetCurrentItemViewIndex(), 3);
  switcher.SetItemInfo(3, nullptr);
  // The first set, the next and the previous make three events. Setting index 3 while it is
  // already current sends none.
  EXPECT_EQ(switched, 3);

  engine::LogCapture log;
  // An index past the end and a negative one are both refused with one logged error each, and the
  // current index stays where it was.
  switcher.SetItemInfo(7, nullptr);
  switcher.SetItemInfo(-2, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(switcher.GetCurrentItemViewIndex(), 3);
  Frames(2);
  EXPECT_EQ(switcher.GetItemView()->GetItemInfo().Get(), Item("d"));
}

TEST_F(ItemListsTest, TheShopSwitcherStartsAtTheFirstItemTheBalanceCanPay) {
  const struct {
    int32_t coins, index;
  } cases[] = {{50, 2}, {10, 0}};  // 20 coins affordable; else the first ad-priced item
  for (const auto& c : cases) {
    // The starting index depends on the balance, so it is saved before the switcher is placed, and
    // each case places a new one.
    core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, c.coins);
    auto& switcher = *Place("templates/first_affordable")->GetComponent<ShopItemViewSwitcher>();
    Frames(1);
    EXPECT_EQ(switcher.GetCurrentItemViewIndex(), c.index) << c.coins << " coins";
  }
}

TEST_F(ItemListsTest, ThePlainPanelFollowsTheSelectionWithTheItemsNameAndModel) {
  Save(Item("b"), S::Picked);
  engine::SceneObject* root = Place("templates/plain_panel");
  auto& list = Component<ItemViewListCreatorByTemplates>(root, "List");
  auto& panel = Component<SelectedItemViewDuplicator>(root, "Panel");
  auto& name = Component<engine::Text>(root, "Panel/Name");
  engine::Transform& model = *root->GetTransform().Find("Panel/Model");
  // An empty function means no callback is wanted. The views are built over the following frames,
  // hence the wait.
  list.CreateItemViews(std::function<void()>());
  Frames(4);
  EXPECT_EQ(panel.GetSelectedItemInfo().Get(), Item("b"));  // the picked item comes first
  EXPECT_EQ(name.GetText(), "B");
  EXPECT_EQ(ChildCount(model), 1);

  list.GetItemViews()[3]->Select();
  Frames(2);
  // The panel holds the very view that was selected, not only its item.
  EXPECT_EQ(panel.GetSelectedItemView(), list.GetItemViews()[3]);
  EXPECT_EQ(name.GetText(), "D");
  EXPECT_EQ(ChildCount(model), 1);  // B's model went when D's came
}

TEST_F(ItemListsTest, DestroyingTheViewsUnloadsWhatNothingUsesAFrameLaterButNeverADefinition) {
  engine::AssetStore& store = world.Get<engine::AssetStore>();
  // Loads an asset and lets go of the load, so that nothing but the returned reference remains.
  // That reference does not keep the asset loaded: it turns false once the asset is gone.
  auto loadAndRelease = [&](const std::string& path) {
    engine::AssetOperation load = store.LoadAsync({path});
    load.WaitForCompletion();
    engine::Ref<engine::DataAsset> asset = load.GetResult<engine::DataAsset>();
    store.Release(load);
    return asset;
  };
  engine::Ref<engine::DataAsset> item = loadAndRelease("items/a");
  engine::Ref<engine::DataAsset> variable = loadAndRelease("variables/invincible");
  // Only the variable counts as unused; the item definition is left out although its load was
  // released as well.
  EXPECT_EQ(store.UnloadUnusedAssets(), 1u);
  Frames(1);
  EXPECT_TRUE(item);  // a definition stays for the whole run
  EXPECT_FALSE(variable);

  engine::SceneObject* root = Place("templates/list");
  auto& list = Component<ItemViewListCreatorByTemplates>(root, "List");
  list.CreateItemViews(std::function<void()>());
  Frames(4);
  // Loaded again as a probe: it is unused, so it disappears only if DestroyItemViews sets off an
  // unload.
  variable = loadAndRelease("variables/invincible");
  list.DestroyItemViews();
  EXPECT_TRUE(list.GetItemViews().empty());
  // Destroying the views empties the list at once but does not take back its created state.
  EXPECT_TRUE(list.GetIsListCreated());
  // Still loaded right after the call: the unload comes with a later frame.
  EXPECT_TRUE(variable);
  Frames(2);
  EXPECT_FALSE(variable);
  EXPECT_EQ(ChildCount(*root->GetTransform().Find("List/Content")), 0);
}

struct ListAndPanelTest : ItemListsTest {
  // Only places the template. Building is left to the tests, so that they can save item states
  // first.
  ListAndPanelTest() {
    root = Place("templates/list");
    list = &Component<ItemViewListCreatorByTemplates>(root, "List");
    panel = &Component<SelectedShopItemViewDuplicator>(root, "Panel");
  }
  void Build() {
    list->CreateItemViews(std::function<void()>());
    Frames(4);
  }
  engine::SceneObject* root;
  ItemViewListCreatorByTemplates* list;
  SelectedShopItemViewDuplicator* panel;
};

TEST_F(ListAndPanelTest, ARequestDuringTheBuildMakesNoSecondSetOfViews) {
  int built = 0;
  list->CreateItemViews([&] { ++built; });
  list->CreateItemViews([&] { ++built; });
  // Two requests have been made and the build is still running. The second joins it: both
  // callbacks fire at the end, but only one set of four views exists.
  EXPECT_FALSE(list->GetIsListCreated());
  Frames(4);
  EXPECT_TRUE(list->GetIsListCreated());
  EXPECT_EQ(built, 2);
  EXPECT_EQ(list->GetItemViews().size(), 4u);
  EXPECT_EQ(ChildCount(*root->GetTransform().Find("List/Content")), 4);
  list->CreateItemViews([&] { ++built; });  // built: ignored
  Frames(2);
  EXPECT_EQ(ChildCount(*root->GetTransform().Find("List/Content")), 4);
}

TEST_F(ListAndPanelTest, ThePanelMirrorsThePickedView) {
  Save(Item("c"), S::Picked);
  Build();
  ASSERT_NE(panel->GetSelectedItemInfo().Get(), nullptr);
  EXPECT_EQ(panel->GetSelectedItemInfo().Get(), Item("c"));
  // The picked item keeps its third place in this list, so the panel has to look for the picked
  // view and cannot just take the first.
  EXPECT_TRUE(list->GetItemViews()[2]->GetIsSelected());
  EXPECT_FALSE(list->GetItemViews()[0]->GetIsSelected());
}

TEST_F(ListAndPanelTest, WithNothingPickedThePanelMirrorsTheFirstView) {
  Build();
  ASSERT_NE(panel->GetSelectedItemInfo().Get(), nullptr);
  EXPECT_EQ(panel->GetSelectedItemInfo().Get(), Item("a"));
  EXPECT_TRUE(list->GetItemViews()[0]->GetIsSelected());
}

TEST_F(ListAndPanelTest, SelectingAViewMirrorsItAndThePanelSellsThatItemWithoutPickingIt) {
  Build();
  // A copy of the references, so the test keeps hold of the same views through the purchase.
  std::vector<engine::Ref<ItemView>> views = list->GetItemViews();
  core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, 50);
  views[1]->Select();  // B, 20 coins
  Frames(2);
  EXPECT_EQ(panel->GetSelectedItemInfo().Get(), Item("b"));
  engine::Transform& model = *root->GetTransform().Find("Panel/Model");
  EXPECT_EQ(ChildCount(model), 1);  // A's model went when B came
  Press(&root->GetTransform().Find("Panel/Buy")->GetSceneObject());
  // 50 - 20 = 30 coins.
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 30);
  // Buying stops at Purchased. Picking is a separate step, so the panel now swaps its Buy button
  // for Pick.
  EXPECT_EQ(StateOf(Item("b")), S::Purchased);
  EXPECT_FALSE(root->GetTransform().Find("Panel/Buy")->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(root->GetTransform().Find("Panel/Pick")->GetSceneObject().IsActiveSelf());
  // The first half makes a missing Locked child fail the check instead of being dereferenced.
  EXPECT_TRUE(views[1]->GetTransform().Find("Locked") &&
              !views[1]->GetTransform().Find("Locked")->GetSceneObject().IsActiveSelf());
}

TEST_F(ListAndPanelTest, PickingLeavesExactlyOnePickedItem) {
  Save(Item("a"), S::Picked);
  Save(Item("c"), S::Purchased);
  Build();
  auto picks = RecordPicks();
  list->GetItemViews()[2]->Select();
  Frames(2);
  Press(&root->GetTransform().Find("Panel/Pick")->GetSceneObject());
  // One pick is reported, for the new item only; the item that loses its place causes no report.
  EXPECT_EQ(*picks, (std::vector<items::ShopItemInfo*>{Item("c")}));
  EXPECT_EQ(StateOf(Item("c")), S::Picked);
  // The former pick falls back to Purchased and stays owned.
  EXPECT_EQ(StateOf(Item("a")), S::Purchased);
  auto* viewA = dynamic_cast<ShopItemView*>(list->GetItemViews()[0].Get());
  // A's view is not the selected one, yet it must drop its mark when another item is picked.
  EXPECT_FALSE(viewA->GetTransform().Find("Worn")->GetSceneObject().IsActiveSelf());
}

struct GridTest : ItemListsTest {
  GridTest() {
    root = Place("templates/grid");
    list = &Component<ItemViewListCreatorByGrid>(root, "List");
    panel = &Component<SelectedShopItemViewDuplicator>(root, "Panel");
    // The grid, the list creator and the scroll view all sit on the same List object.
    grid = &Component<engine::RecyclingGrid>(root, "List");
    Frames(1);
  }
  /// `count` definitions made here, each with its own model reference.
  std::vector<engine::Ref<items::ItemInfo>> MakeItems(int count) {
    std::vector<engine::Ref<items::ItemInfo>> made;
    for (int i = 0; i < count; ++i) {
      auto* item = world.Adopt(std::make_unique<items::TemplateItemInfo>(),
                               engine::FindTypeOf<items::TemplateItemInfo>());
      // Ids and names follow the position, so an item's name tells the index a cell should show.
      item->SetID(i);
      item->SetItemName("Item " + std::to_string(i));
      item->_saveNamePrefix = "Many";
      // All items point at the same template, but each through its own reference. That makes it
      // possible to tell whose model a cell is showing.
      item->_itemModel = core::FastTemplateReference({engine::AssetKey{"templates/model"}});
      made.emplace_back(item);
    }
    return made;
  }
  /// Every cell in sight shows its own item with that item's model.
  void ExpectCellsMatchTheirItems() {
    ItemInfosGridAdapter& adapter = *list->GetAdapter();
    // Without a visible cell the loop below would pass having checked nothing.
    ASSERT_GT(adapter.GetVisibleCount(), 0);
    for (int i = 0; i < adapter.GetVisibleCount(); ++i) {
      ItemInfoViewHolder* holder = adapter.GetVisibleHolder(i);
      auto* item = dynamic_cast<items::TemplateItemInfo*>(adapter.GetData()[holder->ItemIndex].Get());
      // A cell's position on screen is not its item's index; ItemIndex ties the two, and the view
      // must agree with it.
      ASSERT_EQ(holder->ItemView->GetItemInfo().Get(), item);
      engine::SceneObject* model = holder->ItemView->GetItemVisual().GetSpawnedModel();
      ASSERT_NE(model, nullptr) << item->GetItemName();
      // One of that item's own instances (the panel may show another).
      const auto& made = item->ItemModel().GetAllInstantiated();
      EXPECT_NE(std::ranges::find(made, engine::Ref<engine::SceneObject>(model)), made.end())
          << item->GetItemName();
      // Exactly one model: a reused cell has to give up the previous item's model before it shows
      // the next.
      EXPECT_EQ(ChildCount(*holder->ItemView->GetTransform().Find("Model")), 1) << item->GetItemName();
    }
  }
  engine::SceneObject* root;
  ItemViewListCreatorByGrid* list;
  SelectedShopItemViewDuplicator* panel;
  engine::RecyclingGrid* grid;
};

TEST_F(GridTest, AThousandItemsKeepOnlyAScreenfulOfCellsEachWithItsOwnModel) {
  list->CreateItemViews(MakeItems(1000));
  EXPECT_TRUE(FramesUntil([&] { return list->GetIsListCreated(); }));
  Frames(3);
  EXPECT_EQ(list->GetAdapter()->GetData().Count(), 1000);
  // 450 units of 110-unit rows: four or five rows of four.
  EXPECT_LE(grid->GetCellObjectCount(), 24);
  // Four full rows of four are 16 cells; the upper limit of 24 leaves room for six rows.
  EXPECT_GE(grid->GetVisibleCount(), 16);
  ExpectCellsMatchTheirItems();

  auto& scroll = Component<engine::ScrollView>(root, "List");
  // 1 is the top and 0 the bottom. The jumps go down to the middle, to the end and back up, so
  // cells are rebound in both directions. At 0.73 the first visible item should be near 0.27 x
  // 1000 = 270, give or take three rows of four.
  for (float position : {0.5f, 0.0f, 0.73f}) {
    scroll.SetNormalizedPosition({0, position});
    Frames(4);
    SCOPED_TRACE(position);
    EXPECT_LE(grid->GetCellObjectCount(), 28);
    ExpectCellsMatchTheirItems();
  }
  // 27% of the way down.
  EXPECT_NEAR(list->GetAdapter()->GetVisibleHolder(0)->ItemIndex, 270, 12);
}

TEST_F(GridTest, ACellThatComesIntoSightIsConnectedToThePanel) {
  list->CreateItemViews(MakeItems(100));
  ASSERT_TRUE(FramesUntil([&] { return list->GetIsListCreated(); }));
  Frames(2);
  // Nothing is picked, so the panel starts with the first item.
  EXPECT_EQ(panel->GetSelectedItemInfo()->GetItemName(), "Item 0");
  Component<engine::ScrollView>(root, "List").SetNormalizedPosition({0, 0});
  Frames(4);
  ItemInfoViewHolder* last = list->GetAdapter()->GetVisibleHolder(list->GetAdapter()->GetVisibleCount() - 1);
  // At the bottom the last visible cell must hold the last of the 100 items.
  ASSERT_EQ(last->ItemIndex, 99);
  // This item was far out of sight when the list was built. Its cell can reach the panel only if
  // cells are connected as they come into sight, not once at the build.
  last->ItemView->Select();
  Frames(2);
  EXPECT_EQ(panel->GetSelectedItemInfo()->GetItemName(), "Item 99");
  EXPECT_EQ(ChildCount(*root->GetTransform().Find("Panel/Model")), 1);
}

}  // namespace
}  // namespace ui::test
