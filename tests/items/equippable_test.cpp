/*
 * Drives an Equippable through whole frames of a small world and checks, from the events it
 * raises, when uses succeed, pause, run out of capacity or wait for a reload. A test adjusts the
 * definition in `info` first, then calls `Make`, which creates the item and hooks up listeners
 * that fill the shared log and counters. A frame lasts 0.02 s and holds one physics step, so an
 * item in use makes one attempt per frame.
 */
#include "items/weapons/equippable.h"

#include "items_fixture.h"

namespace items::test {
namespace {

struct EquippableTest : ItemsTest {
  EquippableInfo* info = nullptr;
  Equippable* item = nullptr;
  std::vector<bool> used;
  int empties = 0, pausesStarted = 0, reloadsCompleted = 0;

  EquippableTest() {
    info = Asset<EquippableInfo>("Tool");
    info->_reloadTime.Time.SetValue(0.1);
  }
  // With a record passed in, the new item takes over the state that record holds. Each call adds
  // another object to the same world, and its listeners write to the same counters, so a test
  // calling this twice must stop or destroy the earlier item.
  void Make(ItemDataPtr record = nullptr) {
    engine::SceneObject* object = world.CreateSceneObject("Tool");
    item = object->AddComponent<Equippable>();
    if (!record) {
      record = std::make_shared<ItemData>();
      record->SetInfo(info);
    }
    item->Initialize(record);
    item->OnEquipmentUsed.AddListener(
        engine::Unowned([this](engine::Ref<Equippable>, bool ok) { used.push_back(ok); }));
    item->OnEquipmentCapacityEmpty.AddListener(
        engine::Unowned([this](engine::Ref<Equippable>) { ++empties; }));
    item->OnEquipmentUsePauseStarted.AddListener(
        engine::Unowned([this](engine::Ref<Equippable>) { ++pausesStarted; }));
    item->OnEquipmentReloadCompleted.AddListener(
        engine::Unowned([this](engine::Ref<Equippable>) { ++reloadsCompleted; }));
  }
  void Capacity(float capacity, float reduce) {
    info->_hasCapacity = true;
    info->_capacity = capacity;
    info->_reduceCapacityOnEveryUse = true;
    info->_reduceCapacityValue = reduce;
  }
};

TEST_F(EquippableTest, CapacityIsConsumedPerSuccessfulUseAndKeptInTheRecord) {
  Capacity(3, 1);
  Make();
  item->StartUsing();
  // Capacity goes 3, 2, 1, 0 over three uses and the fourth attempt fails; the empty event is not
  // raised again for that failed attempt.
  Frames(4);
  EXPECT_EQ(used, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(empties, 1);
  // The record keeps the capacity: a new holder of the same record starts empty and refuses to start.
  ItemDataPtr record = item->GetItemData();
  world.Destroy(&item->GetSceneObject(), true);
  Make(record);
  EXPECT_EQ(item->Attributes()->CapacityLeft, 0);
  item->StartUsing();
  EXPECT_FALSE(item->IsUsing());
}

TEST_F(EquippableTest, ReduceValuesClampCapacity) {
  struct Case {
    // Results stay between 0 and the capacity of 4: 1 - 2 ends at 0, and a negative reduction
    // adds, so 2 + 5 ends at 4. Reaching 0 raises the empty event.
    float left, reduce, expected;
    int empties;
  } cases[] = {{1, 2, 0, 1}, {2, -5, 4, 0}, {1, 1, 0, 1}};
  for (const Case& c : cases) {
    Capacity(4, c.reduce);
    empties = 0;
    used.clear();
    Make();
    item->Attributes()->CapacityLeft = c.left;
    item->StartUsing();
    Frames(1);
    // The item stays in the world, so without this it would go on logging uses during the next
    // case.
    item->StopUsing();
    EXPECT_EQ(item->Attributes()->CapacityLeft, c.expected) << c.left << " " << c.reduce;
    EXPECT_EQ(empties, c.empties) << c.left << " " << c.reduce;
  }
}

TEST_F(EquippableTest, StartUsingAtTimeScaleZeroDoesNothing) {
  Make();
  world.Time().timeScale = 0;
  int started = 0;
  item->OnEquipmentStartUsing.AddListener(engine::Unowned([&](engine::Ref<Equippable>) { ++started; }));
  item->StartUsing();
  EXPECT_FALSE(item->IsUsing());
  EXPECT_EQ(started, 0);
}

TEST_F(EquippableTest, FirstPauseWithoutRegularPauseLetsEveryLaterAttemptSucceed) {
  info->_firstUsePause.Time.SetValue(0.05);
  Make();
  item->StartUsing();
  // The pause lasts two and a half frames, so the test leaves open which attempt succeeds first
  // and checks only the two ends of the log.
  Frames(8);
  // 0.05 s of first pause: the early attempts fail, then every physics step succeeds.
  ASSERT_GE(used.size(), 7u);
  EXPECT_FALSE(used[0]);
  EXPECT_TRUE(used[used.size() - 1]);
  EXPECT_TRUE(used[used.size() - 2]);
  EXPECT_TRUE(used[used.size() - 3]);
  EXPECT_EQ(pausesStarted, 1);
}

TEST_F(EquippableTest, FirstPauseOfZeroEndsAtOnceSoTheSecondAttemptSucceedsToo) {
  Configure(*info, R"({"_firstUsePause": {"Time": {"_normalValue": 0}, "Scheduler": "TimeScale"},
                       "_usePause": {"Time": {"_normalValue": 0.05}, "Scheduler": "TimeScale"}})");
  Make();
  std::vector<std::string> order;
  item->OnEquipmentUsePauseStarted.AddListener(
      engine::Unowned([&](engine::Ref<Equippable>) { order.push_back("started"); }));
  item->OnEquipmentUsePauseCompleted.AddListener(
      engine::Unowned([&](engine::Ref<Equippable>) { order.push_back("completed"); }));
  item->StartUsing();
  Frames(4);
  // The empty first pause ends inside its start; the regular pause then spaces the attempts.
  EXPECT_EQ(used, (std::vector<bool>{true, true, false, false}));
  ASSERT_GE(order.size(), 2u);
  // Completion is raised inside the start call, before the start event itself, so listeners hear
  // the two in reverse order.
  EXPECT_EQ(order[0], "completed");
  EXPECT_EQ(order[1], "started");
}

TEST_F(EquippableTest, StoppingDuringTheFirstPauseWaitsItAgain) {
  info->_firstUsePause.Time.SetValue(0.05);
  info->_usePause.Time.SetValue(0.05);
  Make();
  item->StartUsing();
  Frames(1);
  item->StopUsing();
  // Five idle frames, 0.1 s, outlast both pauses, so the failure below can come only from a first
  // pause begun afresh.
  Frames(5);
  used.clear();
  item->StartUsing();
  Frames(1);
  EXPECT_EQ(used, (std::vector<bool>{false}));
}

TEST_F(EquippableTest, OneUseLoopWhenStoppedAndStartedInOneStep) {
  Make();
  item->StartUsing();
  Frames(1);
  item->StopUsing();
  item->StartUsing();
  Frames(3);
  // One attempt before the restart and three after it; a surviving old loop would double the last
  // three and give 7.
  EXPECT_EQ(used.size(), 4u);
}

TEST_F(EquippableTest, ReloadTakesItsTimeScaledOnACopy) {
  info->_isReloadable = true;
  Make();
  int called = 0;
  item->ReloadTimeMultiplier = 2;
  EXPECT_TRUE(item->StartReload(engine::Unowned([&] { ++called; })));
  EXPECT_FALSE(item->StartReload());
  EXPECT_TRUE(item->IsReloading());
  EXPECT_NEAR(item->ReloadTimeLeft(), 0.2, 1e-6);
  EXPECT_DOUBLE_EQ(info->_reloadTime.Time.GetValue(), 0.1);
  // Attempts fail while reloading.
  item->StartUsing();
  Frames(3);
  EXPECT_EQ(used, (std::vector<bool>{false, false, false}));
  // Thirteen frames in all, 0.26 s, outlast the 0.2 s reload, and use resumes without another
  // `StartUsing`.
  Frames(10);
  EXPECT_FALSE(item->IsReloading());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(reloadsCompleted, 1);
  EXPECT_TRUE(used.back());
}

TEST_F(EquippableTest, StopReloadForgetsTheCallback) {
  info->_isReloadable = true;
  Make();
  EXPECT_FALSE(item->StopReload());
  int called = 0;
  item->StartReload(engine::Unowned([&] { ++called; }));
  EXPECT_TRUE(item->StopReload());
  // 0.2 s is twice the reload time, enough for a reload still running to finish and call back.
  Frames(10);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(reloadsCompleted, 0);
  EXPECT_EQ(item->ReloadTimeLeft(), 0);
}

TEST_F(EquippableTest, InitializingWithoutAnEquippableDefinitionFails) {
  engine::SceneObject* object = world.CreateSceneObject("Tool");
  item = object->AddComponent<Equippable>();
  auto record = std::make_shared<ItemData>();
  record->SetInfo(Asset<InventoryItemInfo>("Plain"));
  EXPECT_THROW(item->Initialize(record), engine::ArgumentError);
  EXPECT_FALSE(item->Initialized());
}

}  // namespace
}  // namespace items::test
