// WeightedTable<T>: a chance table whose entries are drawn by weight and taken out as they are
// drawn, so a draw never repeats an entry. Entries of weight 0 or less are never drawn. Plain
// values held by their owner; draws come from the caller's generator, so a seed repeats them.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/random.h"

namespace engine {

template <class T>
class WeightedTable {
 public:
  void Add(T value, float weight) { _entries.emplace_back(std::move(value), weight); }
  size_t Size() const { return _entries.size(); }
  bool IsEmpty() const { return _entries.empty(); }
  /// Whether an entry with a positive weight is left.
  bool CanDraw() const {
    for (const auto& entry : _entries)
      if (entry.second > 0) return true;
    return false;
  }
  /// Takes one entry out by weight. Call only while CanDraw().
  T Draw(Random& random) {
    float total = 0;
    for (const auto& entry : _entries)
      if (entry.second > 0) total += entry.second;
    const float threshold = static_cast<float>(random.NextDouble()) * total;
    float sum = 0;
    size_t chosen = _entries.size();
    for (size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i].second <= 0) continue;
      chosen = i;
      sum += _entries[i].second;
      if (threshold < sum) break;
    }
    T value = std::move(_entries[chosen].first);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(chosen));
    return value;
  }

 private:
  std::vector<std::pair<T, float>> _entries;
};

}  // namespace engine
