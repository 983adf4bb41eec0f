/*
 * Replaces the global operator new and delete with malloc and free, and tallies each call to new
 * made while an AllocationCounter lives on the calling thread. Both tallies are thread-local, so
 * other threads neither disturb the count nor need a lock.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int g_counters = 0;
thread_local int g_allocations = 0;
}  // namespace

// Every plain form is replaced, so that no library pairs our allocation with the runtime's release.
void* operator new(std::size_t size) {
  if (g_counters > 0) ++g_allocations;
  // malloc(0) may return null, which would look like exhausted memory, so at least one byte is
  // requested.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // Forwards instead of counting, so that an array is counted once.
  return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counters > 0) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace engine::test {

AllocationCounter::AllocationCounter() {
  // Only the outermost counter resets the tally; a nested one also reports what was allocated
  // before it.
  if (g_counters++ == 0) g_allocations = 0;
}
AllocationCounter::~AllocationCounter() {
  --g_counters;
}
int AllocationCounter::Count() const {
  return g_allocations;
}

}  // namespace engine::test
