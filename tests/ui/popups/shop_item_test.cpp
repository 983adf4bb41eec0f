/*
 * Drives a ShopItem through its button and its Buy call, against a real balance, real saves and a
 * scripted ad service. A press or a Buy leads to a payment or an advertisement, and the outcome is
 * read back from event counters, the price text and the saved values. An item has to be fully
 * configured before Initialize. The cooldown tests also fix the start of the clock, because the
 * remaining time is computed from a saved purchase time. The PriceObject test at the end feeds the
 * same button from item definitions.
 */
#include "ui/popups/shop_item.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "core/saves/currency_helper.h"
#include "core/text_fields/canvas_text_field.h"
#include "engine/base/type_info.h"
#include "engine/canvas/text.h"
#include "engine/storage/storage.h"
#include "items/definitions/shop_item_helper.h"
#include "services/device/internet_time.h"
#include "ui/popups/price_object.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

using core::CurrencyHelper;
using core::CurrencyTypes;

// The three counters are shared by all items made in one test, so a test with two items would read
// their sum.
struct ShopItemTest : UiTest {
  ShopItemTest() { LoadScene(); }
  /// A buy button with a price text, not yet initialized.
  ShopItem& MakeItem(CurrencyTypes currency, int32_t price, std::string adsItemID = "") {
    engine::SceneObject* object = world.CreateSceneObject("Buy");
    object->AddComponent<engine::Text>();
    auto* field = object->AddComponent<core::CanvasTextField>();
    auto* item = object->AddComponent<ShopItem>();
    item->SetBuyButton(object->AddComponent<engine::Button>());
    item->SetPriceAmountText(engine::Ref<core::ITextField>(field));
    item->SetCurrencyType(currency);
    item->SetPriceValue(price);
    item->SetAdsItemID(std::move(adsItemID));
    item->OnPurchaseSuccess.AddListener(engine::Unowned([this](CurrencyTypes, int32_t) { ++successes; }));
    item->OnPurchaseFail.AddListener(engine::Unowned([this](CurrencyTypes, int32_t) { ++failures; }));
    item->OnAdWatched.AddListener(engine::Unowned([this] { ++watched; }));
    return *item;
  }
  // The press reaches the item only through the button's listeners. While the item has none
  // registered, as in a cooldown, a click does nothing.
  static void Click(ShopItem& item) { item.GetBuyButton()->Press(); }
  static std::string PriceText(ShopItem& item) {
    return item.GetSceneObject().GetComponent<engine::Text>()->GetText();
  }
  int successes = 0, failures = 0, watched = 0;
};

TEST_F(ShopItemTest, ASoftPriceIsPaidFromTheBalanceOrRefusedWithNothingTaken) {
  ShopItem& item = MakeItem(CurrencyTypes::Soft, 100);
  item.Initialize();
  EXPECT_EQ(PriceText(item), "100");
  int answers = 0;
  CurrencyHelper::SaveCurrency(CurrencyTypes::Soft, 99);
  item.Buy([&](bool) { ++answers; });
  // 99 is one short of the price, so the refusal has to leave all 99 in place.
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 99);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(answers, 0);  // the attempt stays pending

  CurrencyHelper::SaveCurrency(CurrencyTypes::Soft, 100);
  bool paid = false;
  // The earlier refused attempt does not block this one, unlike an advertisement still on screen.
  // A balance equal to the price is enough: 100 - 100 = 0.
  item.Buy([&](bool success) { paid = success; });
  EXPECT_TRUE(paid);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 0);
}

TEST_F(ShopItemTest, AnAdsPriceCountsWatchedAdsAcrossRunsUnderItsIdentifier) {
  ShopItem& item = MakeItem(CurrencyTypes::Ads, 3, "7_Hat");
  item.Initialize();
  EXPECT_EQ(PriceText(item), "3");
  Click(item);
  Click(item);
  EXPECT_EQ(watched, 2);
  EXPECT_EQ(successes, 0);
  // GetPriceValue gives what remains, not the configured price: 3 - 2 watched = 1.
  EXPECT_EQ(item.GetPriceValue(), 1);
  EXPECT_EQ(PriceText(item), "1");  // what is left to watch
  // The save key is the identifier followed by "_WatchCount", and it holds the ads watched rather
  // than the ads left.
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("7_Hat_WatchCount", 0), 2);
  Click(item);
  EXPECT_EQ(successes, 1);
  // The count is never reset: the next ad on that identifier buys at once.
  Click(item);
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(PriceText(item), "1");  // the next one buys

  // From here the ad service reports that no reward was earned. That counts as a failed purchase
  // and must not advance the count.
  ads->rewardedAnswer = false;
  Click(item);
  EXPECT_EQ(failures, 1);
  // Three ads for the first purchase and one for the second make 4; the failed one adds nothing.
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("7_Hat_WatchCount", 0), 4);
}

TEST_F(ShopItemTest, AnAdsPriceWithoutIdentifierCountsInMemoryAndOnePurchaseRunsAtATime) {
  ShopItem& item = MakeItem(CurrencyTypes::Ads, 2);
  item.Initialize();
  // A held advertisement stays unanswered until Answer is called, which keeps the purchase in
  // progress while a second one is tried.
  ads->hold = true;
  Click(item);
  bool refused = false;
  // A Buy during a running purchase answers its own callback with false at once and shows no
  // second advertisement. OnPurchaseFail is not what this checks.
  item.Buy([&](bool success) { refused = !success; });
  EXPECT_TRUE(refused);
  EXPECT_EQ(ads->rewardedShown, 1);
  ads->Answer(true);
  EXPECT_EQ(item.GetPriceValue(), 1);
  EXPECT_EQ(PriceText(item), "1");
  EXPECT_EQ(successes, 0);
  // The second of two ads completes the price, so only now does the purchase succeed.
  Click(item);
  ads->Answer(true);
  EXPECT_EQ(successes, 1);
}

TEST_F(ShopItemTest, ACooldownShowsTheTimeLeftAndTakesNoClickUntilItEnds) {
  // The clock starts on a whole second: from the device's clock, a start in the last 40 ms of a
  // second would put the second initialization one whole second later.
  services::InternetTime::SetStartTime(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1});
  CurrencyHelper::SaveCurrency(CurrencyTypes::Soft, 500);
  ShopItem& item = MakeItem(CurrencyTypes::Soft, 100, "Pack");
  item.SetNextBuyDelay(3600);
  item.Initialize();
  Click(item);
  EXPECT_EQ(successes, 1);
  Frames(2);
  // The saved time is 10 s before the purchase: 3590 s left, less two frames.
  EXPECT_EQ(PriceText(item), "59:49");
  // With no listener on the button, the press below cannot reach the item. The balance then shows
  // a single payment: 500 - 100 = 400.
  EXPECT_EQ(item.GetBuyButton()->OnClick.ListenerCount(), 0u);
  Click(item);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 400);
  // Initializing again cancels the running countdown before it starts its own.
  item.Initialize();
  Frames(2);
  EXPECT_EQ(PriceText(item), "59:49");
  EXPECT_EQ(item.GetBuyButton()->OnClick.ListenerCount(), 0u);
}

TEST_F(ShopItemTest, ASavedBuyTimeLaterThanNowCountsAsNow) {
  using namespace std::chrono;
  const sys_days now = year{2026} / 3 / 1;
  const struct {
    const char* why;
    sys_seconds saved;
  } cases[] = {{"a time reply of 2049, saved", sys_days{year{2049} / 7 / 1}},
               {"a clock set back a day", now + days{1}},
               {"the largest time", sys_seconds{seconds{std::numeric_limits<int64_t>::max()}}}};
  // Every pass restarts the clock, overwrites the saved time and makes a new item, so no case
  // inherits a countdown from the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    services::InternetTime::SetStartTime(now);
    // The last purchase is saved in whole seconds since the epoch, under the identifier followed
    // by "_LastTimeBuy". In the last case the value is the int64 maximum, so adding even the 60 s
    // delay to it would overflow; it has to be brought down to now first.
    engine::Storage::Saves().Set<int64_t>("Gems_LastTimeBuy", c.saved.time_since_epoch().count());
    ShopItem& item = MakeItem(CurrencyTypes::Soft, 0, "Gems");
    item.SetNextBuyDelay(60);
    item.Initialize();
    Frames(2);
    EXPECT_EQ(PriceText(item), "00:59") << "the cooldown's own length, not years";
    // Together with the two frames this passes the 60 s delay, so the button must listen again.
    // Exactly one listener also shows that the end of the cooldown did not register twice.
    Seconds(60.5);
    EXPECT_EQ(item.GetBuyButton()->OnClick.ListenerCount(), 1u);
    world.Destroy(&item.GetSceneObject());
  }
}

struct PriceObjectTest : ShopItemTest {
  // Makes a definition priced at one advertisement: a pack of 250 Soft, or a plain item. The world
  // takes ownership, so the reference stays good after the local pointer is gone.
  items::ShopItemInfo& Info(bool pack) {
    std::unique_ptr<items::ShopItemInfo> made;
    if (pack) {
      auto coins = std::make_unique<items::CurrencyItemInfo>();
      coins->_type = CurrencyTypes::Soft;
      coins->_value = 250;
      made = std::move(coins);
    } else {
      made = std::make_unique<items::ShopItemInfo>();
    }
    made->SetID(4);
    made->SetItemName(pack ? "Coins" : "Hat");
    items::ShopItemPrice price;
    price._currencyType = CurrencyTypes::Ads;
    price._priceValue = 1;
    made->_itemPrices.push_back(price);
    // The pointer is held as the base type by now, so the concrete type has to be passed along by
    // hand and must match the branch taken above.
    const engine::TypeInfo* type =
        pack ? engine::FindTypeOf<items::CurrencyItemInfo>() : engine::FindTypeOf<items::ShopItemInfo>();
    return *world.Adopt(std::move(made), type);
  }
};

TEST_F(PriceObjectTest, AnItemIsSoldOnceUntilTheNextSetDataWhileACurrencyPackStaysOnSale) {
  auto& events = RecordAnalytics();
  // The Soft price of 0 is only a placeholder: SetData replaces it with the definition's price, as
  // the advertisement shown on the first click proves.
  ShopItem& item = MakeItem(CurrencyTypes::Soft, 0);
  PriceObject price;
  price._currencyType = CurrencyTypes::Ads;
  price._shopItem = &item;
  int recorded = 0;
  price.GetOnPurchaseSuccessful().AddListener(engine::Unowned([&](CurrencyTypes, int32_t) { ++recorded; }));

  items::ShopItemInfo& hat = Info(false);
  price.SetData(&hat, hat.ItemPrices()[0]);
  Click(item);
  Click(item);  // sold: the button takes no second advertisement
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_EQ(recorded, 1);
  EXPECT_EQ(items::ShopItemHelper::GetShopItemState(hat), core::ShopItemStates::Purchased);
  // Setting the same data again puts the button back on sale, even though the item's state is
  // already Purchased.
  price.SetData(&hat, hat.ItemPrices()[0]);
  Click(item);
  EXPECT_EQ(recorded, 2);

  items::ShopItemInfo& coins = Info(true);
  price.SetData(&coins, coins.ItemPrices()[0]);
  Click(item);
  // Copied before the next click, which would append its own events and move the end of the list.
  std::vector<std::string> last(events.end() - 3, events.end());
  Click(item);
  EXPECT_EQ(recorded, 4);
  // Two hat purchases and two pack purchases make the four recorded above, and only the packs pay
  // out: 2 x 250 = 500.
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 500);
  EXPECT_EQ(last, (std::vector<std::string>{"Income reason=Item purchase 'Coins' currency=2 value=250",
                                            "Game_Purchase item_name=Coins item_id=4",
                                            "Outcome reason=Item purchase 'Coins' currency=Ads price=1"}));
}

}  // namespace
}  // namespace ui::test
