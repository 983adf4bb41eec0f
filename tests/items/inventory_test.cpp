/*
 * Checks how an InventorySystem stores, refuses, moves and announces items, and how PickableItem
 * hands items to it or carries dropped ones. The fixture builds definitions and item records, then
 * an inventory whose sections are set before its object becomes active; listeners write adds and
 * removes into `trace` as text such as "+Coin 7". Tests compare return values, amounts per cell
 * and the order of the trace. The long random test keeps its own count of units beside the
 * inventory and compares the two after each step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "items/inventory/inventory_system.h"
#include "items/inventory/pickable_item.h"
#include "items/items_fixture.h"

namespace items::test {
namespace {

using ::testing::ElementsAre;

struct InventoryTest : ItemsTest {
  InventoryItemInfo* Stack(const std::string& name, int32_t size) {
    auto* info = Asset<InventoryItemInfo>(name);
    info->Name = name;
    info->_stackable = true;
    info->_maxStackSize = size;
    return info;
  }
  EquippableInfo* Gear(const std::string& name, EquipmentSlots slots) {
    auto* info = Asset<EquippableInfo>(name);
    info->Name = name;
    info->_equipmentSlot = slots;
    return info;
  }
  static ItemDataPtr Item(InventoryItemInfo* info) {
    auto item = std::make_shared<ItemData>();
    item->SetInfo(info);
    return item;
  }
  // The object stays inactive while the component is added, because activation initialises the
  // inventory: sections and starting cells must be in place by then. The listeners are connected
  // before that too, so items announced during start-up also land in `trace`.
  InventorySystem* Inventory(std::vector<InventoryInfo> sections, std::vector<InventoryCellData> start = {}) {
    engine::SceneObject* object = Inactive("Hero");
    auto* inventory = object->AddComponent<InventorySystem>();
    inventory->_inventoryInfos = std::move(sections);
    inventory->_startInventoryCells = std::move(start);
    inventory->OnInventoryItemAdd.AddListener(
        engine::Unowned([this](ItemDataPtr item, int32_t amount, InventoryType) {
          trace.push_back(fmt::format("+{} {}", item->GetInfo()->GetName(), amount));
        }));
    inventory->OnInventoryItemRemove.AddListener(
        engine::Unowned([this](ItemDataPtr item, int32_t amount, InventoryType) {
          trace.push_back(fmt::format("-{} {}", item->GetInfo()->GetName(), amount));
        }));
    object->SetActive(true);
    return inventory;
  }
  static std::vector<int32_t> Amounts(InventorySystem* inventory, InventoryType type) {
    std::vector<int32_t> amounts;
    for (auto& [index, cell] : inventory->GetSection(type))
      amounts.push_back(cell->IsEmpty() ? 0 : cell->GetAmount());
    return amounts;
  }
  std::vector<std::string> trace;
};

TEST_F(InventoryTest, TheDefaultConfigurationHasOneCellPerSection) {
  // The object is already active, so the component initialises as it is added, before sections
  // could be set, and uses its defaults.
  InventorySystem* inventory = world.CreateSceneObject("Hero")->AddComponent<InventorySystem>();
  EXPECT_TRUE(inventory->GetIsInitialized());
  for (InventoryType type :
       {InventoryType::Main, InventoryType::Equipment, InventoryType::DefaultEquipment}) {
    EXPECT_EQ(inventory->GetSection(type).size(), 1u);
  }
  EXPECT_TRUE(inventory->GetInventoryInfo(InventoryType::Main)->CanHaveSameEquipmentSlotItems);
}

TEST_F(InventoryTest, StackableUnitsFillTheFirstStacksAndLeaveFromTheFirstStack) {
  InventorySystem* inventory = Inventory({{InventoryType::Main, 2, true}});
  InventoryItemInfo* coin = Stack("Coin", 5);
  ItemDataPtr coins = Item(coin);
  EXPECT_TRUE(inventory->AddItem(coins, 7, InventoryType::Main));
  EXPECT_THAT(Amounts(inventory, InventoryType::Main), ElementsAre(5, 2));
  // Two stacks of 5 hold 7 units as 5 and 2. The add of 4 is refused whole: no 3 units go in, and
  // nothing reaches the trace.
  EXPECT_FALSE(inventory->AddItem(Item(coin), 4, InventoryType::Main));  // 3 places left
  EXPECT_THAT(Amounts(inventory, InventoryType::Main), ElementsAre(5, 2));
  // The 6 units are 5 from the first cell and 1 from the second; the emptied cell stays in front
  // instead of closing up.
  EXPECT_TRUE(inventory->RemoveItem(Item(coin), 6, InventoryType::Main, false));  // by definition
  EXPECT_THAT(Amounts(inventory, InventoryType::Main), ElementsAre(0, 1));
  EXPECT_THAT(trace, ElementsAre("+Coin 7", "-Coin 6"));
}

TEST_F(InventoryTest, ANonStackableItemTakesOneCellAndARecordNotHeldIsNotRemoved) {
  InventorySystem* inventory = Inventory({{InventoryType::Main, 2, true}});
  auto* lamp = Asset<InventoryItemInfo>("Lamp");
  ItemDataPtr first = Item(lamp);
  // Two are asked for and the call succeeds, yet one cell holds one unit. The event still carries
  // the requested 2, so a listener can't take its amount as the units stored.
  EXPECT_TRUE(inventory->AddItem(first, 2, InventoryType::Main));
  EXPECT_THAT(Amounts(inventory, InventoryType::Main), ElementsAre(1, 0));
  ItemDataPtr other = Item(lamp);
  // Same definition, different record: without stacking, the identity of the record decides, so
  // `other` matches nothing.
  EXPECT_FALSE(inventory->RemoveItem(other, 1, InventoryType::Main, false));
  EXPECT_THAT(trace, ElementsAre("+Lamp 2"));
  EXPECT_THAT(Amounts(inventory, InventoryType::Main), ElementsAre(1, 0));
  // Dropping it cannot make a copy either.
  EXPECT_FALSE(
      inventory->DropItem(other, 1, InventoryType::Main, {}, {0, 0, 0, 0}, {}, {}, engine::ForceMode::Force));
  EXPECT_TRUE(inventory->RemoveItem(first, 1, InventoryType::Main, false));
  EXPECT_THAT(Amounts(inventory, InventoryType::Main), ElementsAre(0, 0));
}

TEST_F(InventoryTest, AnItemCoveredByAnEquippedItemsSlotsIsRefusedWithTheBusyMessage) {
  InventorySystem* inventory = Inventory({{InventoryType::Equipment, 3, false}});
  EXPECT_TRUE(
      inventory->AddItem(Item(Gear("Bow", EquipmentSlots::HandsEquipment)), 1, InventoryType::Equipment));
  engine::LogCapture log;
  EXPECT_FALSE(inventory->AddItem(Item(Gear("Dagger", EquipmentSlots::RightHandEquipment)), 1,
                                  InventoryType::Equipment));
  EXPECT_TRUE(log.Contains("[Inventory]: Can't add 'Dagger', because slot 'RightHandEquipment' is busy",
                           engine::LogLevel::Error));

  // The check runs one way: a new item is refused when its slots lie within those of an equipped
  // one. In the reverse order the Bow's wider set does not lie within the Dagger's slot, so both
  // are held.
  InventorySystem* second = Inventory({{InventoryType::Equipment, 3, false}});
  EXPECT_TRUE(
      second->AddItem(Item(Gear("Dagger", EquipmentSlots::RightHandEquipment)), 1, InventoryType::Equipment));
  EXPECT_TRUE(
      second->AddItem(Item(Gear("Bow", EquipmentSlots::HandsEquipment)), 1, InventoryType::Equipment));
}

TEST_F(InventoryTest, TheDefaultHandsComeBackWhenTheSlotEmptiesAndStayWhenAnAddIsRefused) {
  EquippableInfo* fists = Gear("Fists", EquipmentSlots::HandsEquipment);
  InventoryCellData start;
  start.InventoryType = InventoryType::DefaultEquipment;
  start.CellData._itemData = Item(fists);
  start.CellData._amount = 1;
  InventorySystem* inventory =
      Inventory({{InventoryType::Equipment, 1, false}, {InventoryType::DefaultEquipment, 1, false}}, {start});
  ItemDataPtr defaults = start.CellData._itemData;
  CellDataPtr cell;
  // The test never adds the fists to Equipment: activation placed them there from the
  // DefaultEquipment section.
  ASSERT_TRUE(inventory->GetCellDataByItemData(defaults, InventoryType::Equipment, cell));
  EXPECT_EQ(inventory->GetDefaultEquipmentItemData(EquipmentSlots::All), defaults);
  EXPECT_FALSE(inventory->RemoveItem(defaults, 1, InventoryType::Equipment, true));

  ItemDataPtr sword = Item(Gear("Sword", EquipmentSlots::HandsEquipment));
  // Equipment has a single cell, so the sword fits only because the fists give up theirs.
  EXPECT_TRUE(inventory->AddItem(sword, 1, InventoryType::Equipment));
  EXPECT_FALSE(inventory->GetCellDataByItemData(defaults, InventoryType::Equipment, cell));
  EXPECT_TRUE(inventory->RemoveItem(sword, 1, InventoryType::Equipment, true));
  EXPECT_TRUE(inventory->GetCellDataByItemData(defaults, InventoryType::Equipment, cell));

  // Refused for lack of room (a stack of two): the default is back in its slot and in use.
  auto* gloves = Gear("Gloves", EquipmentSlots::HandsEquipment);
  // With stacks of 1, two gloves need two cells and there is one. The fists hold that cell before
  // the call and must hold it again after the refusal.
  gloves->_stackable = true;
  gloves->_maxStackSize = 1;
  EXPECT_FALSE(inventory->AddItem(Item(gloves), 2, InventoryType::Equipment));
  EXPECT_TRUE(inventory->GetCellDataByItemData(defaults, InventoryType::Equipment, cell));
  EXPECT_EQ(inventory->GetDefaultEquipmentItemData(EquipmentSlots::HandsEquipment), defaults);
}

TEST_F(InventoryTest, ADefaultThatCouldNotBePlacedIsNotInUse) {
  InventoryCellData start;
  start.InventoryType = InventoryType::DefaultEquipment;
  start.CellData._itemData = Item(Gear("Fists", EquipmentSlots::HandsEquipment));
  start.CellData._amount = 1;
  // No room in the equipment: the refill fails and lists nothing.
  InventorySystem* inventory =
      Inventory({{InventoryType::Equipment, 0, false}, {InventoryType::DefaultEquipment, 1, false}}, {start});
  // Null even for `All`: being configured as a default is not enough, the item must have found a
  // cell in Equipment.
  EXPECT_EQ(inventory->GetDefaultEquipmentItemData(EquipmentSlots::All), nullptr);
}

TEST_F(InventoryTest, SwapsAnnounceRemovalsBeforeAdditions) {
  InventorySystem* inventory =
      Inventory({{InventoryType::Main, 2, true}, {InventoryType::Equipment, 1, false}});
  ItemDataPtr apple = Item(Stack("Apple", 9));
  ItemDataPtr pear = Item(Stack("Pear", 9));
  inventory->AddItem(apple, 3, InventoryType::Main);
  inventory->AddItem(pear, 2, InventoryType::Main);
  trace.clear();
  auto& main = inventory->GetSection(InventoryType::Main);
  inventory->SwapCellData(main.at(0), main.at(1));
  // Both removals come before either addition, so a listener that tracks contents does not count
  // an item in two cells at once. The additions follow cell order: the pears are now in cell 0,
  // the apples in cell 1.
  EXPECT_THAT(trace, ElementsAre("-Apple 3", "-Pear 2", "+Pear 2", "+Apple 3"));
  trace.clear();
  EXPECT_TRUE(inventory->TransferCellData(main.at(0), InventoryType::Equipment));
  EXPECT_THAT(trace, ElementsAre("-Pear 2", "+Pear 2"));
  EXPECT_EQ(inventory->GetItemsAmount(pear, InventoryType::Equipment), 2);
  EXPECT_FALSE(inventory->TransferCellData(main.at(1), InventoryType::Equipment));
}

TEST_F(InventoryTest, SlotSetsContainAndReadAsText) {
  EXPECT_TRUE(SlotsWithin(EquipmentSlots::HandsEquipment, EquipmentSlots::All));
  // Containment goes by the bits, not the names: LeftHand is not part of LeftHandEquipment. The
  // empty set lies within Head, though it shares no bit with it.
  EXPECT_FALSE(SlotsWithin(EquipmentSlots::LeftHand, EquipmentSlots::LeftHandEquipment));
  EXPECT_TRUE(SlotsWithin(static_cast<EquipmentSlots>(0), EquipmentSlots::Head));
  EXPECT_EQ(SlotsText(static_cast<EquipmentSlots>(3)), "Head, Body");
  EXPECT_EQ(SlotsText(EquipmentSlots::HandsEquipment), "HandsEquipment");
}

// Compares the inventory with a simple model: `balance` holds, per definition, the units accepted
// minus the units removed, and Main plus Equipment must agree after each of 400 steps. Refused
// calls are part of the mix and must change nothing.
TEST_F(InventoryTest, OverRandomAddsRemovesSwapsTransfersAndDropsNoUnitAppearsOrVanishes) {
  engine::SceneObject* pickupTemplate = world.CreateSceneObject("Pickup");
  pickupTemplate->AddComponent<PickableItem>();
  std::vector<InventoryItemInfo*> infos = {Stack("Coin", 4), Stack("Gem", 2),
                                           Asset<InventoryItemInfo>("Lamp"),
                                           Gear("Sword", EquipmentSlots::RightHandEquipment)};
  core::FastAssetReferenceSettings<engine::SceneObject> held;
  held._loadedAsset = pickupTemplate;
  for (InventoryItemInfo* info : infos) info->_template.SetSettings(held);
  InventorySystem* inventory = Inventory({{InventoryType::Main, 4, true},
                                          {InventoryType::Equipment, 2, false},
                                          {InventoryType::DefaultEquipment, 1, false}});
  const std::vector<InventoryType> sections = {InventoryType::Main, InventoryType::Equipment};
  // The fixed seed gives the same numbers on each run. Plain `%` keeps them alike across standard
  // libraries, which `std::uniform_int_distribution` does not promise. `pick` needs `n` above 0,
  // hence the check for empty `records` below.
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<int64_t> balance(infos.size(), 0);  // added minus removed, by definition
  std::vector<ItemDataPtr> records;
  int64_t droppedUnits = 0;
  engine::LogCapture quiet;
  auto cellOf = [&](InventoryType type) {
    return inventory->GetSection(type).at(pick(static_cast<int>(inventory->GetSection(type).size())));
  };
  for (int step = 0; step < 400; ++step) {
    const InventoryType section = sections[static_cast<size_t>(pick(2))];
    switch (pick(5)) {
      case 0: {
        const size_t which = static_cast<size_t>(pick(static_cast<int>(infos.size())));
        ItemDataPtr item = Item(infos[which]);
        const int32_t amount = 1 + pick(3);
        if (inventory->AddItem(item, amount, section)) {
          // A non-stackable item counts as one unit whatever amount was asked for: a Lamp with
          // amount 3 adds 1.
          balance[which] += infos[which]->Stackable() ? amount : 1;
          // Records stay in the list after their units have gone, so later steps can also ask for
          // items no longer held.
          records.push_back(item);
        }
        break;
      }
      case 1:
      case 4: {
        if (records.empty()) break;
        ItemDataPtr item = records[static_cast<size_t>(pick(static_cast<int>(records.size())))];
        const size_t which =
            static_cast<size_t>(std::find(infos.begin(), infos.end(), item->GetInfo()) - infos.begin());
        const int32_t amount = item->GetInfo()->Stackable() ? 1 + pick(2) : 1;
        const bool drop = pick(2) == 0;
        const bool done = drop ? inventory->DropItem(item, amount, section, {}, {0, 0, 0, 0}, {}, {},
                                                     engine::ForceMode::Force)
                               : inventory->RemoveItem(item, amount, section, true);
        // Success must mean that the full amount left: a partial removal, reported as done or as
        // failed, would put the balance out at the check below.
        if (done) balance[which] -= amount;
        if (done && drop) droppedUnits += amount;
        break;
      }
      case 2:
        inventory->SwapCellData(cellOf(InventoryType::Main), cellOf(InventoryType::Equipment));
        break;
      case 3:
        // Source and target may be the same section. The result is ignored because the totals must
        // stay the same whether the move happens or is refused.
        inventory->TransferCellData(cellOf(section), sections[static_cast<size_t>(pick(2))]);
        break;
    }
    // DefaultEquipment is left out because nothing in this test is put there. ASSERT stops at the
    // first step that disagrees, before later steps bury the cause.
    for (size_t i = 0; i < infos.size(); ++i) {
      ASSERT_EQ(inventory->GetItemsAmount(infos[i], InventoryType::Main) +
                    inventory->GetItemsAmount(infos[i], InventoryType::Equipment),
                balance[i])
          << "step " << step << ", " << infos[i]->GetName();
    }
  }
  // Every dropped unit lies in the world as a pickup of one.
  int64_t inPickups = 0;
  for (InventoryItemInfo* info : infos) {
    for (const auto& made : info->_template.GetAllInstantiated())
      inPickups += made->GetComponent<PickableItem>()->GetAmount();
  }
  // Without a single drop the next comparison would hold as 0 == 0 and prove nothing.
  EXPECT_GT(droppedUnits, 0);
  EXPECT_EQ(inPickups, droppedUnits);
}

TEST_F(InventoryTest, APickupGoesToTheBagWhenItsSlotIsBusyAndStaysWhenTheBagIsFull) {
  InventorySystem* inventory =
      Inventory({{InventoryType::Main, 1, true}, {InventoryType::Equipment, 1, false}});
  inventory->AddItem(Item(Gear("Axe", EquipmentSlots::RightHandEquipment)), 1, InventoryType::Equipment);
  auto makePickup = [&](const std::string& name) {
    engine::SceneObject* object = world.CreateSceneObject(name);
    auto* pickup = object->AddComponent<PickableItem>();
    pickup->_equipOnPickup = true;
    pickup->SetItemData(Item(Gear(name, EquipmentSlots::RightHandEquipment)), 1);
    return pickup;
  };
  engine::LogCapture quiet;
  PickableItem* first = makePickup("Club");
  // The pickup's object is released by the end of the frame run below. A raw pointer can't be
  // asked about that, while a Ref tests false once its target is gone.
  engine::Ref<PickableItem> firstRef(first);
  // The Axe holds the right-hand slot, so the Club goes to Main and takes its only cell, which
  // leaves the Mace nowhere to go.
  EXPECT_TRUE(first->PickupItem(*inventory));
  EXPECT_EQ(inventory->GetItemsAmount(first->GetItemData(), InventoryType::Main), 1);
  PickableItem* second = makePickup("Mace");
  engine::Ref<PickableItem> secondRef(second);
  EXPECT_FALSE(second->PickupItem(*inventory));
  Frames(1);
  EXPECT_TRUE(static_cast<bool>(secondRef));
  EXPECT_FALSE(static_cast<bool>(firstRef));  // released after the pickup
}

TEST_F(InventoryTest, AnEmptyWeaponPickupHasNoCapacityAndCanRefuseToBePickedUp) {
  InventorySystem* inventory = Inventory({{InventoryType::Main, 2, true}});
  EquippableInfo* gun = Gear("Gun", EquipmentSlots::RightHandEquipment);
  gun->_hasCapacity = true;
  gun->_pickupItemMass = 3;
  ItemDataPtr empty = Item(gun);
  auto attributes = std::make_shared<EquippableAttributes>();
  attributes->CapacityLeft = 0;
  empty->_attributes = attributes;
  engine::SceneObject* object = world.CreateSceneObject("Dropped");
  auto* body = object->AddComponent<engine::Rigidbody>();
  auto* pickup = object->AddComponent<PickableItem>();
  // The body and the listener must be in place before `SetItemData`, because that call raises the
  // event and sets the mass from the definition.
  pickup->_rigidbody = body;
  pickup->_cantPickupOnNoCapacity = true;
  int warned = 0;
  pickup->OnNoCapacity.AddListener(engine::Unowned([&] { ++warned; }));
  pickup->SetItemData(empty, 1);
  EXPECT_TRUE(pickup->GetNoCapacity());
  EXPECT_EQ(warned, 1);
  EXPECT_FLOAT_EQ(body->GetMass(), 3);
  // Main has two empty cells, so the refusal comes from the missing capacity and not from lack of
  // room.
  EXPECT_FALSE(pickup->PickupItem(*inventory));
  pickup->Throw({0, 0, 5}, {}, engine::ForceMode::VelocityChange);  // cannot be thrown
  EXPECT_EQ(body->GetVelocity(), engine::Vector3(0));
}

}  // namespace
}  // namespace items::test
