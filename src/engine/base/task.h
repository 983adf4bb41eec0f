// Task<T>: an awaitable coroutine resumed by the frame loop.
//
//   Task<> FadeOut() {
//     while (_alpha > 0) { _alpha -= 0.1f; co_await NextFrame(); }
//   }
//
// A task starts at once and runs until its first wait inside the call that made it. Awaiting a
// Task waits for its end and returns its result (or rethrows its exception). `Forget()` on the Task
// of a running task lets it go on by itself; its exception is then logged. A task that is
// a member of an Object is owned by it: once the owner is destroyed it never resumes.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/base/scheduler.h"

namespace engine {

struct TaskPromiseBase {
  WeakOwner owner;
  std::coroutine_handle<> continuation;
  TaskPromiseBase* parent = nullptr;  // the task awaiting this one
  std::exception_ptr error;
  bool detached = false;
  bool parked = false;
  Scheduler* scheduler = nullptr;

  ~TaskPromiseBase() {
    if (parked && scheduler) scheduler->Forget(this);
  }
  /// Called when a detached task ends with an exception.
  void ReportDetachedError();
};

namespace detail {
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
    TaskPromiseBase& promise = handle.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.detached) {
      if (promise.error) promise.ReportDetachedError();
      handle.destroy();
    }
    return std::noop_coroutine();
  }
  void await_resume() noexcept {}
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class Value>
struct TaskResult {
  template <class U>
  void return_value(U&& value) {
    result = std::forward<U>(value);
  }
  std::optional<Value> result;
};
template <>
struct TaskResult<void> {
  void return_void() {}
};

template <class Value>
struct TaskPromise : TaskPromiseBase, TaskResult<Value> {
  TaskPromise() = default;
  template <class... Args>
  explicit TaskPromise(Args&... args) {
    owner = CoroutineOwner(args...);
  }
  Task<Value> get_return_object();
  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Task() { Release(); }

  bool IsDone() const { return !_handle || _handle.done(); }
  /// Lets a running task go on by itself (its exception is then logged).
  void Forget() && { Release(); }

  bool await_ready() const noexcept { return IsDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    _handle.promise().continuation = awaiting;
    _handle.promise().parent = &awaiting.promise();
  }
  T await_resume() {
    if (!_handle) {
      if constexpr (std::is_void_v<T>) return;
      throw std::logic_error("awaited an empty task");
    }
    auto& promise = _handle.promise();
    if (promise.error) std::rethrow_exception(promise.error);
    if constexpr (!std::is_void_v<T>) return std::move(*promise.result);
  }
  /// The result of a finished task.
  template <class U = T>
    requires(!std::is_void_v<U>)
  const U& Result() const {
    return *_handle.promise().result;
  }

 private:
  friend struct detail::TaskPromise<T>;
  explicit Task(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
  // A running task goes on by itself only while it can still be resumed: its owner lives and a
  // world runs it. Otherwise nothing would ever resume or free it.
  void Release() {
    if (!_handle) return;
    TaskPromiseBase& promise = _handle.promise();
    bool canGoOn =
        !_handle.done() && !promise.continuation && promise.owner.IsAlive() && Scheduler::Current();
    if (canGoOn)
      promise.detached = true;
    else
      _handle.destroy();  // finished, its awaiting task is going away with it, or it is orphaned
    _handle = {};
  }
  std::coroutine_handle<promise_type> _handle;
};

template <class Value>
Task<Value> detail::TaskPromise<Value>::get_return_object() {
  return Task<Value>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

/// Awaits one of the scheduler's waits.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) {
    Scheduler* scheduler = Scheduler::Current();
    if (!scheduler) throw std::logic_error("a task waited outside of a world");
    scheduler->Suspend(handle, &handle.promise(), std::move(wait));
  }
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
  return {Wait::NextFrame()};
}
inline WaitAwaiter FixedStep() {
  return {Wait::FixedStep()};
}
inline WaitAwaiter EndOfFrame() {
  return {Wait::EndOfFrame()};
}
/// Scaled seconds, or unscaled with `ignoreTimeScale`.
inline WaitAwaiter Delay(double seconds, bool ignoreTimeScale = false) {
  return {ignoreTimeScale ? Wait::RealSeconds(seconds) : Wait::Seconds(seconds)};
}
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {Wait::Until(std::move(condition))};
}

}  // namespace engine
