// SaveStore: the game's saves (balances, item and level states, settings) as typed values under
// text keys, in "save.json" of the save folder.
//
// Kinds: bool, int (32-bit), long (64-bit, times), float and string. Getting a key that is absent
// or holds another kind gives the default. See KeyValueStore for when changes reach the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/key_value_store.h"

namespace engine {

template <class T>
concept SaveKind = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                   std::is_same_v<T, float> || std::is_same_v<T, std::string>;

class SaveStore : public KeyValueStore {
 public:
  static constexpr std::string_view FileName = "save.json";

  explicit SaveStore(const std::filesystem::path& folder,
                     std::shared_ptr<FileSystem> files = RealFileSystem())
      : KeyValueStore(folder / FileName, std::move(files)) {}

  template <SaveKind T>
  T Get(std::string_view key, T fallback) const {
    return Read(key, std::move(fallback));
  }
  std::string Get(std::string_view key, const char* fallback) const {
    return Read(key, std::string(fallback));
  }

  template <SaveKind T>
  void Set(std::string_view key, T value) {
    Put(key, std::move(value));
  }
  void Set(std::string_view key, const char* value) { Put(key, std::string(value)); }

  void DeleteKey(std::string_view key) { Remove(key); }
  /// Removes every key (the debug option that removes all saves).
  void DeleteAll() { RemoveAll(); }
};

}  // namespace engine
