// Routine: a resumable step function, like a generator of wait instructions.
//
//   Routine Blink() {
//     while (true) { Toggle(); co_yield Wait::Seconds(0.5); }
//   }
//
// Each `co_yield` says when the next step runs; `co_yield nullptr` means the next frame. The
// scheduler runs routines (see scheduler.h); the first step runs inside the starting call. A
// member routine of an Object is owned by it and dropped when it is destroyed. Routines take
// their parameters by value and are never capturing lambdas.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/delegate.h"

namespace engine {

class Routine;

/// When a suspended routine or task resumes.
struct Wait {
  enum class Kind : uint8_t { NextFrame, FixedStep, EndOfFrame, Seconds, RealSeconds, Until, Nested };

  static Wait NextFrame() { return {Kind::NextFrame}; }
  /// Right after the next physics step.
  static Wait FixedStep() { return {Kind::FixedStep}; }
  /// After this frame is drawn (the next frame's, when asked during that point).
  static Wait EndOfFrame() { return {Kind::EndOfFrame}; }
  /// Scaled seconds, checked once per frame.
  static Wait Seconds(double seconds) { return {Kind::Seconds, seconds}; }
  /// Unscaled seconds, checked once per frame.
  static Wait RealSeconds(double seconds) { return {Kind::RealSeconds, seconds}; }
  /// Checked once per frame until it returns true.
  static Wait Until(std::function<bool()> condition) {
    Wait wait{Kind::Until};
    wait.condition = std::move(condition);
    return wait;
  }
  /// Runs `routine` to its end inside this one, then goes on.
  static Wait For(Routine routine);

  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
  std::shared_ptr<Routine> nested;
};

namespace detail {
/// The owner of a coroutine: the object whose member it is (its first argument), if any.
template <class First, class... Rest>
WeakOwner CoroutineOwner(First& first, Rest&...) {
  if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<First>>)
    return WeakOwner::Of(static_cast<const Object*>(&first));
  else
    return {};
}
inline WeakOwner CoroutineOwner() {
  return {};
}
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    template <class... Args>
    explicit promise_type(Args&... args) : owner(detail::CoroutineOwner(args...)) {}

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait next) {
      wait = std::move(next);
      return {};
    }
    std::suspend_always yield_value(std::nullptr_t) {
      wait = Wait::NextFrame();
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Wait wait;
    std::exception_ptr error;
    WeakOwner owner;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(_handle); }
  bool IsDone() const { return !_handle || _handle.done(); }
  /// Runs one step. Returns false when the routine has ended; rethrows what it threw.
  bool Step() {
    if (IsDone()) return false;
    _handle.resume();
    if (_handle.promise().error) std::rethrow_exception(std::exchange(_handle.promise().error, nullptr));
    return !_handle.done();
  }
  /// The wait asked for by the last step.
  Wait& Current() { return _handle.promise().wait; }
  const WeakOwner& Owner() const {
    static const WeakOwner nobody;
    return _handle ? _handle.promise().owner : nobody;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  std::coroutine_handle<promise_type> _handle;
};

inline Wait Wait::For(Routine routine) {
  Wait wait{Kind::Nested};
  wait.nested = std::make_shared<Routine>(std::move(routine));
  return wait;
}

}  // namespace engine
