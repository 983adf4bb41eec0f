// CurrencyHelper: the player's balance of each currency, in the save store under
// "Currency_<member name>" ("Currency_Hard", "Currency_Soft", "Currency_Ads") as a 32-bit int,
// 0 when absent.
//
// Every read goes to the store and every change is written at once; nothing is cached. Balances
// may go negative; sums stop at the 32-bit limits instead of wrapping round to the other sign.
// Nothing else is checked: a caller that must not go below zero reads GetCurrency first.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/names.h"

namespace core {

class CurrencyHelper {
 public:
  CurrencyHelper() = delete;

  static constexpr const char* _currency = "Currency";

  static std::string CurrencyKey(CurrencyTypes type);
  static int32_t GetCurrency(CurrencyTypes type);
  static void SaveCurrency(CurrencyTypes type, int32_t amount);
  static void AddCurrency(CurrencyTypes type, int32_t amountToAdd);
  static void SubtractCurrency(CurrencyTypes type, int32_t amountToSubtract);
};

}  // namespace core
