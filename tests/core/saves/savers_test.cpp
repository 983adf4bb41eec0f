/*
 * Checks the saver and loader components and the currency helper by comparing them with what
 * engine::Storage::Saves() holds. Components are added to an inactive object, configured through
 * their fields and then activated, so that start behaviour sees the finished setup. Events append
 * labels to one trace per test, which makes both the number and the order of callbacks checkable.
 * Frames() moves the world on where saving or loading waits for a frame.
 */
#include "core/saves/savers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/core_fixture.h"
#include "core/saves/currency_helper.h"
#include "engine/base/type_registry.h"

namespace core::test {
namespace {

using ::testing::ElementsAre;

struct SaversTest : CoreTest {
  template <class C>
  C* Add() {
    engine::SceneObject* object = world.CreateSceneObject("Holder");
    // Deactivation comes before AddComponent, so each test can set fields first and decide with
    // SetActive(true) when start behaviour may run.
    object->SetActive(false);
    return object->AddComponent<C>();
  }
  template <class T>
  void Row(SaveLoaderBase<T>* loader, T value, const std::string& label) {
    LoaderConditionEvent<T> row;
    row._value = value;
    // The label is captured by value because the event fires long after this call's reference
    // parameter has gone.
    row._event.AddListener(engine::Unowned([this, label] { trace.push_back(label); }));
    loader->_loaderConditionEvents.push_back(std::move(row));
  }
  std::vector<std::string> trace;
};

TEST_F(SaversTest, SaversWriteUnderTheMemberNameOfTheChosenEnumeration) {
  auto* saver = Add<SaverInt>();
  saver->_saveNamesType = SaveNamesTypes::Custom;
  saver->_customSaveName = CustomSaveNames::GoldHeadFailedTriggersCount;
  saver->_saveOnStart = true;
  saver->_valueToSave = 4;
  saver->GetSceneObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("GoldHeadFailedTriggersCount", 0), 4);

  auto* flag = Add<SaverBool>();
  flag->_defaultSaveName = DefaultSaveNames::SoundEnabled;
  // This saver's object stays inactive: a direct Save call writes without any activation.
  flag->Save(true);
  EXPECT_TRUE(engine::Storage::Saves().Get<bool>("SoundEnabled", false));
  flag->_saveNamesType = static_cast<SaveNamesTypes>(7);  // no enumeration: the empty key
  flag->Save(true);
  EXPECT_TRUE(engine::Storage::Saves().Get<bool>("", false));
}

TEST_F(SaversTest, LoadRaisesTheValueThenEveryMatchingRowInOrder) {
  auto* loader = Add<SaveLoaderBool>();
  loader->_defaultSaveName = DefaultSaveNames::MusicEnabled;
  loader->_defaultValue = true;
  loader->_loadOnStart = true;
  loader->OnSaveLoad.AddListener(engine::Unowned([this](bool v) { trace.push_back(v ? "true" : "false"); }));
  Row(loader, true, "on");
  Row(loader, false, "off");
  // Nothing is stored, so the default true is loaded. The first and third rows match it and the
  // middle one is skipped, giving the event's "true" followed by two labels.
  Row(loader, true, "on again");
  loader->GetSceneObject().SetActive(true);
  Frames(1);
  EXPECT_THAT(trace, ElementsAre("true", "on", "on again"));
}

TEST_F(SaversTest, AWatchingLoaderChecksEveryFrameFromOneSecondOnAndLoadsOnChange) {
  auto watch = [this](DefaultSaveNames key, const std::string& label) {
    auto* loader = Add<SaveLoaderInt>();
    loader->_defaultSaveName = key;
    loader->_invokeOnChange = true;
    loader->OnSaveLoad.AddListener(
        engine::Unowned([this, label](int32_t v) { trace.push_back(label + std::to_string(v)); }));
    loader->GetSceneObject().SetActive(true);
    return loader;
  };
  engine::Storage::Saves().Set<int32_t>("LosesCount", 2);
  auto* loader = watch(DefaultSaveNames::LosesCount, "loses ");
  watch(DefaultSaveNames::EarnedStarsCount, "stars ");  // nothing stored: equal to the default 0
  Frames(45);
  EXPECT_TRUE(trace.empty());
  // The first check falls somewhere in frames 46 to 55: the trace is still empty after 45 frames
  // and holds one entry after 55.
  Frames(10);
  EXPECT_THAT(trace, ElementsAre("loses 2"));
  engine::Storage::Saves().Set<int32_t>("LosesCount", 3);
  Frames(2);
  // Writing the same 3 again must not raise the event, because a load follows a changed value and
  // not a write.
  engine::Storage::Saves().Set<int32_t>("LosesCount", 3);
  Frames(2);
  EXPECT_THAT(trace, ElementsAre("loses 2", "loses 3"));
  EXPECT_EQ(loader->LoadedValue(), 3);

  // A text loader watching loads at start even with loading at start off.
  engine::Storage::Saves().Set<std::string>("SelectedItemID", "hat");
  auto* text = Add<SaveLoaderString>();
  text->_defaultSaveName = DefaultSaveNames::SelectedItemID;
  text->_invokeOnChange = true;
  text->GetSceneObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(text->LoadedValue(), "hat");

  // With its object destroyed, the watcher must not react to the 5 written next, so the trace
  // keeps its two entries.
  world.Destroy(&loader->GetSceneObject(), true);
  engine::Storage::Saves().Set<int32_t>("LosesCount", 5);
  Frames(2);
  EXPECT_THAT(trace, ElementsAre("loses 2", "loses 3"));
}

TEST_F(SaversTest, BalancesLiveUnderCurrencyKeysAndStopAtTheLimitsInsteadOfWrapping) {
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Soft), 0);
  CurrencyHelper::AddCurrency(CurrencyTypes::Soft, 5);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("Currency_Soft", 0), 5);
  CurrencyHelper::SaveCurrency(CurrencyTypes::Hard, 3);
  // 3 - 10 gives -7: balances may go below zero and are held only at the limits of int32_t.
  CurrencyHelper::SubtractCurrency(CurrencyTypes::Hard, 10);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Hard), -7);
  CurrencyHelper::SaveCurrency(CurrencyTypes::Ads, std::numeric_limits<int32_t>::max());
  CurrencyHelper::AddCurrency(CurrencyTypes::Ads, 1);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Ads), std::numeric_limits<int32_t>::max());
  CurrencyHelper::SaveCurrency(CurrencyTypes::Ads, std::numeric_limits<int32_t>::min());
  CurrencyHelper::SubtractCurrency(CurrencyTypes::Ads, 1);
  EXPECT_EQ(CurrencyHelper::GetCurrency(CurrencyTypes::Ads), std::numeric_limits<int32_t>::min());
}

TEST_F(SaversTest, SaversAndLoadersAreRegisteredUnderTheirNames) {
  for (const char* name :
       {"SaverBool", "SaverInt", "SaverString", "SaveLoaderBool", "SaveLoaderInt", "SaveLoaderString"}) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(name);
    // ASSERT ends the test here on a missing name, since the next line dereferences the pointer.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->create) << name;
  }
}

}  // namespace
}  // namespace core::test
