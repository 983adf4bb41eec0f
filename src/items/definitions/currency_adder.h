// Currency grants: CurrencyAdderInfo describes one grant (which currency, where the amount comes
// from, a multiplier, whether it is stored, shown and flown to the counter); CurrencyAdder holds
// a list of them and grants them at its first frame or on call.
//
// The counter on screen is reached only through the bus ("AddCurrencyUI", "DoFlyingCurrencyUI",
// "DoFlyingCurrencyUI_Info"), so a grant while no currency popup listens changes the stored
// balance and shows nothing. Amounts are never capped, only the number of coins; a payment is a
// grant of the negative price (no coins fly).
#pragma once

#include <string>
#include <vector>

#include "core/assets/fast_template_reference.h"
#include "core/events/names.h"
#include "core/values/base_value.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/tweening/ease.h"

namespace items {

/// A text element whose current text can be read (the base amount of a grant).
class ITextSource {
 public:
  virtual ~ITextSource() = default;
  virtual std::string GetText() const = 0;
};

/// How the flying coins of one grant move and change the counter.
struct FlyingCurrencyInfo {
  enum class IncreaseValueTypes {
    None = 0,
    IncreaseEachTimeOriginReached = 1,
    IncreaseToCurrencyValueOnceOriginReached = 2
  };
  static void Describe(engine::TypeBuilder<FlyingCurrencyInfo>& type);

  core::FastTemplateReference FlyingCurrencyTemplate;
  engine::Vector3 TemplateScale{1, 1, 1};
  core::FloatValue DelayBetweenFlyingCurrencyTweens{0.1f};  // seconds of real time
  core::FloatValue TweenJumpRadius{300};                    // canvas units
  core::FloatValue TweenJumpPower{300};
  core::IntValue TweenJumpCount{1};
  core::FloatValue TweenJumpDuration{1};  // seconds
  engine::Ease TweenJumpEaseType = engine::Ease::OutCubic;
  core::FloatValue TweenMoveToOriginStartupDelay{1};  // seconds
  core::FloatValue TweenMoveToOriginSpeed{200};       // units per second
  engine::Ease TweenMoveToOriginEaseType = engine::Ease::InCubic;
  IncreaseValueTypes IncreaseValueType = IncreaseValueTypes::None;
};

struct CurrencyAdderInfo {
  enum class ValueTypesToAdd { InitialTextValue = 0, SetValue = 1 };
  static void Describe(engine::TypeBuilder<CurrencyAdderInfo>& type);

  /// One grant. Throws engine::DataError, before anything is stored or sent, when the amount
  /// comes from a text that is not a decimal integer.
  void AddCurrency();

  core::CurrencyTypes CurrencyTypeToAdd{};
  ValueTypesToAdd ValueTypeToAdd = ValueTypesToAdd::InitialTextValue;
  engine::Ref<ITextSource> CurrencyValueToAddText;
  core::IntValue CurrencyValueToAdd{0};
  core::FloatValue Multiplier{1};
  bool SaveCurrencyValue = true;
  bool AddCurrencyInUI = false;
  bool Animate = false;
  bool UseFlyingCurrency = false;
  engine::Ref<engine::Transform> FlyingCurrencyWorldPoint;
  core::IntValue MaxFlyingCurrencyValue{50};
  bool UseDefaultFlyingCurrencyInfo = false;
  FlyingCurrencyInfo FlyingCurrencyInfo;
  engine::Event<int32_t> OnAddCurrency;  // the granted amount

 private:
  int32_t BaseAmount();
};

class CurrencyAdder final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CurrencyAdder>& type);

  /// Every record in order.
  void AddCurrency();
  /// One grant, then OnAddCurrency with the record's base value read again (not multiplied).
  void AddCurrency(CurrencyAdderInfo& currencyAdderInfo);
  /// Sets the first record's base value and grants it; nothing without records.
  void AddCurrencyBasedOnFirstInfoIndex(int32_t value);
  std::vector<CurrencyAdderInfo>& GetCurrencyAdderInfos() { return _currencyAdderInfos; }
  void SetCurrencyAdderInfos(std::vector<CurrencyAdderInfo> infos) { _currencyAdderInfos = std::move(infos); }

  bool _addOnStart = false;
  std::vector<CurrencyAdderInfo> _currencyAdderInfos;
  engine::Event<int32_t> OnAddCurrency;

 protected:
  void OnStart() override;
};

}  // namespace items
