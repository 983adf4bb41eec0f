/*
 * Each operator new here goes through Allocate, which lets Note count the call and then takes
 * memory from malloc or aligned_alloc; the deletes all end in free, which accepts both. The
 * running total and the switch that turns counting on are thread-local, so they need no lock. A
 * CountAllocations scope flips the switch and reads its count as a difference of that total, which
 * is not reset.
 */
#include "allocations.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local bool t_inTrace = false;
thread_local int64_t t_count = 0;

// The environment is read once, at the first counted allocation.
bool Tracing() {
  static const bool trace = [] {
    const char* mode = std::getenv("TUMBLESHOT_BENCH_ALLOCATIONS");
    return mode && std::strcmp(mode, "trace") == 0;
  }();
  return trace;
}

void Note() {
  if (!t_counting) return;
  ++t_count;
  // An allocation made while a stack is being printed is counted but not traced, so that Note
  // cannot recurse.
  if (!Tracing() || t_inTrace) return;
  // The stack goes to stderr raw: formatting it here would allocate in turn.
  t_inTrace = true;
  void* frames[24];
  int depth = backtrace(frames, 24);
  static const char kHeader[] = "allocation:\n";
  [[maybe_unused]] ssize_t written = write(2, kHeader, sizeof(kHeader) - 1);
  backtrace_symbols_fd(frames, depth, 2);
  t_inTrace = false;
}

void* Allocate(std::size_t size, std::size_t alignment) {
  Note();
  // malloc may return null for zero bytes, which the throwing forms would take for exhausted
  // memory.
  if (size == 0) size = 1;
  // The plain forms pass alignment 0 and so use malloc. For aligned_alloc the size is rounded up
  // to a multiple of the alignment: 100 bytes at 64 give 163 / 64 * 64 = 128.
  void* memory = alignment <= alignof(std::max_align_t)
                     ? std::malloc(size)
                     : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  return memory;
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = Allocate(size, 0)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = Allocate(size, 0)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* memory = Allocate(size, static_cast<std::size_t>(alignment))) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* memory = Allocate(size, static_cast<std::size_t>(alignment))) return memory;
  throw std::bad_alloc();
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

namespace bench {

// _outer is read before the body sets the switch: a nested scope finds counting on and leaves it
// on when it ends.
CountAllocations::CountAllocations() : _start(t_count), _outer(!t_counting) {
  t_counting = true;
}

CountAllocations::~CountAllocations() {
  if (_outer) t_counting = false;
}

int64_t CountAllocations::Count() const {
  return t_count - _start;
}

}  // namespace bench
