// SerializableDictionary<TKey, TValue>: a dictionary stored as an ordered list of pairs.
//
// `list` (pairs in insertion order) is the stored form; the key index (key -> position of the
// last pair with that key) is derived from it and rebuilt after loading and after Remove. The
// dictionary owns its pairs by value. Errors the caller can make (a duplicate Add, a CopyTo
// target too short) are logged and change nothing; reading a missing key throws
// std::out_of_range, as does a negative CopyTo index.
//
// Stored as {"list": [{"Key": k, "Value": v}, ...], "IsSingleLineView": false}.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"

namespace general {

/// What every dictionary shares: the editor's one-line presentation flag (nothing reads it at
/// run time).
class SerializableDictionaryBase {
 public:
  bool IsSingleLineView = false;

 protected:
  ~SerializableDictionaryBase() = default;
};

template <class TKey, class TValue>
class SerializableDictionary : public SerializableDictionaryBase {
 public:
  struct SerializableKeyValuePair {
    static void Describe(engine::TypeBuilder<SerializableKeyValuePair>& type) {
      type.Field("Key", &SerializableKeyValuePair::Key)
          .Note("The entry's key.")
          .Field("Value", &SerializableKeyValuePair::Value)
          .Note("The entry's value.");
    }
    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    void SetValue(TValue value) { Value = std::move(value); }
    TKey Key{};
    TValue Value{};
  };
  using Pair = std::pair<TKey, TValue>;

  SerializableDictionary() { RebuildIndex(); }

  void OnBeforeSerialize() {}
  void OnAfterDeserialize() { RebuildIndex(); }

  /// The value under `key`; throws std::out_of_range when absent.
  const TValue& operator[](const TKey& key) const { return list[keyPositions.at(key)].Value; }
  /// Replaces the value in place when the key is present, else appends a pair.
  void Set(const TKey& key, TValue value) {
    if (auto found = keyPositions.find(key); found != keyPositions.end()) {
      list[found->second].SetValue(std::move(value));
      return;
    }
    Append(key, std::move(value));
  }

  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(list.size());
    for (const auto& pair : list) keys.push_back(pair.Key);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(list.size());
    for (const auto& pair : list) values.push_back(pair.Value);
    return values;
  }

  bool ContainsKey(const TKey& key) const { return keyPositions.contains(key); }
  /// Appends the pair; a present key is logged as an error and changes nothing.
  void Add(const TKey& key, TValue value) {
    if (ContainsKey(key)) {
      engine::Log::Error("ArgumentException: An element with the same key already exists in the dictionary.");
      return;
    }
    Append(key, std::move(value));
  }
  /// Removes the key's pair (later pairs move up by one); false when absent.
  bool Remove(const TKey& key) {
    auto found = keyPositions.find(key);
    if (found == keyPositions.end()) return false;
    list.erase(list.begin() + found->second);
    RebuildIndex();
    return true;
  }
  bool TryGetValue(const TKey& key, TValue& value) const {
    value = TValue{};
    auto found = keyPositions.find(key);
    if (found == keyPositions.end()) return false;
    value = list[found->second].Value;
    return true;
  }
  int32_t Count() const { return static_cast<int32_t>(list.size()); }
  bool IsReadOnly() const { return false; }
  void Add(const Pair& pair) { Add(pair.first, pair.second); }
  void Clear() {
    list.clear();
    keyPositions.clear();
  }
  /// Whether the pair's key is present; the value is not compared.
  bool Contains(const Pair& pair) const { return ContainsKey(pair.first); }
  /// Removes the pair's key; the value is not compared.
  bool Remove(const Pair& pair) { return Remove(pair.first); }
  /// Writes every pair from `arrayIndex` on; logs an error and writes nothing when they do not fit.
  void CopyTo(std::span<Pair> array, int arrayIndex) const {
    if (arrayIndex < 0) throw std::out_of_range("arrayIndex");
    size_t start = static_cast<size_t>(arrayIndex);
    if (start > array.size() || array.size() - start < list.size()) {
      engine::Log::Error("ArgumentException: arrayIndex");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) array[start + i] = {list[i].Key, list[i].Value};
  }

  /// Walks the pairs in list order.
  auto begin() const { return list.begin(); }
  auto end() const { return list.end(); }

  /// The stored form.
  std::vector<SerializableKeyValuePair> list;

 private:
  void Append(const TKey& key, TValue value) {
    keyPositions[key] = static_cast<uint32_t>(list.size());
    list.emplace_back(key, std::move(value));
  }
  void RebuildIndex() {
    std::unordered_map<TKey, uint32_t> positions(list.size());
    for (size_t p = 0; p < list.size(); ++p) positions[list[p].Key] = static_cast<uint32_t>(p);
    keyPositions = std::move(positions);
  }

  std::unordered_map<TKey, uint32_t> keyPositions;
};

}  // namespace general

namespace engine {

template <class TKey, class TValue>
struct Serde<general::SerializableDictionary<TKey, TValue>> {
  using Dictionary = general::SerializableDictionary<TKey, TValue>;
  using PairList = std::vector<typename Dictionary::SerializableKeyValuePair>;

  static const TypeInfo& Type() {
    // Registers the pair record on first use, so a field of any dictionary needs no extra line.
    Register<typename Dictionary::SerializableKeyValuePair>();
    return detail::SyntheticType(TypeKind::Record, &Serde<PairList>::Type(), "SerializableDictionary");
  }
  static void Read(Dictionary& value, const DataNode& node, LoadContext& context) {
    if (!node.IsObject()) node.Fail("expected an object with \"list\"");
    for (const std::string& name : node.MemberNames())
      if (name != "list" && name != "IsSingleLineView")
        node.Member(name).Fail("a dictionary has no field \"" + name + "\"");
    Type();
    if (DataNode list = node.Member("list"); list.IsValid()) Serde<PairList>::Read(value.list, list, context);
    if (DataNode flag = node.Member("IsSingleLineView"); flag.IsValid())
      Serde<bool>::Read(value.IsSingleLineView, flag, context);
    value.OnAfterDeserialize();
  }
  static void Write(const Dictionary& value, DataWriter& out) {
    out.MakeObject();
    DataWriter list = out.Member("list");
    Serde<PairList>::Write(value.list, list);
    DataWriter flag = out.Member("IsSingleLineView");
    Serde<bool>::Write(value.IsSingleLineView, flag);
  }
};

}  // namespace engine
