// CustomAsyncOperationHandle<T>: the small awaitable result of a reference's load or instantiation.
//
// Copies share one state, so the handle a caller keeps sees the result that the reference fills
// in later. The result is held as a Ref: it reads null until set, and again once the object died.
// A task awaits it (`T* made = co_await handle;`), a routine yields it (`co_yield handle;` waits,
// checking once a frame, until it is done).
#pragma once

#include <coroutine>
#include <memory>

#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/base/task.h"

namespace core {

template <class T>
class CustomAsyncOperationHandle {
 public:
  CustomAsyncOperationHandle() : _state(std::make_shared<State>()) {}

  /// The produced asset or instance; null until set, or once it is gone.
  T* GetResult() const { return _state->result.Get(); }
  void SetResult(T* result) { _state->result = result; }
  bool IsDone() const { return _state->done; }
  void SetIsDone(bool done) { _state->done = done; }

  T* Current() const { return GetResult(); }
  void Reset() {}

  /// The scheduler's wait for this handle, for routines (`co_yield handle;` converts).
  engine::Wait Until() const {
    return engine::Wait::Until([state = _state] { return state->done; });
  }
  operator engine::Wait() const { return Until(); }  // NOLINT(google-explicit-constructor)

  bool await_ready() const noexcept { return IsDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    engine::WaitAwaiter{Until()}.await_suspend(awaiting);
  }
  T* await_resume() const { return GetResult(); }

  /// Identity: two handles are equal when they share one state.
  friend bool operator==(const CustomAsyncOperationHandle& a, const CustomAsyncOperationHandle& b) {
    return a._state == b._state;
  }

 private:
  struct State {
    engine::Ref<T> result;
    bool done = false;
  };
  std::shared_ptr<State> _state;
};

}  // namespace core
