// CircularBuffer<T>: a fixed-capacity ring. Pushing into a full buffer overwrites the oldest
// item. Index 0 is the oldest, Back() the newest; iteration runs oldest first.
//
// Storage is allocated once, by the constructor. Failures throw (the buffer stays unchanged):
// ArgumentError for a bad capacity or too many items, std::out_of_range for an index outside the
// items, std::logic_error for Back() of an empty buffer. One thread only.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/base/errors.h"

namespace general {

template <class T>
class CircularBuffer {
 public:
  explicit CircularBuffer(int capacity) : CircularBuffer(capacity, std::span<const T>()) {}
  CircularBuffer(int capacity, std::initializer_list<T> items)
      : CircularBuffer(capacity, std::span<const T>(items.begin(), items.size())) {}
  CircularBuffer(int capacity, std::span<const T> items) {
    if (capacity <= 0) throw engine::ArgumentError("Circular buffer cannot have negative or zero capacity.");
    if (items.size() > static_cast<size_t>(capacity))
      throw engine::ArgumentError("Too many items to fit circular buffer");
    _buffer.resize(static_cast<size_t>(capacity));
    for (size_t i = 0; i < items.size(); ++i) _buffer[i] = items[i];
    _count = items.size();
    _start = 0;
    _end = _count == _buffer.size() ? 0 : _count;
  }

  int Capacity() const { return static_cast<int>(_buffer.size()); }
  int Count() const { return static_cast<int>(_count); }
  bool IsFull() const { return _count == _buffer.size(); }
  bool IsEmpty() const { return _count == 0; }

  const T& operator[](int index) const { return _buffer[InternalIndex(Checked(index))]; }
  T& operator[](int index) { return _buffer[InternalIndex(Checked(index))]; }

  T& Back() {
    if (IsEmpty()) throw std::logic_error("Cannot access an empty buffer.");
    return _buffer[(_end == 0 ? _buffer.size() : _end) - 1];
  }

  void PushBack(T item) {
    bool wasFull = IsFull();
    _buffer[_end] = std::move(item);
    _end = (_end + 1) % _buffer.size();
    if (wasFull)
      _start = _end;
    else
      ++_count;
  }

  /// The first run of storage holding items in logical order (from `start`).
  std::span<const T> ArrayOne() const {
    if (IsEmpty()) return {};
    if (_start < _end) return {_buffer.data() + _start, _end - _start};
    return {_buffer.data() + _start, _buffer.size() - _start};
  }
  /// The second run (from position 0), empty unless the items wrap around.
  std::span<const T> ArrayTwo() const {
    if (IsEmpty() || _start < _end) return {};
    return {_buffer.data(), _end};
  }

  /// Walks ArrayOne then ArrayTwo, oldest first; the runs are fixed when iteration begins.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    Iterator() = default;
    Iterator(std::span<const T> one, std::span<const T> two, size_t index)
        : _one(one), _two(two), _index(index) {}
    reference operator*() const { return _index < _one.size() ? _one[_index] : _two[_index - _one.size()]; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++_index;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++_index;
      return before;
    }
    bool operator==(const Iterator& other) const { return _index == other._index; }

   private:
    std::span<const T> _one, _two;
    size_t _index = 0;
  };
  Iterator begin() const { return Iterator(ArrayOne(), ArrayTwo(), 0); }
  Iterator end() const { return Iterator(ArrayOne(), ArrayTwo(), _count); }

 private:
  size_t Checked(int index) const {
    if (IsEmpty()) throw std::out_of_range(fmt::format("Cannot access index {}. Buffer is empty", index));
    if (index < 0 || static_cast<size_t>(index) >= _count)
      throw std::out_of_range(fmt::format("Cannot access index {}. Buffer size is {}", index, _count));
    return static_cast<size_t>(index);
  }
  size_t InternalIndex(size_t index) const {
    return index < _buffer.size() - _start ? _start + index : _start + index - _buffer.size();
  }

  std::vector<T> _buffer;
  size_t _start = 0;
  size_t _end = 0;
  size_t _count = 0;
};

}  // namespace general
