// Delegate<A...>: a callback with a weak owner.
//
// The owner is an Object (through its Ref), a shared_ptr'd plain object (through a weak_ptr),
// or nobody, which has to be asked for by name with Unowned(). A delegate whose owner is gone is
// skipped. Two delegates binding the same member function of the same owner are equal, so a
// listener can be removed with a freshly made delegate; a lambda delegate equals its copies only.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/object.h"

namespace engine {

/// Who keeps a callback alive: an Object, a shared_ptr'd object, or nobody (always alive).
class WeakOwner {
 public:
  WeakOwner() = default;
  static WeakOwner Of(const Object* object) {
    WeakOwner owner;
    if (object) {
      owner._kind = Kind::Object;
      owner._slot = object->RefSlot();
      owner._generation = object->RefGeneration();
    }
    return owner;
  }
  template <class T>
  static WeakOwner Of(const std::shared_ptr<T>& object) {
    WeakOwner owner;
    owner._kind = Kind::Shared;
    owner._shared = std::static_pointer_cast<const void>(object);
    return owner;
  }

  bool IsNobody() const { return _kind == Kind::Nobody; }
  bool IsObject() const { return _kind == Kind::Object; }
  /// The owning Object, or null when it is gone or the owner is not an Object.
  Object* GetObject() const {
    ObjectTable* table = ObjectTable::Current();
    return _kind == Kind::Object && table ? table->Resolve(_slot, _generation) : nullptr;
  }
  bool IsAlive() const {
    switch (_kind) {
      case Kind::Nobody:
        return true;
      case Kind::Object:
        return GetObject() != nullptr;
      case Kind::Shared:
        return !_shared.expired();
    }
    return false;
  }
  /// The raw pointer of a live owner (an Object or a shared object), or null.
  const void* Lock(std::shared_ptr<const void>& keepAlive) const {
    if (_kind == Kind::Object) return GetObject();
    if (_kind == Kind::Shared) {
      keepAlive = _shared.lock();
      return keepAlive.get();
    }
    return nullptr;
  }

  friend bool operator==(const WeakOwner& a, const WeakOwner& b) {
    if (a._kind != b._kind) return false;
    switch (a._kind) {
      case Kind::Nobody:
        return true;
      case Kind::Object:
        return a._slot == b._slot && a._generation == b._generation;
      case Kind::Shared:
        return !a._shared.owner_before(b._shared) && !b._shared.owner_before(a._shared);
    }
    return false;
  }

 private:
  enum class Kind : uint8_t { Nobody, Object, Shared };
  Kind _kind = Kind::Nobody;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
  std::weak_ptr<const void> _shared;
};

namespace detail {
inline uint64_t NextLambdaId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... A>
class Delegate {
 public:
  Delegate() = default;

  /// A member function of an Object (or of a shared_ptr'd object, see Bind()).
  template <class T>
  Delegate(T* owner, void (T::*method)(A...)) {
    static_assert(std::is_base_of_v<Object, T>, "Bind a plain object through its shared_ptr");
    _owner = WeakOwner::Of(static_cast<const Object*>(owner));
    static_assert(sizeof(method) <= sizeof(_method));
    std::memcpy(_method.data(), &method, sizeof(method));
    _thunk = [](const Delegate& self, const void* target, A... args) {
      void (T::*m)(A...);
      std::memcpy(&m, self._method.data(), sizeof(m));
      (static_cast<T*>(static_cast<Object*>(const_cast<void*>(target)))->*m)(std::forward<A>(args)...);
    };
  }
  template <class T>
  Delegate(const std::shared_ptr<T>& owner, void (T::*method)(A...)) {
    _owner = WeakOwner::Of(owner);
    std::memcpy(_method.data(), &method, sizeof(method));
    _thunk = [](const Delegate& self, const void* target, A... args) {
      void (T::*m)(A...);
      std::memcpy(&m, self._method.data(), sizeof(m));
      (static_cast<T*>(const_cast<void*>(target))->*m)(std::forward<A>(args)...);
    };
  }
  /// A callable that lives as long as `owner`. WeakOwner{} means nobody: use Unowned().
  template <class F>
    requires std::is_invocable_v<F&, A...>
  Delegate(WeakOwner owner, F function) : _owner(std::move(owner)), _function(std::move(function)) {
    _lambdaId = detail::NextLambdaId();
  }

  /// False for an empty delegate.
  explicit operator bool() const { return _thunk || _function; }
  /// Whether the owner is still there (always for an unowned callback).
  bool IsAlive() const { return static_cast<bool>(*this) && _owner.IsAlive(); }
  const WeakOwner& Owner() const { return _owner; }

  /// Calls the callback; returns false and does nothing when it is empty or its owner is gone.
  bool Invoke(A... args) const {
    if (_thunk) {
      if (_owner.IsObject()) {  // the common case, which needs no keep-alive
        Object* target = _owner.GetObject();
        if (!target) return false;
        _thunk(*this, target, std::forward<A>(args)...);
        return true;
      }
      std::shared_ptr<const void> keepAlive;
      const void* target = _owner.Lock(keepAlive);
      if (!target) return false;
      _thunk(*this, target, std::forward<A>(args)...);
      return true;
    }
    if (!_function || !_owner.IsAlive()) return false;
    _function(std::forward<A>(args)...);
    return true;
  }
  bool operator()(A... args) const { return Invoke(std::forward<A>(args)...); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (!(a._owner == b._owner)) return false;
    if (a._thunk || b._thunk) return a._thunk == b._thunk && a._method == b._method;
    return a._lambdaId == b._lambdaId;
  }

 private:
  using Thunk = void (*)(const Delegate&, const void*, A...);
  WeakOwner _owner;
  Thunk _thunk = nullptr;
  std::array<std::byte, 16> _method{};
  std::function<void(A...)> _function;
  uint64_t _lambdaId = 0;
};

/// A callable waiting to learn its signature: converts to any Delegate it can serve.
template <class F>
struct BoundCallable {
  WeakOwner owner;
  F function;
  template <class... A>
    requires std::is_invocable_v<F&, A...>
  operator Delegate<A...>() const {  // NOLINT(google-explicit-constructor)
    return Delegate<A...>(owner, function);
  }
};

/// `Bind(this, &Type::Method)`: a member function, alive while `owner` is.
template <class T, class... A>
Delegate<A...> Bind(T* owner, void (T::*method)(A...)) {
  return Delegate<A...>(owner, method);
}
template <class T, class... A>
Delegate<A...> Bind(const std::shared_ptr<T>& owner, void (T::*method)(A...)) {
  return Delegate<A...>(owner, method);
}
/// `Bind(this, [=](...) {...})`: a lambda, alive while `owner` is.
template <class F>
  requires(!std::is_member_function_pointer_v<F>)
BoundCallable<F> Bind(const Object* owner, F function) {
  return {WeakOwner::Of(owner), std::move(function)};
}
template <class T, class F>
  requires(!std::is_member_function_pointer_v<F>)
BoundCallable<F> Bind(const std::shared_ptr<T>& owner, F function) {
  return {WeakOwner::Of(owner), std::move(function)};
}
/// A callback that nobody owns: it runs for as long as someone holds it.
template <class F>
BoundCallable<F> Unowned(F function) {
  return {WeakOwner{}, std::move(function)};
}

}  // namespace engine
