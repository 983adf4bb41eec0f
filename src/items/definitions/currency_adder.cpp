/*
 * Adds currency row by row: works out an amount, then saves it, shows it on the counters and sends
 * flying coins as the row's switches say. CurrencyAdderInfo does the work for one row, and the
 * CurrencyAdder component runs its rows in order and raises its own event after each. The
 * interface is reached only through EventController messages, so nothing here holds a counter or a
 * coin. The amount is settled before the first side effect, so a row whose text can't be read
 * changes nothing.
 */
#include "items/definitions/currency_adder.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/errors.h"
#include "engine/base/type_registry.h"

namespace items {

void FlyingCurrencyInfo::Describe(engine::TypeBuilder<FlyingCurrencyInfo>& type) {
  type.Field("FlyingCurrencyTemplate", &FlyingCurrencyInfo::FlyingCurrencyTemplate)
      .Note("The coin made for each flying coin, under the currency popup.")
      .Field("TemplateScale", &FlyingCurrencyInfo::TemplateScale)
      .Note("The coin's scale.")
      .Field("DelayBetweenFlyingCurrencyTweens", &FlyingCurrencyInfo::DelayBetweenFlyingCurrencyTweens)
      .Note(
          "The wait, in seconds of real time, between one coin's launch and the next (rounded down to "
          "milliseconds).")
      .Field("TweenJumpRadius", &FlyingCurrencyInfo::TweenJumpRadius)
      .Note("How far, in interface units, each coin lands from where it appears, in a random direction.")
      .Field("TweenJumpPower", &FlyingCurrencyInfo::TweenJumpPower)
      .Note("How high, in interface units, each coin bounces while it jumps.")
      .Field("TweenJumpCount", &FlyingCurrencyInfo::TweenJumpCount)
      .Note("How many bounces the jump makes; less than 1 makes one.")
      .Field("TweenJumpDuration", &FlyingCurrencyInfo::TweenJumpDuration)
      .Note("How long the jump takes, in seconds of real time.")
      .Field("TweenJumpEaseType", &FlyingCurrencyInfo::TweenJumpEaseType)
      .Note("The curve the jump follows.")
      .Field("TweenMoveToOriginStartupDelay", &FlyingCurrencyInfo::TweenMoveToOriginStartupDelay)
      .Note("The wait, in seconds, between a coin's landing and its flight to the counter.")
      .Field("TweenMoveToOriginSpeed", &FlyingCurrencyInfo::TweenMoveToOriginSpeed)
      .Note("The coin's speed toward the counter, in interface units a second.")
      .Field("TweenMoveToOriginEaseType", &FlyingCurrencyInfo::TweenMoveToOriginEaseType)
      .Note("The curve the flight to the counter follows.")
      .Field("IncreaseValueType", &FlyingCurrencyInfo::IncreaseValueType)
      .Note(
          "How the counter grows as coins arrive: not at all, by 1 for each coin, or by the whole amount "
          "when the first coin arrives.");
}

void CurrencyAdderInfo::Describe(engine::TypeBuilder<CurrencyAdderInfo>& type) {
  type.Field("CurrencyTypeToAdd", &CurrencyAdderInfo::CurrencyTypeToAdd)
      .Note("The currency added.")
      .Field("ValueTypeToAdd", &CurrencyAdderInfo::ValueTypeToAdd)
      .Note("Whether the amount is the whole number the text shows or `CurrencyValueToAdd`.")
      .Field("CurrencyValueToAddText", &CurrencyAdderInfo::CurrencyValueToAddText)
      .Note(
          "The text whose number (an optional + and digits) is the amount, for the InitialTextValue kind; "
          "any other text is an error.")
      .Field("CurrencyValueToAdd", &CurrencyAdderInfo::CurrencyValueToAdd)
      .Note("The amount, for the SetValue kind; negative takes currency away.")
      .Field("Multiplier", &CurrencyAdderInfo::Multiplier)
      .Note("What the amount is multiplied by, in whole steps (1.9 counts as 1, 0.5 as 0).")
      .Field("SaveCurrencyValue", &CurrencyAdderInfo::SaveCurrencyValue)
      .Note("Adds the amount to the saved balance.")
      .Field("AddCurrencyInUI", &CurrencyAdderInfo::AddCurrencyInUI)
      .Note("Tells the currency counters on screen to add the amount.")
      .Field("Animate", &CurrencyAdderInfo::Animate)
      .Note("The counters count up to the new amount rather than jumping to it.")
      .Field("UseFlyingCurrency", &CurrencyAdderInfo::UseFlyingCurrency)
      .Note("Sends coins flying from `FlyingCurrencyWorldPoint` to the counter; none for a negative amount.")
      .Field("FlyingCurrencyWorldPoint", &CurrencyAdderInfo::FlyingCurrencyWorldPoint)
      .Note(
          "Where the flying coins appear: an interface element, or a point in the world seen by the main "
          "camera.")
      .Field("MaxFlyingCurrencyValue", &CurrencyAdderInfo::MaxFlyingCurrencyValue)
      .Note("The most coins sent; fewer when the amount is smaller.")
      .Field("UseDefaultFlyingCurrencyInfo", &CurrencyAdderInfo::UseDefaultFlyingCurrencyInfo)
      .Note("The coins fly as the currency popup's own settings say; off, as `FlyingCurrencyInfo` says.")
      .Field("FlyingCurrencyInfo", &CurrencyAdderInfo::FlyingCurrencyInfo)
      .Note("How the coins fly, without `UseDefaultFlyingCurrencyInfo`.")
      .Field("OnAddCurrency", &CurrencyAdderInfo::OnAddCurrency)
      .Note("Raised with the amount added, after the multiplier.");
}

// Throws for unreadable text. The error passes through CurrencyAdder's loop as well, so rows
// already added stay added and the rows after the faulty one are not reached.
int32_t CurrencyAdderInfo::BaseAmount() {
  switch (ValueTypeToAdd) {
    case ValueTypesToAdd::InitialTextValue: {
      const std::string text = CurrencyValueToAddText ? CurrencyValueToAddText->GetText() : std::string();
      int32_t value = 0;
      // The parser accepts a leading minus but not a plus, so the plus is stepped over by hand:
      // "+25" gives 25 and "-5" gives -5.
      const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
      auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
      // The whole text must be consumed, not just its start. "12a" stops at the letter and "1,000"
      // at the comma, while 3000000000 is out of range for 32 bits; all three are errors. A row
      // without a text object has no digits to read and ends here too.
      if (error != std::errc() || end != text.data() + text.size() || begin == end) {
        throw engine::DataError(
            fmt::format("[CurrencyAdderInfo]: the text \"{}\" is not a decimal integer amount", text));
      }
      return value;
    }
    case ValueTypesToAdd::SetValue:
      return CurrencyValueToAdd.GetValue();
    // A kind outside the two above counts as 0; the row still goes through its steps and raises
    // its event with 0.
    default:
      return 0;
  }
}

void CurrencyAdderInfo::AddCurrency() {
  const int32_t base = BaseAmount();
  // The multiplier counts in whole steps: 1.9 is 1, 0.5 is 0.
  const int32_t factor = engine::math::SaturatingCast<int32_t>(Multiplier.GetValue());
  // Like the balance, a product past the limits stops there rather than changing sign.
  const int64_t product = static_cast<int64_t>(base) * factor;
  // Both factors are 32-bit, so their product fits in 64 bits and can be clamped afterwards. For
  // example, 2,000,000 times 2,000 is 4,000,000,000, which becomes 2,147,483,647.
  const int32_t amount = static_cast<int32_t>(
      std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  // Saving and showing are separate switches fed the same amount. With saving off and
  // `AddCurrencyInUI` on, the counters are told to grow while this call leaves the saved balance
  // alone.
  if (SaveCurrencyValue) core::CurrencyHelper::AddCurrency(CurrencyTypeToAdd, amount);
  if (AddCurrencyInUI) {
    core::EventController::Invoke(core::DefaultEventMessage::AddCurrencyUI, CurrencyTypeToAdd, amount,
                                  Animate);
  }
  if (UseFlyingCurrency) {
    // The cap limits the coins, not the currency. With a cap of 10, an amount of 3 sends 3 coins
    // and an amount of 500 sends 10, and the full amount travels with the message either way. A
    // negative amount still sends the message, with a count of 0.
    const int32_t count = amount < 0 ? 0 : std::min(amount, MaxFlyingCurrencyValue.GetValue());
    // The two messages differ in their arguments as well as their names: the second puts the row's
    // own coin settings first. A listener must take the arguments in the order used here.
    if (UseDefaultFlyingCurrencyInfo) {
      core::EventController::Invoke(core::DefaultEventMessage::DoFlyingCurrencyUI, CurrencyTypeToAdd,
                                    FlyingCurrencyWorldPoint, count, amount);
    } else {
      core::EventController::Invoke(core::DefaultEventMessage::DoFlyingCurrencyUI_Info, FlyingCurrencyInfo,
                                    CurrencyTypeToAdd, FlyingCurrencyWorldPoint, count, amount);
    }
  }
  // Raised whatever the three switches say, so a row with all of them off still reports its
  // amount.
  OnAddCurrency.Invoke(amount);
}

// AddCurrency is overloaded, so the cast picks the form without arguments for the operation.
void CurrencyAdder::Describe(engine::TypeBuilder<CurrencyAdder>& type) {
  type.Field("_addOnStart", &CurrencyAdder::_addOnStart)
      .Note("Adds every row's currency when the object starts.")
      .Field("_currencyAdderInfos", &CurrencyAdder::_currencyAdderInfos)
      .Note("The rows of currency added, in order.")
      .Field("OnAddCurrency", &CurrencyAdder::OnAddCurrency)
      .Note("Raised after each row is added, with the row's `CurrencyValueToAdd` (before the multiplier).")
      .Operation("AddCurrency", static_cast<void (CurrencyAdder::*)()>(&CurrencyAdder::AddCurrency))
      .Note("Adds every row's currency.")
      .Operation("AddCurrencyBasedOnFirstInfoIndex", &CurrencyAdder::AddCurrencyBasedOnFirstInfoIndex)
      .Note(
          "Sets the first row's amount to the value given and adds that row's currency; nothing without "
          "rows.");
}

void CurrencyAdder::OnStart() {
  if (_addOnStart) AddCurrency();
}

// Rows are passed by reference and handled one after another, so two rows of the same currency
// simply add up.
void CurrencyAdder::AddCurrency() {
  for (CurrencyAdderInfo& info : _currencyAdderInfos) AddCurrency(info);
}

void CurrencyAdder::AddCurrency(CurrencyAdderInfo& currencyAdderInfo) {
  currencyAdderInfo.AddCurrency();
  // This event carries the row's configured value, while the row's own OnAddCurrency carries the
  // final amount. For a SetValue row of 50 with a multiplier of 2, the row reports 100 first and
  // this event then reports 50. For a text row it is still the configured field, not the number
  // read from the text.
  OnAddCurrency.Invoke(currencyAdderInfo.CurrencyValueToAdd.GetValue());
}

void CurrencyAdder::AddCurrencyBasedOnFirstInfoIndex(int32_t value) {
  if (_currencyAdderInfos.empty()) return;
  // The new value stays in the row, so a later AddCurrency uses it again. It sets the amount only
  // for a SetValue row, since a text row takes its number from the text, and the row's multiplier
  // still applies.
  _currencyAdderInfos.front().CurrencyValueToAdd.SetValue(value);
  AddCurrency(_currencyAdderInfos.front());
}

}  // namespace items
