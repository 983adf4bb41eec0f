/*
 * Turns a currency type into a save key and changes a balance by reading it, computing the new one
 * and writing that back.
 */
#include "core/saves/currency_helper.h"

#include <algorithm>
#include <limits>

#include "engine/base/math.h"
#include "engine/base/serde.h"
#include "engine/storage/storage.h"

namespace core {

std::string CurrencyHelper::CurrencyKey(CurrencyTypes type) {
  return std::string(_currency) + "_" + engine::EnumToString(type);
}

int32_t CurrencyHelper::GetCurrency(CurrencyTypes type) {
  return engine::Storage::Saves().Get<int32_t>(CurrencyKey(type), 0);
}

void CurrencyHelper::SaveCurrency(CurrencyTypes type, int32_t amount) {
  engine::Storage::Saves().Set<int32_t>(CurrencyKey(type), amount);
}

// A grant past the limit must not turn a fortune into a debt: sums saturate.
void CurrencyHelper::AddCurrency(CurrencyTypes type, int32_t amountToAdd) {
  SaveCurrency(type, engine::math::SaturatingAdd(GetCurrency(type), amountToAdd));
}

void CurrencyHelper::SubtractCurrency(CurrencyTypes type, int32_t amountToSubtract) {
  // Computed in 64 bits, where the difference of two 32-bit values cannot overflow: -2,000,000,000
  // less 1,000,000,000 gives -3,000,000,000, stored as -2,147,483,648. Negating the amount and
  // adding would overflow for the lowest int, which has no positive counterpart.
  const int64_t difference = static_cast<int64_t>(GetCurrency(type)) - amountToSubtract;
  SaveCurrency(type, static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max())));
}

}  // namespace core
