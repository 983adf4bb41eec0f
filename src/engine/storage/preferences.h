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
#include <type_traits>

#include "engine/storage/key_value_store.h"

namespace engine {

template <class T>
concept PreferenceKind =
    std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

class Preferences : public KeyValueStore {
 public:
  static constexpr std::string_view FileName = "preferences.json";

  explicit Preferences(const std::filesystem::path& folder,
                       std::shared_ptr<FileSystem> files = RealFileSystem())
      : KeyValueStore(folder / FileName, std::move(files)) {}

  template <PreferenceKind T>
  T Get(std::string_view key, T fallback) const {
    return Read(key, std::move(fallback));
  }
  std::string Get(std::string_view key, const char* fallback) const {
    return Read(key, std::string(fallback));
  }

  template <PreferenceKind T>
  void Set(std::string_view key, T value) {
    Put(key, std::move(value));
  }
  void Set(std::string_view key, const char* value) { Put(key, std::string(value)); }
};

}  // namespace engine
