// KeyValueStore: typed values under text keys, kept in memory and saved as one JSON file.
//
// Reads come from memory. Changes mark the store dirty; the frame loop calls Commit once at the
// end of each frame, which hands that frame's changes (only them, so a commit costs the frame the
// same at any size) to the file's worker. The worker keeps its own copy of the values, brings it
// up to date and writes it whole, so all changes of a frame reach the disk together or not at
// all. Keys are kept in order, so equal contents give equal files. A value is read only as the
// kind it was stored as: any other kind reads as the caller's default. Not thread-safe: use it
// from the frame thread. See SaveFile for what the disk holds when a write or a read fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/storage/file_system.h"
#include "engine/storage/save_file.h"

namespace engine {

using SaveValue = std::variant<bool, int32_t, int64_t, float, std::string>;

class KeyValueStore {
 public:
  /// Loads `file` (or its previous good copy) at once; a store with no readable file starts empty.
  KeyValueStore(std::filesystem::path file, std::shared_ptr<FileSystem> files);
  /// Commits what is left and waits for the file to be written.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  /// The stored value, or null; valid until the next change.
  const SaveValue* Find(std::string_view key) const;
  /// Hands the changes since the last commit to the worker (or retries a failed write).
  void Commit();
  /// Commits, then waits until the file is written (before quitting or pausing).
  void Flush();
  /// Changes not yet committed.
  bool IsDirty() const { return !_changes.IsEmpty(); }
  /// Whether the last write failed (the disk holds an older state until a retry succeeds).
  bool IsFailing() const { return _file.IsFailing(); }
  const std::filesystem::path& GetPath() const { return _file.GetPath(); }

  /// The file's text for these values; ParseText reads it back (throws DataError when bad).
  static std::string ToText(const std::map<std::string, SaveValue, std::less<>>& values);
  static std::map<std::string, SaveValue, std::less<>> ParseText(const std::string& text);

 protected:
  template <class T>
  T Read(std::string_view key, T fallback) const {
    const SaveValue* value = Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : fallback;
  }
  /// Refuses, with a logged error, what JSON cannot hold: a float that is not finite, text that
  /// is not UTF-8.
  void Put(std::string_view key, SaveValue value);
  void Remove(std::string_view key);
  void RemoveAll();

 private:
  using Values = std::map<std::string, SaveValue, std::less<>>;
  /// Keys set (to a value) or removed (none), after removing every key when `removeAll`.
  struct Changes {
    bool removeAll = false;
    std::map<std::string, std::optional<SaveValue>, std::less<>> keys;
    bool IsEmpty() const { return !removeAll && keys.empty(); }
  };

  void Change(std::string_view key, std::optional<SaveValue> value);
  /// Moves `newer` into `older`, newer values winning; allocates nothing.
  static void Merge(Changes& older, Changes&& newer);
  /// The worker's side: takes what was handed over into its copy and makes the file's text.
  std::string WrittenText();

  Values _values;
  Changes _changes;  // since the last commit
  std::mutex _handOver;
  Changes _handed;  // committed, not yet taken by the worker; under _handOver
  Values _written;  // the worker's copy
  SaveFile _file;   // last: its worker uses everything above
};

/// A store that holds only the listed kinds (each one of SaveValue's).
template <class... Kinds>
class TypedKeyValueStore : public KeyValueStore {
 public:
  template <class T>
  static constexpr bool Holds = (std::is_same_v<T, Kinds> || ...);

  TypedKeyValueStore(std::filesystem::path file, std::shared_ptr<FileSystem> files)
      : KeyValueStore(std::move(file), std::move(files)) {}

  template <class T>
    requires Holds<T>
  T Get(std::string_view key, T fallback) const {
    return Read(key, std::move(fallback));
  }
  std::string Get(std::string_view key, const char* fallback) const {
    return Read(key, std::string(fallback));
  }

  template <class T>
    requires Holds<T>
  void Set(std::string_view key, T value) {
    Put(key, std::move(value));
  }
  void Set(std::string_view key, const char* value) { Put(key, std::string(value)); }
};

}  // namespace engine
