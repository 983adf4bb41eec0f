#include "core/saves/currency_helper.h"

#include "engine/base/type_registry.h"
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

// Sums wrap like the stored 32-bit balance: done in unsigned arithmetic, which is defined.
void CurrencyHelper::AddCurrency(CurrencyTypes type, int32_t amountToAdd) {
  SaveCurrency(type, static_cast<int32_t>(static_cast<uint32_t>(GetCurrency(type)) +
                                          static_cast<uint32_t>(amountToAdd)));
}

void CurrencyHelper::SubtractCurrency(CurrencyTypes type, int32_t amountToSubtract) {
  SaveCurrency(type, static_cast<int32_t>(static_cast<uint32_t>(GetCurrency(type)) -
                                          static_cast<uint32_t>(amountToSubtract)));
}

}  // namespace core
