/*
 * Checks how the trigger chooses an unowned skin, wins it through a rewarded ad and reports the
 * purchase. Ownership is saved first, because the offer is chosen while the frames in Place run.
 * PurchaseSkin then asks the test ads manager, whose answer decides whether the skin is won; saved
 * states, bus messages and analytics lines show the result.
 */
#include "ui/shop/skin_reward_trigger.h"

#include <gtest/gtest.h>

#include "ui/shop/shop_fixture.h"

namespace ui::test {
namespace {

using S = core::ShopItemStates;

struct SkinRewardTriggerTest : ShopTest {
  // Returns a Ref, since the trigger may have removed itself during the two frames. It hides the
  // base Place, hence the qualified call; Trigger() dereferences the result and so needs a skin
  // still unowned.
  engine::Ref<SkinRewardTrigger> Place() {
    engine::Ref<SkinRewardTrigger> trigger(
        ShopTest::Place("templates/trigger")->GetComponent<SkinRewardTrigger>());
    Frames(2);  // its start chooses the offer, the buy button arms
    return trigger;
  }
  SkinRewardTrigger& Trigger() { return *Place(); }
  std::vector<items::ShopItemInfo*> All() { return {Item("a"), Item("b"), Item("c"), Item("d")}; }
};

TEST_F(SkinRewardTriggerTest, WithEverySkinOwnedTheTriggerRemovesItself) {
  for (items::ShopItemInfo* item : All()) Save(item, S::Purchased);
  engine::Ref<SkinRewardTrigger> trigger = Place();
  EXPECT_FALSE(trigger);
}

TEST_F(SkinRewardTriggerTest, WatchingTheAdBuysAndPicksTheOfferedSkinOnly) {
  Save(Item("a"), S::Picked);
  RecordAnalytics();
  std::shared_ptr<int> invincible = Count("Invincible");
  SkinRewardTrigger& trigger = Trigger();
  items::ShopItemInfo* offered = trigger.GetSelectedSkinInfo().Get();
  ASSERT_NE(offered, nullptr);
  EXPECT_NE(offered, Item("a"));  // only skins not owned are offered
  EXPECT_TRUE(trigger.GetTransform().Find("Offer")->GetSceneObject().IsActiveSelf());  // an ad is loaded

  // The ads manager answers inside this call, so the results can be checked without running
  // frames.
  trigger.PurchaseSkin({});
  EXPECT_EQ(StateOf(offered), S::Picked);
  // Picking the new skin moves the old one from Picked to Purchased.
  EXPECT_EQ(StateOf(Item("a")), S::Purchased);
  for (items::ShopItemInfo* other : All())
    if (other != offered && other != Item("a")) EXPECT_EQ(StateOf(other), S::NotPurchased);
  EXPECT_EQ(*invincible, 1);
  ASSERT_EQ(analytics->size(), 2u);
  EXPECT_EQ((*analytics)[0], "Game_Purchase item_name=" + offered->GetItemName() +
                                 " item_id=" + std::to_string(offered->GetID()));
  EXPECT_TRUE((*analytics)[1].starts_with("Outcome reason=Item purchase '" + offered->GetItemName() + "'"));
  // The price is 1 whichever skin was offered, even b with its price of 20 coins.
  EXPECT_TRUE((*analytics)[1].ends_with(" price=1"));
}

TEST_F(SkinRewardTriggerTest, EnteringAgainDuringTheAdIsRefusedAndTheSkinIsStillWon) {
  ads->hold = true;
  SkinRewardTrigger& trigger = Trigger();
  items::ShopItemInfo* offered = trigger.GetSelectedSkinInfo().Get();
  trigger.PurchaseSkin({});
  trigger.PurchaseSkin({});
  // A second ad would raise this to 2 and overwrite the callback held for the first.
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_TRUE(trigger.GetIsBuying());
  ads->Answer(true);
  EXPECT_FALSE(trigger.GetIsBuying());
  EXPECT_EQ(StateOf(offered), S::Picked);
}

TEST_F(SkinRewardTriggerTest, AFailedAdGivesNothingAndAPickElsewhereChangesTheOffer) {
  ads->rewardedAnswer = false;
  SkinRewardTrigger& trigger = Trigger();
  items::ShopItemInfo* offered = trigger.GetSelectedSkinInfo().Get();
  trigger.PurchaseSkin({});
  EXPECT_EQ(StateOf(offered), S::NotPurchased);
  EXPECT_FALSE(trigger.GetIsBuying());

  // The offered skin bought and picked in the shop: the trigger offers one of the others.
  Save(offered, S::Picked);
  // No frame runs after this message, so the trigger must change its offer while handling it.
  core::EventController::Invoke(core::DefaultEventMessage::OnShopItemPicked,
                                engine::Ref<items::ShopItemInfo>(offered));
  ASSERT_NE(trigger.GetSelectedSkinInfo().Get(), nullptr);
  EXPECT_NE(trigger.GetSelectedSkinInfo().Get(), offered);
}

}  // namespace
}  // namespace ui::test
