// Application: the app's focus and pause as the device reports them, per world.
//
// The window (or a playtest script, or a test) calls SetFocused and SetPaused; components that
// react to the app leaving or coming back listen to the two events. Paused means the app went to
// the background or was minimised; focus is lost under a system dialog as well. Each event is
// raised only when its state changes, on the main thread.
#pragma once

#include "engine/base/event.h"

namespace engine {

class Application {
 public:
  bool IsFocused() const { return _focused; }
  bool IsPaused() const { return _paused; }
  void SetFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    OnFocus.Invoke(focused);
  }
  void SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    OnPause.Invoke(paused);
  }

  Event<bool> OnFocus;  // true when focus comes back
  Event<bool> OnPause;  // true when the app goes to the background

 private:
  bool _focused = true;
  bool _paused = false;
};

}  // namespace engine
