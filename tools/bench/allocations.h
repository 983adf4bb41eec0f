// Allocation counting for the bench: the program replaces the global operator new, and a
// scope counts the allocations made on its own thread while it lives.
//
// With TUMBLESHOT_BENCH_ALLOCATIONS=trace in the environment, each counted allocation also
// prints the call stack that made it, to find what a frame allocates.
#pragma once

#include <cstdint>

namespace bench {

class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;

  /// Allocations made on this thread since the scope began.
  int64_t Count() const;

 private:
  int64_t _start;
  bool _outer;
};

}  // namespace bench
