// SerializablePair<TKey, TValue>: a plain stored key and value, for ordered lists of pairs.
// Stored as {"key": k, "value": v}; register each instantiation that data uses.
#pragma once

#include <utility>

#include "engine/base/type_registry.h"

namespace general {

template <class TKey, class TValue>
struct SerializablePair {
  static void Describe(engine::TypeBuilder<SerializablePair>& type) {
    type.Field("key", &SerializablePair::key)
        .Note("The pair's key.")
        .Field("value", &SerializablePair::value)
        .Note("The pair's value.");
  }
  SerializablePair() = default;
  SerializablePair(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

  TKey key{};
  TValue value{};
};

}  // namespace general
