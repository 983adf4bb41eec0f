// Event<A...>: a multicast of delegates.
//
// A raise calls the listeners it had when it began, without allocating: the lists are shared
// and immutable, and adding or removing builds a new one. Listeners wired in data are kept apart
// from those added in code; data ones run first. An exception from a listener ends the raise and
// reaches the raiser.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/delegate.h"

namespace engine {

class DataWriter;

/// One call wired in data: a target object, an operation on it and where its arguments come from.
/// Built and run by the type registry; events only store and raise them.
struct WiredCall {
  /// Runs the call with the raise's arguments (their addresses, in order).
  void (*invoke)(const WiredCall& call, void* const* arguments, size_t count) = nullptr;
  std::shared_ptr<const void> binding;  // what `invoke` needs: target, operation, constants
  /// Writes the call back as data (for copies of live objects); null: not written.
  void (*write)(const WiredCall& call, DataWriter& out) = nullptr;
};

template <class... A>
class Event {
 public:
  using Listener = Delegate<A...>;

  void AddListener(Listener listener) {
    auto next = std::make_shared<std::vector<Listener>>(_listeners ? *_listeners : std::vector<Listener>{});
    next->push_back(std::move(listener));
    _listeners = std::move(next);
  }
  /// Removes the most recent occurrence of an equal listener.
  void RemoveListener(const Listener& listener) {
    if (!_listeners) return;
    for (size_t i = _listeners->size(); i-- > 0;) {
      if ((*_listeners)[i] == listener) {
        auto next = std::make_shared<std::vector<Listener>>(*_listeners);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        _listeners = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }
  /// Removes the listeners added in code; the wired ones stay.
  void RemoveAllListeners() { _listeners.reset(); }

  void Invoke(A... args) const {
    auto wired = _wired;
    auto listeners = _listeners;
    if (wired) {
      void* arguments[sizeof...(A) + 1] = {const_cast<void*>(static_cast<const void*>(&args))...};
      for (const WiredCall& call : *wired) call.invoke(call, arguments, sizeof...(A));
    }
    if (listeners)
      for (const Listener& listener : *listeners) listener.Invoke(args...);
  }

  size_t ListenerCount() const { return _listeners ? _listeners->size() : 0; }
  size_t WiredCount() const { return _wired ? _wired->size() : 0; }
  void SetWired(std::vector<WiredCall> calls) {
    _wired = calls.empty() ? nullptr : std::make_shared<const std::vector<WiredCall>>(std::move(calls));
  }
  const std::vector<WiredCall>* Wired() const { return _wired.get(); }

 private:
  std::shared_ptr<const std::vector<Listener>> _listeners;
  std::shared_ptr<const std::vector<WiredCall>> _wired;
};

}  // namespace engine
