/*
 * Exercises the shop's item views and the level view on templates placed in a live world. Data
 * goes in through SetData and frames run so the pending work completes; the test then selects,
 * picks, presses or destroys and reads the view's child objects. Outcomes are also checked outside
 * the view, in saved states, the save file, recorded messages and the scene loader. Starting
 * states and balances are set before the view receives its item.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "core/saves/currency_helper.h"
#include "engine/canvas/text.h"
#include "engine/storage/storage.h"
#include "game/flow/scene_loader.h"
#include "items/definitions/shop_item_helper.h"
#include "ui/shop/item_view.h"
#include "ui/shop/level_item_view.h"
#include "ui/shop/shop_fixture.h"
#include "ui/shop/shop_item_view.h"

namespace ui::test {
namespace {

using S = core::ShopItemStates;

// Calling View() again places another copy of the template, so a test can hold two separate views.
// The child lookups dereference what Find returns, so the templates must keep the child names used
// here.
struct ItemViewsTest : ShopTest {
  ShopItemView& View() {
    engine::SceneObject* object = Place("templates/shop_view");
    return *object->GetComponent<ShopItemView>();
  }
  static engine::Transform& ModelParent(ShopItemView& view) { return *view.GetTransform().Find("Model"); }
  static bool Shown(ShopItemView& view, const std::string& child) {
    return view.GetTransform().Find(child)->GetSceneObject().IsActiveSelf();
  }
  /// Sets the view's data and lets its routine and the model load finish.
  void Show(ShopItemView& view, items::ItemInfo* item) {
    view.SetData(engine::Ref<items::ItemInfo>(item), nullptr);
    Frames(3);
  }
};

TEST_F(ItemViewsTest, SelectingOneViewUnselectsTheOtherAndRemembersTheItem) {
  ShopItemView& first = View();
  ShopItemView& second = View();
  Show(first, Item("a"));
  Show(second, Item("b"));
  int unselected = 0;
  first.GetOnButtonUnselected().AddListener(engine::Unowned([&](engine::Ref<ItemView>) { ++unselected; }));
  first.Select();
  second.Select();
  EXPECT_TRUE(second.GetIsSelected());
  EXPECT_FALSE(first.GetIsSelected());
  EXPECT_FALSE(Shown(first, "Frame"));
  EXPECT_TRUE(Shown(second, "Frame"));
  EXPECT_EQ(unselected, 1);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("SelectedItemID", 0), Item("b")->GetInstanceID());
  // A view set up again for the remembered item selects itself.
  ShopItemView& again = View();
  Show(again, Item("b"));
  EXPECT_TRUE(again.GetIsSelected());
}

TEST_F(ItemViewsTest, APlainViewShowsTheNameAndTheOffsetNumberAndIgnoresSelection) {
  engine::SceneObject* object = Place("templates/plain_view");
  auto& view = *object->GetComponent<ItemView>();
  bool ready = false;
  view.SetData(engine::Ref<items::ItemInfo>(Item("c")), [&] { ready = true; });
  // No frame has run since SetData, so initialization must still be pending here; the callback and
  // the flag are expected only after frames pass.
  EXPECT_FALSE(view.GetIsInitialized());
  Frames(3);
  EXPECT_TRUE(ready);
  EXPECT_TRUE(view.GetIsInitialized());
  auto text = [&](const char* child) {
    return view.GetTransform().Find(child)->GetSceneObject().GetComponent<engine::Text>()->GetText();
  };
  EXPECT_EQ(text("Name"), "C");
  // The shown number is the ID plus one: an ID of 2 reads "3".
  EXPECT_EQ(text("Number"), std::to_string(Item("c")->GetID() + 1));
  view.Select();  // it cannot be selected
  EXPECT_FALSE(view.GetIsSelected());
}

TEST_F(ItemViewsTest, OnlyAPurchasedItemCanBePicked) {
  ShopItemView& view = View();
  items::TemplateItemInfo* item = Item("a");
  auto picks = RecordPicks();
  const struct {
    S before, after;
    int messages;
  } cases[] = {
      {S::NotPurchased, S::NotPurchased, 0}, {S::Picked, S::Picked, 0}, {S::Purchased, S::Picked, 1}};
  for (const auto& c : cases) {
    // The state goes in before Show, so the reused view is set up afresh from it and the previous
    // row leaves no trace.
    Save(item, c.before);
    Show(view, item);
    picks->clear();
    view.Pick();
    EXPECT_EQ(StateOf(item), c.after);
    EXPECT_EQ(static_cast<int>(picks->size()), c.messages);
    EXPECT_EQ(Shown(view, "Worn"), c.after == S::Picked);
  }
}

TEST_F(ItemViewsTest, BuyingThroughThePriceButtonPaysSavesAndPicks) {
  ShopItemView& view = View();
  items::TemplateItemInfo* item = Item("b");  // 20 coins
  core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, 50);
  Show(view, item);
  EXPECT_TRUE(Shown(view, "Locked"));
  engine::SaveStore& saves = engine::Storage::Saves();
  saves.Flush();
  // Parses the file anew on each call instead of asking the store, whose values in memory can be
  // ahead of the disk. A missing key and a value that is not an int32 both give nullopt.
  auto onDisk = [&](const std::string& key) -> std::optional<int32_t> {
    std::ifstream in(saves.GetPath());
    std::stringstream text;
    text << in.rdbuf();
    auto values = engine::KeyValueStore::ParseText(text.str());
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? std::optional<int32_t>(*value) : std::nullopt;
  };
  const std::string coinsKey = core::CurrencyHelper::CurrencyKey(core::CurrencyTypes::Soft);
  const std::string stateKey = items::ShopItemHelper::GetShopItemSaveName(*item);
  Press(&view.GetTransform().Find("Buy")->GetSceneObject());
  // 50 coins less the price of 20 leave 30, in memory at once.
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 30);
  EXPECT_EQ(StateOf(item), S::Picked);
  EXPECT_FALSE(Shown(view, "Locked"));
  EXPECT_TRUE(Shown(view, "Worn"));
  // Nothing of the purchase is written on its own: the price and the state go in one commit, at
  // the frame's end.
  EXPECT_TRUE(saves.IsDirty());
  EXPECT_EQ(onDisk(coinsKey), 50);
  // The test saved no state for this item before the purchase, so the file must lack the key
  // altogether rather than hold NotPurchased.
  EXPECT_EQ(onDisk(stateKey), std::nullopt);
  Frames(1);
  saves.Flush();
  EXPECT_EQ(onDisk(coinsKey), 30);
  EXPECT_EQ(onDisk(stateKey), static_cast<int32_t>(S::Picked));
}

TEST_F(ItemViewsTest, SettingDataReleasesTheLastModelAndDropsOneStillOnItsWay) {
  ShopItemView& view = View();
  items::TemplateItemInfo* a = Item("a");
  items::TemplateItemInfo* b = Item("b");
  Show(view, a);
  ASSERT_EQ(ChildCount(ModelParent(view)), 1);
  // B's model is still on its way when A is set again: it must not land beside A's.
  view.SetData(engine::Ref<items::ItemInfo>(b), nullptr);
  // No frame runs between the two calls, which is what keeps B's load unfinished when A returns.
  view.SetData(engine::Ref<items::ItemInfo>(a), nullptr);
  Frames(3);
  EXPECT_EQ(ChildCount(ModelParent(view)), 1);
  // A count of one does not tell whose model is left, so the spawned one is matched with the
  // latest instance made from A's reference.
  EXPECT_EQ(view.GetItemVisual().GetSpawnedModel(), a->ItemModel().GetLastInstantiated());
  EXPECT_EQ(view.GetItemInfo().Get(), a);
}

TEST_F(ItemViewsTest, DestroyingAViewKeepsTheDefinitionsOtherInstances) {
  items::TemplateItemInfo* item = Item("a");
  // The level's ball: an instance of the same definition's template.
  engine::SceneObject* ball = item->Template().Instantiate();
  ASSERT_NE(ball, nullptr);
  ShopItemView& view = View();
  Show(view, item);
  // Taken before the destruction because `view` must not be touched afterwards; the reference
  // turns false once the object is gone.
  engine::Ref<engine::SceneObject> viewObject(&view.GetSceneObject());
  view.Destroy(false);
  Frames(2);
  EXPECT_FALSE(viewObject);
  EXPECT_TRUE(engine::Ref<engine::SceneObject>(ball));
}

TEST_F(ItemViewsTest, ALevelViewSavesTheDefaultStateAndStartsEvenAClosedLevel) {
  engine::Scenes::Load(world, "empty");
  levels->GetLevel(0)->_defaultLevelItemState = core::LevelItemStates::Opened;
  engine::SceneObject* object = Place("templates/level_view");
  auto& view = *object->GetComponent<LevelItemView>();
  auto shown = [&](const char* child) {
    return object->GetTransform().Find(child)->GetSceneObject().IsActiveSelf();
  };
  view.SetData(engine::Ref<items::ItemInfo>(levels->GetLevel(0)), nullptr);
  Frames(2);
  // The test itself saves no state for level 0 and only sets its default, so Opened must come from
  // that default.
  EXPECT_EQ(game::LevelItemHelper::GetLevelItemState(0), core::LevelItemStates::Opened);
  EXPECT_TRUE(shown("Open"));
  EXPECT_FALSE(shown("Locked"));

  // The same view is handed another level, so its marks must be refreshed. The fixture makes
  // levels 0 to 7, so 3 exists.
  view.SetData(engine::Ref<items::ItemInfo>(levels->GetLevel(3)), nullptr);
  Frames(2);
  EXPECT_TRUE(shown("Locked"));
  Press(&object->GetTransform().Find("Button")->GetSceneObject());
  EXPECT_EQ(game::LevelItemHelper::GetCurrentLevelID(), 3);
  ASSERT_NE(game::SceneLoader::Instance(), nullptr);
  // No frame has run since the press, so the load must be marked as started within the press
  // itself.
  EXPECT_TRUE(game::SceneLoader::Instance()->GetIsLoading());
}

}  // namespace
}  // namespace ui::test
