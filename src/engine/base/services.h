// Services: per-world singletons addressed by C++ type.
//
// State that reads as static (the bus, singletons, the tag registry) lives here, so a fresh world
// starts clean. A service is made on first use and destroyed, in reverse order of making, with
// its world.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

namespace engine {

class Services {
 public:
  Services() = default;
  ~Services() { Clear(); }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  template <class T>
  T& Get() {
    size_t id = Id<T>();
    if (id >= _slots.size()) _slots.resize(id + 1);
    if (!_slots[id]) {
      _slots[id] = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
      _order.push_back(id);
    }
    return *static_cast<T*>(_slots[id].get());
  }
  template <class T>
  T* Find() const {
    size_t id = Id<T>();
    return id < _slots.size() ? static_cast<T*>(_slots[id].get()) : nullptr;
  }
  void Clear() {
    while (!_order.empty()) {
      size_t id = _order.back();
      _order.pop_back();
      std::shared_ptr<void> dying = std::move(_slots[id]);
      dying.reset();
    }
  }

 private:
  static size_t NextId() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
  }
  template <class T>
  static size_t Id() {
    static const size_t id = NextId();
    return id;
  }
  std::vector<std::shared_ptr<void>> _slots;
  std::vector<size_t> _order;
};

}  // namespace engine
