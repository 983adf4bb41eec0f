// Ref<T>: a handle to an Object (or to an interface that an Object implements).
//
// It holds a slot and a generation, never a pointer: it tests false once its object is
// destroyed, compares and hashes by identity, and throws NullReference when used empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/base/errors.h"
#include "engine/base/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) {        // NOLINT(google-explicit-constructor)
    if (const Object* o = AsObject(object)) {
      _slot = o->RefSlot();
      _generation = o->RefGeneration();
    }
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {  // NOLINT(google-explicit-constructor)
    if (!other) {
      _slot = other.Slot();
      _generation = other.Generation();
    }
  }

  /// The object, or null when empty or destroyed.
  T* Get() const {
    ObjectTable* table = ObjectTable::Current();
    Object* object = table ? table->Resolve(_slot, _generation) : nullptr;
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(object);
    else
      return dynamic_cast<T*>(object);
  }
  /// The object; throws NullReference when empty or destroyed.
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// Identity: two Refs to one object are equal, also after it died.
  friend bool operator==(const Ref& a, const Ref& b) {
    return a._slot == b._slot && a._generation == b._generation;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  /// Whether this Ref was never set (as opposed to set to an object that died).
  bool IsUnset() const { return _generation == 0; }

  uint32_t Slot() const { return _slot; }
  uint32_t Generation() const { return _generation; }

 private:
  static const Object* AsObject(T* object) {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      return object;
    else
      return dynamic_cast<const Object*>(object);
  }
  T* Checked() const {
    T* object = Get();
    if (!object) throw NullReference();
    return object;
  }

  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const noexcept {
    return (static_cast<size_t>(ref.Generation()) << 32) ^ ref.Slot();
  }
};
