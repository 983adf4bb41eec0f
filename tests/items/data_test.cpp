/*
 * Feeds JSON settings, written as data files have them, into damage, currency and inventory
 * components and checks that the values arrive in the right fields and types. Configure does the
 * reading; the asserts then look at plain numbers, enum names, nested records, tag references and
 * lists. The second test covers the opposite case, where a misspelt or unsupported field has to
 * stop the reading with a useful message.
 */
#include <gtest/gtest.h>

#include "items/damage/damagable_by_collision.h"
#include "items/damage/damager.h"
#include "items/definitions/currency_adder.h"
#include "items/inventory/inventory_system.h"
#include "items/items_fixture.h"

namespace items::test {
namespace {

using DataTest = ItemsTest;

// Settings written the way data files write them reach the components.
TEST_F(DataTest, DamageCurrencyAndInventorySettingsReadFromData) {
  // The tag has to exist before the settings are read, because they refer to it by the path
  // "tags/Heavy".
  MakeTag("Heavy");
  engine::SceneObject* object = Inactive("Part");
  auto* part = object->AddComponent<DamagableByCollision>();
  Configure(*part, R"({"_damagableInfo": {"_minValueToDamage": 2, "_damageValueMultiplierOverridesByTag":
      [{"_tag": "tags/Heavy", "_value": 3}], "_stopSendEventsAfterDeath": false},
      "_forceMode": "Impulse", "_multiplyByMass": true,
      "_collisionVelocityDamageValueMultiplierTags": [{"_tag": "tags/Heavy", "_value": {"_normalValue": 2}}],
      "_onCollisionStopMultiplier": 0.5})");
  EXPECT_FLOAT_EQ(part->_damagableInfo.MinValueToDamage(), 2);
  ASSERT_EQ(part->_damagableInfo._damageValueMultiplierOverridesByTag.size(), 1u);
  EXPECT_FLOAT_EQ(part->_damagableInfo._damageValueMultiplierOverridesByTag[0].GetValue(), 3);
  EXPECT_FALSE(part->_damagableInfo._stopSendEventsAfterDeath);
  EXPECT_EQ(part->_forceMode, engine::ForceMode::Impulse);
  // Two forms of value meet here. The override above holds a bare number, while this row holds a
  // value object written with "_normalValue", so a second GetValue is needed to reach the 2.
  EXPECT_FLOAT_EQ(part->_collisionVelocityDamageValueMultiplierTags[0].GetValue().GetValue(), 2);

  auto* zone = object->AddComponent<Damager>();
  Configure(*zone, R"({"_damageTriggerType": "Raycast", "_damageOriginType": "ForceFromTransform",
      "_damagerInfo": {"Damage": {"_normalValue": 7}, "KillInstantly": true, "DamageDuration": {"Time": {"_normalValue": 2}}}})");
  EXPECT_EQ(zone->_damageTriggerType, Damager::DamageTriggerTypes::Raycast);
  EXPECT_FLOAT_EQ(zone->_damagerInfo.Damage.GetValue(), 7);
  // The duration is held by pointer. Its presence in the data has to create the object before the
  // nested time can be read, so this must stop the test before the next line dereferences it.
  ASSERT_TRUE(zone->_damagerInfo.DamageDuration);
  EXPECT_DOUBLE_EQ(zone->_damagerInfo.DamageDuration->Time.GetValue(), 2);

  auto* adder = object->AddComponent<CurrencyAdder>();
  Configure(*adder, R"({"_addOnStart": true, "_currencyAdderInfos": [{"CurrencyTypeToAdd": "Hard",
      "ValueTypeToAdd": "SetValue", "CurrencyValueToAdd": {"_normalValue": 4},
      "FlyingCurrencyInfo": {"IncreaseValueType": "IncreaseEachTimeOriginReached"}}]})");
  ASSERT_EQ(adder->_currencyAdderInfos.size(), 1u);
  EXPECT_EQ(adder->_currencyAdderInfos[0].CurrencyTypeToAdd, core::CurrencyTypes::Hard);
  EXPECT_EQ(adder->_currencyAdderInfos[0].FlyingCurrencyInfo.IncreaseValueType,
            FlyingCurrencyInfo::IncreaseValueTypes::IncreaseEachTimeOriginReached);
  EXPECT_FLOAT_EQ(adder->_currencyAdderInfos[0].Multiplier.GetValue(), 1);  // the default stays

  auto* inventory = object->AddComponent<InventorySystem>();
  Configure(
      *inventory,
      R"({"_inventoryInfos": [{"InventoryType": "Main", "Size": 3, "CanHaveSameEquipmentSlotItems": true}]})");
  object->SetActive(true);
  // The sections are looked at only after activation. A size of 3 gives three slots at once, even
  // with no items, and a type that is not listed gets no entry in the map.
  EXPECT_EQ(inventory->GetSection(InventoryType::Main).size(), 3u);
  EXPECT_FALSE(inventory->Inventories.contains(InventoryType::Equipment));
}

TEST_F(DataTest, AnUnknownFieldIsAnErrorThatSaysWhere) {
  auto* adder = Inactive("Reward")->AddComponent<CurrencyAdder>();
  try {
    // The first field is valid, so only "Amount" can cause the failure. It sits inside a list
    // element, which shows that nested records are checked too.
    Configure(*adder, R"({"_currencyAdderInfos": [{"CurrencyTypeToAdd": "Hard", "Amount": 4}]})");
    // FAIL returns from the test and does not throw, so the handler below sees only errors raised
    // by the reading.
    FAIL() << "an unknown field was accepted";
  } catch (const std::exception& failure) {
    // The message must name both the source and the field; with only one of them, a mistake in a
    // large set of data would be hard to find.
    EXPECT_NE(std::string(failure.what()).find("test.json"), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("Amount"), std::string::npos) << failure.what();
  }
}

}  // namespace
}  // namespace items::test
