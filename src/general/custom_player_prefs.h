// CustomPlayerPrefs: any described record stored as JSON text under a preferences key.
//
// The text leads with "$type", the record's registered full name, then its fields by name. Reading
// makes the type that "$type" names, but only a registered record that is the declared type or
// derives from it: the text is editable, so anything else is refused. Module-internal.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/type_slot.h"

namespace general::CustomPlayerPrefs {

/// The record under `key` as `declared` (or the type its "$type" names); null when the key is
/// absent. Throws DataError, naming the key, for text that is not such a record.
std::shared_ptr<void> ReadRecord(const engine::TypeInfo& declared, std::string_view key);
/// Writes the record (of type `type`) under `key`; the store flushes on its own schedule.
void WriteRecord(const engine::TypeInfo& type, const void* record, std::string_view key);
/// The JSON text WriteRecord stores.
std::string RecordText(const engine::TypeInfo& type, const void* record);

template <class T>
std::shared_ptr<T> GetObjectValue(std::string_view key) {
  return std::static_pointer_cast<T>(ReadRecord(engine::TypeOf<T>(), key));
}

template <class T>
void SetObjectValue(const T& object, std::string_view key) {
  WriteRecord(engine::TypeOf<T>(), &object, key);
}

}  // namespace general::CustomPlayerPrefs
