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

#include "engine/storage/key_value_store.h"

namespace engine {

class SaveStore : public TypedKeyValueStore<bool, int32_t, int64_t, float, std::string> {
 public:
  static constexpr std::string_view FileName = "save.json";

  explicit SaveStore(const std::filesystem::path& folder,
                     std::shared_ptr<FileSystem> files = RealFileSystem())
      : TypedKeyValueStore(folder / FileName, std::move(files)) {}

  void DeleteKey(std::string_view key) { Remove(key); }
  /// Removes every key (the debug option that removes all saves).
  void DeleteAll() { RemoveAll(); }
};

}  // namespace engine
