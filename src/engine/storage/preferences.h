// Preferences: small settings of the general module and the services (first session, counters,
// completed tutorials) as int, float and string entries, in "preferences.json" of the save folder.
//
// Getting an entry that is absent or holds another kind gives the default. See KeyValueStore for
// when changes reach the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"

namespace engine {

class Preferences : public TypedKeyValueStore<int32_t, float, std::string> {
 public:
  static constexpr std::string_view FileName = "preferences.json";

  explicit Preferences(const std::filesystem::path& folder,
                       std::shared_ptr<FileSystem> files = RealFileSystem())
      : TypedKeyValueStore(folder / FileName, std::move(files)) {}
};

}  // namespace engine
