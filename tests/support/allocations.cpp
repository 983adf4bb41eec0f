/*
 * Replaces the global allocation operators so that a test can count heap allocations. Each
 * operator new goes through one of two helpers, which raise a per-thread total while counting is
 * on. CountAllocations turns counting on and remembers the total at its start, so its result is a
 * difference and the total is never reset.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {
// Being thread-local, the flag and total need no lock, and work on other threads does not disturb
// a count.
thread_local bool g_counting = false;
thread_local int g_allocations = 0;

void* Allocate(std::size_t size) {
  if (g_counting) ++g_allocations;
  // malloc may return null for size 0, which operator new would take for a failure, so at least
  // one byte is requested.
  return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (g_counting) ++g_allocations;
  std::size_t align = static_cast<std::size_t>(alignment);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at
  // alignment 32 become (40 + 31) / 32 * 32 = 64.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}
}  // namespace

// Every form goes through malloc and free, so memory made by one form and freed by another (as
// some libraries do) stays consistent.
void* operator new(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The nothrow forms pass a null result on instead of throwing.
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* memory = AllocateAligned(size, alignment)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* memory = AllocateAligned(size, alignment)) return memory;
  throw std::bad_alloc();
}
// free accepts memory from malloc and aligned_alloc alike, so the delete forms can ignore size and
// alignment.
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
void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}

namespace test_support {

CountAllocations::CountAllocations() : _start(g_allocations), _previous(g_counting) {
  g_counting = true;
}

CountAllocations::~CountAllocations() {
  // Restores the earlier state instead of switching off, so an outer counter goes on after an
  // inner one ends. Nested counters must therefore end in reverse order.
  g_counting = _previous;
}

int CountAllocations::Count() const {
  // Must be called on the thread that made the counter, because the total belongs to that thread.
  return g_allocations - _start;
}

}  // namespace test_support
