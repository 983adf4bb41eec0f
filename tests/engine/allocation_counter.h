// Counts allocations made through operator new on this thread while a counter is alive (the
// engine tests replace the global operator new for it).
#pragma once

namespace engine::test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  int Count() const;
};

}  // namespace engine::test
