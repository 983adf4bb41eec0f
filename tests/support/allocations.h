// Counts heap allocations made on this thread while a CountAllocations lives. Replaces the
// global operator new and delete (every form) of a test program that uses it.
#pragma once

namespace test_support {

class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;

  /// Allocations since this counter began.
  int Count() const;

 private:
  int _start;
  bool _previous;
};

}  // namespace test_support
