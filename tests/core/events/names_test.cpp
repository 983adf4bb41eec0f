/*
 * Checks the text that EnumToString gives for the core enums, both for values that have a name and
 * for integers cast to an enum that gives them none. One table pairs each call with its expected
 * text and a single loop compares them, so covering another value takes one more row.
 */
#include "core/events/names.h"

#include <gtest/gtest.h>

#include "core/register.h"
#include "engine/base/serde.h"
#include "engine/register.h"

namespace core {
namespace {

TEST(NamesTest, MembersReadAsTheirExactNamesAndOtherValuesAsDigits) {
  // Both registrations run before the table is built, because its initializers already call
  // EnumToString.
  engine::RegisterEngineTypes();
  RegisterCoreTypes();
  using engine::EnumToString;
  // The first two rows tie OnLevelStart to the number 21, while 17 and 19 have no member in the
  // same enum and come back as their digits. Changing the number or spelling of a listed member
  // breaks its row.
  const std::pair<std::string, std::string> cases[] = {
      {EnumToString(DefaultEventMessage::OnLevelStart), "OnLevelStart"},
      {EnumToString(static_cast<DefaultEventMessage>(21)), "OnLevelStart"},
      {EnumToString(static_cast<DefaultEventMessage>(17)), "17"},
      {EnumToString(static_cast<DefaultEventMessage>(19)), "19"},
      {EnumToString(static_cast<DefaultEventMessage>(32)), "DoFlyingCurrencyUI_Info"},
      {EnumToString(static_cast<DefaultEventMessage>(54)), "OnLevelSkip"},
      {EnumToString(static_cast<CustomEventMessage>(0)), "0"},
      {EnumToString(static_cast<CustomEventMessage>(42)), "42"},
      {EnumToString(static_cast<DefaultSaveNames>(11)), "SelectedItemID"},
      {EnumToString(static_cast<DefaultSaveNames>(3)), "WEBGLControlType"},
      {EnumToString(static_cast<CustomSaveNames>(1)), "ABTest_InterstitialTimer"},
      {EnumToString(static_cast<DefaultAnalyticsEventName>(3)), "3"},
      {EnumToString(static_cast<DefaultAnalyticsEventName>(12)), "Ad_Request_Interstitial"},
      {EnumToString(static_cast<DefaultAnalyticsEventName>(26)), "Ad_Close_Banner"},
      {EnumToString(static_cast<DefaultAnalyticsEventName>(38)), "Revive"},
      {EnumToString(static_cast<CustomAnalyticsEventName>(0)), "AB_Test"},
      {EnumToString(static_cast<DefaultAnalyticsParameterName>(8)), "8"},
      {EnumToString(static_cast<DefaultAnalyticsParameterName>(11)), "reason"},
      {EnumToString(static_cast<DefaultAnalyticsParameterName>(18)), "control_type"},
      {EnumToString(static_cast<DefaultPopupNames>(22)), "PlayerLoseLevelSkipPopup"},
      {EnumToString(static_cast<CustomPopupNames>(3)), "WardrobePopup"},
      {EnumToString(static_cast<CurrencyTypes>(0)), "0"},
      {EnumToString(static_cast<CurrencyTypes>(1)), "Hard"},
      {EnumToString(static_cast<CurrencyTypes>(3)), "Ads"},
      {EnumToString(static_cast<UpdateTypes>(3)), "EndOfFrame"},
      {EnumToString(static_cast<ShopItemStates>(2)), "Picked"},
      {EnumToString(static_cast<EventMessageType>(3)), "String"},
  };
  // EXPECT_EQ does not stop the loop, so one run reports every row that differs.
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace core
