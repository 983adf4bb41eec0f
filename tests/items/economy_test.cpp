/*
 * Covers currency balances, shop item states, currency grants and item definitions, mostly through
 * what ends up in Storage. EconomyTest supplies shop items whose saved state is found by prefix
 * and ID, and GrantTest adds listeners that record what the interface is told about a grant.
 * Amounts are followed from the grant through multiplier and limits to the stored balance, the
 * shown number and the flying coins. The restart test manages its own worlds, because it must
 * close one and open the storage folder again in another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/errors.h"
#include "engine/storage/storage.h"
#include "items/definitions/currency_adder.h"
#include "items/definitions/shop_item_helper.h"
#include "items/items_fixture.h"

namespace items::test {
namespace {

using core::CurrencyHelper;
using core::CurrencyTypes;
using core::ShopItemStates;
using ::testing::ElementsAre;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct EconomyTest : ItemsTest {
  ShopItemInfo* Skin(const std::string& prefix, int32_t id,
                     ShopItemStates defaultState = ShopItemStates::NotPurchased) {
    auto* item = Asset<ShopItemInfo>("Skin");
    item->_saveNamePrefix = prefix;
    item->ID = id;
    item->_defaultItemState = defaultState;
    return item;
  }
};

TEST_F(EconomyTest, BalancesMayGoNegativeButStopAtTheLimitsInsteadOfWrapping) {
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 0);
  CurrencyHelper::AddCurrency(CurrencyTypes::Soft, 5);
  // Reads the raw key as well as going through the helper, so a renamed key, which would lose
  // existing balances, makes this fail.
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("Currency_Soft", 0), 5);
  CurrencyHelper::SaveCurrency(CurrencyTypes::Hard, 3);
  // Spending more than the balance is not refused: 3 - 10 is stored as -7.
  CurrencyHelper::SubtractCurrency(CurrencyTypes::Hard, 10);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Hard), -7);
  struct Case {
    int32_t start, change;
    bool subtract;
    int32_t stored;
  };
  // The cases cross both limits by adding and by subtracting. In 0 - kMin the true result is
  // 2147483648, one more than kMax, and kMin cannot be negated in 32 bits, so subtracting by
  // adding the negated value would overflow. The last case, -5 + 2 = -3, shows that ordinary sums
  // are left alone.
  for (Case c : {Case{kMax, 1, false, kMax}, Case{kMax - 1, kMax, false, kMax}, Case{kMin, -1, false, kMin},
                 Case{kMin, 1, true, kMin}, Case{kMax, -1, true, kMax}, Case{0, kMin, true, kMax},
                 Case{-5, 2, false, -3}}) {
    // Each case overwrites the same balance, so no result depends on the case before it.
    CurrencyHelper::SaveCurrency(CurrencyTypes::Ads, c.start);
    if (c.subtract) {
      CurrencyHelper::SubtractCurrency(CurrencyTypes::Ads, c.change);
    } else {
      CurrencyHelper::AddCurrency(CurrencyTypes::Ads, c.change);
    }
    EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Ads), c.stored)
        << c.start << (c.subtract ? " - " : " + ") << c.change;
  }
}

TEST_F(EconomyTest, ShopStatesLiveUnderPrefixAndIdAndReadTheDefaultUntilStored) {
  ShopItemInfo* skins7 = Skin("Skins", 7);
  EXPECT_EQ(ShopItemHelper::GetShopItemSaveName(*skins7), "Skins_7");
  EXPECT_EQ(ShopItemHelper::GetShopItemSaveName(*Skin("", 7)), "_7");
  // Nothing has been saved for ID 8, so the state comes from the item's own default.
  EXPECT_EQ(ShopItemHelper::GetShopItemState(*Skin("Skins", 8, ShopItemStates::Picked)),
            ShopItemStates::Picked);
  ShopItemHelper::SaveShopItemState(*skins7, ShopItemStates::Purchased);
  // The fallback of -1 matches no expected state, so a missing key cannot pass for a stored one.
  // It also fixes Purchased as 1 in saved data.
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("Skins_7", -1), 1);

  std::vector<engine::Ref<ShopItemInfo>> list = {Skin("L", 0), Skin("L", 1), Skin("L", 2)};
  ShopItemHelper::SaveShopItemState(*list[0], ShopItemStates::Picked);
  ShopItemHelper::SaveShopItemState(*list[2], ShopItemStates::Picked);
  // The second argument is the item to keep. Item 0 stays picked, item 2 drops from Picked to
  // Purchased and so remains owned, and item 1 was not picked and is left alone.
  ShopItemHelper::UnpickAllPickedShopItems(list, list[0].Get());
  std::vector<ShopItemStates> states;
  for (auto& item : list) states.push_back(ShopItemHelper::GetShopItemState(*item));
  EXPECT_THAT(states,
              ElementsAre(ShopItemStates::Picked, ShopItemStates::NotPurchased, ShopItemStates::Purchased));
  // Reading or skipping an item must not write its default. A stored default would hide a later
  // change of that default in the definition.
  EXPECT_FALSE(engine::Storage::Saves().HasKey("L_1"));
}

TEST_F(EconomyTest, UnpickingDefinitionsThatAreNotShopItemsFailsBeforeStoringAnything) {
  ShopItemInfo* picked = Skin("M", 0);
  ShopItemHelper::SaveShopItemState(*picked, ShopItemStates::Picked);
  // The valid item comes first on purpose. If types were checked while storing, it would already
  // be unpicked when the plain item throws, and the list would be left half changed.
  std::vector<engine::Ref<ItemInfo>> list = {picked, Asset<ItemInfo>("Plain")};
  EXPECT_THROW(ShopItemHelper::UnpickAllPickedShopItems(list, nullptr), engine::InvalidCast);
  EXPECT_EQ(ShopItemHelper::GetShopItemState(*picked), ShopItemStates::Picked);
}

TEST(EconomyRestart, CurrencyAndShopStatesAreThereAfterARestart) {
  // This test does not use the fixture, so it registers the types itself, before either world is
  // created.
  engine::RegisterEngineTypes();
  core::RegisterCoreTypes();
  RegisterItemsTypes();
  // The process ID keeps test runs going on at the same time out of each other's folder. The
  // folder is cleared first because process IDs get reused and an old run may have left data
  // behind.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("items_restart_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // The world takes ownership of the item, so each world needs its own. The two objects share a
  // saved state only because prefix and ID give the same key, Skins_3.
  auto skin = [](engine::World& world) {
    auto* item = world.Adopt(std::make_unique<ShopItemInfo>(), &engine::TypeOf<ShopItemInfo>());
    item->_saveNamePrefix = "Skins";
    item->ID = 3;
    return item;
  };
  {
    engine::World world;
    engine::Storage::Open(world, folder);
    CurrencyHelper::AddCurrency(CurrencyTypes::Soft, 120);
    CurrencyHelper::SubtractCurrency(CurrencyTypes::Hard, 4);
    ShopItemHelper::SaveShopItemState(*skin(world), ShopItemStates::Picked);
    world.RunFrame(0.02);
    // The data has to be on disk before this world closes, since the next block reads it back from
    // the folder.
    engine::Storage::Flush();
  }
  {
    // The first world is already destroyed at the end of its block, so the two never have the
    // folder open together.
    engine::World world;
    engine::Storage::Open(world, folder);
    EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 120);
    EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("Currency_Soft", 0), 120);
    EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("Currency_Hard", 0), -4);
    EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("Skins_3", 0),
              static_cast<int32_t>(ShopItemStates::Picked));
    EXPECT_EQ(ShopItemHelper::GetShopItemState(*skin(world)), ShopItemStates::Picked);
  }
  std::filesystem::remove_all(folder);
}

/// A text element for grants whose amount comes from the screen.
class Label final : public engine::Component, public ITextSource {
 public:
  // Returns the text as it is at the time of the call, so a test can change the label between
  // grants.
  std::string GetText() const override { return text; }
  std::string text;
};

struct GrantTest : EconomyTest {
  GrantTest() {
    // Collects the amount announced to the interface, which the tests compare with the stored
    // balance.
    core::EventController::AddListener<CurrencyTypes, int32_t, bool>(
        core::DefaultEventMessage::AddCurrencyUI,
        engine::Delegate<CurrencyTypes, int32_t, bool>(
            engine::Unowned([this](CurrencyTypes, int32_t amount, bool) { shown.push_back(amount); })));
    // The default coin message records only the number of coins.
    core::EventController::AddListener<CurrencyTypes, engine::Ref<engine::Transform>, int32_t, int32_t>(
        core::DefaultEventMessage::DoFlyingCurrencyUI,
        engine::Delegate<CurrencyTypes, engine::Ref<engine::Transform>, int32_t, int32_t>(
            engine::Unowned([this](CurrencyTypes, engine::Ref<engine::Transform>, int32_t count, int32_t) {
              coins.push_back(count);
            })));
    // Grants with their own coin settings use a different message. Count and amount are packed
    // into one number so that both can be checked: 5 coins for an amount of 5 become 5005, which
    // also tells these entries from the plain counts above.
    core::EventController::AddListener<FlyingCurrencyInfo, CurrencyTypes, engine::Ref<engine::Transform>,
                                       int32_t, int32_t>(
        core::DefaultEventMessage::DoFlyingCurrencyUI_Info,
        engine::Delegate<FlyingCurrencyInfo, CurrencyTypes, engine::Ref<engine::Transform>, int32_t, int32_t>(
            engine::Unowned([this](FlyingCurrencyInfo, CurrencyTypes, engine::Ref<engine::Transform>,
                                   int32_t count,
                                   int32_t amount) { coins.push_back(count * 1000 + amount % 1000); })));
  }
  // Saving is left at its default, which stores the amount; a test that wants no change to the
  // balance switches SaveCurrencyValue off.
  CurrencyAdderInfo Grant(int32_t value, float multiplier = 1) {
    CurrencyAdderInfo info;
    info.CurrencyTypeToAdd = CurrencyTypes::Soft;
    info.ValueTypeToAdd = CurrencyAdderInfo::ValueTypesToAdd::SetValue;
    info.CurrencyValueToAdd = core::IntValue(value);
    info.Multiplier = core::FloatValue(multiplier);
    info.AddCurrencyInUI = true;
    info.UseFlyingCurrency = true;
    info.UseDefaultFlyingCurrencyInfo = true;
    return info;
  }
  std::vector<int32_t> shown, coins;
};

TEST_F(GrantTest, AGrantStoresTheTruncatedMultipleAndCapsOnlyTheCoins) {
  CurrencyAdderInfo ten = Grant(10, 2.7f);
  ten.AddCurrency();
  CurrencyAdderInfo big = Grant(120);
  big.AddCurrency();
  CurrencyAdderInfo payment = Grant(-30);
  payment.AddCurrency();
  CurrencyAdderInfo half = Grant(9, 0.5f);
  half.AddCurrency();
  // The multiplier loses its fraction before the multiplication: 2.7 counts as 2, so 10 becomes 20
  // and not 27, and 0.5 counts as 0, so 9 becomes 0 and not 4.
  EXPECT_THAT(shown, ElementsAre(20, 120, -30, 0));
  // Coins stop at 50 for a grant of 120, and a negative amount sends none. The cap is only for
  // display.
  EXPECT_THAT(coins, ElementsAre(20, 50, 0, 0));
  // The full amounts are stored: 20 + 120 - 30 + 0 = 110.
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 110);
  CurrencyAdderInfo unsaved = Grant(5);
  // Switching saving off affects only the balance; the coins still fly, as the last entry below
  // shows.
  unsaved.SaveCurrencyValue = false;
  unsaved.UseDefaultFlyingCurrencyInfo = false;
  unsaved.AddCurrency();
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 110);
  EXPECT_EQ(coins.back(), 5005);  // the grant's own settings, five coins for five
  // A multiple past the limit is the limit, not a debt.
  CurrencyAdderInfo huge = Grant(kMax / 2 + 1, 2);
  huge.AddCurrency();
  EXPECT_EQ(shown.back(), kMax);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), kMax);
}

TEST_F(GrantTest, TheAdderGrantsInOrderAndItsEventCarriesTheBaseValue) {
  engine::SceneObject* object = Inactive("Reward");
  auto* label = object->AddComponent<Label>();
  label->text = "42";
  auto* adder = object->AddComponent<CurrencyAdder>();
  std::vector<int32_t> events;
  adder->OnAddCurrency.AddListener(engine::Unowned([&](int32_t v) { events.push_back(v); }));
  adder->AddCurrencyBasedOnFirstInfoIndex(7);  // no records: nothing
  CurrencyAdderInfo fromText = Grant(0);
  fromText.ValueTypeToAdd = CurrencyAdderInfo::ValueTypesToAdd::InitialTextValue;
  // With InitialTextValue the amount is read from the label, while the record's own value stays 0.
  fromText.CurrencyValueToAddText = label;
  adder->_currencyAdderInfos = {fromText, Grant(3, 2)};
  adder->_addOnStart = true;
  // Records, listener and the start switch are set before activation, and the grants have run by
  // the end of the next frame.
  object->SetActive(true);
  Frames(1);
  EXPECT_THAT(shown, ElementsAre(42, 6));
  // The event carries the record's base value, not what was granted: 0 while the text gives 42,
  // and 3 while the multiplier makes it 6.
  EXPECT_THAT(events, ElementsAre(0, 3));
  // The argument is a new value for the first record, not an index. The event therefore reports 7,
  // while the amount still comes from the text and adds another 42.
  adder->AddCurrencyBasedOnFirstInfoIndex(7);  // stores 7, grants the text's amount
  EXPECT_THAT(events, ElementsAre(0, 3, 7));
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 42 + 6 + 42);
  label->text = "4x";
  // Text that is not entirely a number is refused rather than read as 4. The error comes before
  // the balance or the interface is touched, so both checks below find the earlier state.
  EXPECT_THROW(adder->AddCurrency(adder->_currencyAdderInfos[0]), engine::DataError);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 90);
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(EconomyTest, TheListRefreshOrdersStablyRenumbersAndRenamesFromAssetNames) {
  auto* list = Asset<ItemInfoList>("Skins");
  auto add = [&](const std::string& asset, int32_t id) {
    auto* item = Asset<ItemInfo>(asset);
    item->ID = id;
    item->Name = "old";
    list->Objects().emplace_back(item);
  };
  add("Skin_Red", 5);
  // Blue and Green share ID 2, so their order after sorting shows whether equal IDs keep their
  // place in the list.
  add("Skin_Blue", 2);
  add("Skin_Green", 2);
  add("Plain", 9);
  list->_orderByID = list->_updateObjectsIdBasedOnObjectsArrayOrder = list->_updateObjectsIdentifiableName =
      true;
  list->_nameSplitSeparator = "_";
  // Index 1 is the second piece, so "Skin_Red" gives "Red". "Plain" has no second piece and keeps
  // its old name.
  list->_nameSplitIndex = 1;
  list->FindAllObjects();
  std::vector<std::string> names;
  std::vector<int32_t> ids;
  for (auto& item : list->GetObjects())
    names.push_back(item->GetName() + ":" + item->Name), ids.push_back(item->ID);
  EXPECT_THAT(names, ElementsAre("Skin_Blue:Blue", "Skin_Green:Green", "Skin_Red:Red", "Plain:old"));
  // Numbering follows sorting, so the old IDs 2, 2, 5 and 9 become 0 to 3 and the duplicate
  // disappears. Numbering first would have fixed the unsorted order instead.
  EXPECT_THAT(ids, ElementsAre(0, 1, 2, 3));
}

TEST_F(EconomyTest, NewDefinitionsCarryTheirDefaults) {
  auto* item = Asset<InventoryItemInfo>("Potion");
  EXPECT_EQ(item->ItemImageScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(item->ItemModelOffset(), engine::Vector3(0, 0, 0));
  EXPECT_FALSE(item->CustomImageScale() || item->CustomModelScale());
  item->_maxStackSize = 10;
  // The stored maximum of 10 has no effect until the item is marked stackable; before that a stack
  // holds one.
  EXPECT_EQ(item->MaxStackSize(), 1);
  item->_stackable = true;
  EXPECT_EQ(item->MaxStackSize(), 10);
  ShopItemPrice price;
  EXPECT_TRUE(price.SaveWatchedAdsCount());
  EXPECT_EQ(price.NextBuyDelay(), 0);
}

}  // namespace
}  // namespace items::test
