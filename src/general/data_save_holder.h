// DataSaveHolder<T>: owns one record of type T, kept in the preferences under a key.
//
// The constructor loads the stored record (or makes a new one) and stores it back at once, so the
// key always holds the current record. Subclasses change `data` and call SaveData. A stored text
// that is not a T makes the constructor throw DataError, naming the key.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "general/custom_player_prefs.h"

namespace general {

/// The base of every stored record; it has no fields.
struct DataSaveHolderData {
  static void Describe(engine::TypeBuilder<DataSaveHolderData>&) {}
};

template <class T>
  requires(std::is_base_of_v<DataSaveHolderData, T> && std::is_default_constructible_v<T>)
class DataSaveHolder {
 public:
  virtual ~DataSaveHolder() = default;

  /// The preferences key of the record.
  const std::string& PrefsKey() const { return _prefsKey; }
  const T& GetData() const { return *data; }

 protected:
  /// The concrete holder hands its key to the base before the load runs.
  explicit DataSaveHolder(std::string prefsKey) : _prefsKey(std::move(prefsKey)) {
    data = CustomPlayerPrefs::GetObjectValue<T>(_prefsKey);
    if (!data) data = std::make_shared<T>();
    SaveData();
  }

  void SaveData() { CustomPlayerPrefs::SetObjectValue(*data, _prefsKey); }

  std::shared_ptr<T> data;

 private:
  std::string _prefsKey;
};

}  // namespace general
