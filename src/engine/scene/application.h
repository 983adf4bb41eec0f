// Application: what the application tells components about itself, per world: its focus and
// pause as the device reports them, and scenes replaced.
//
// The window (or a playtest script, or a test) calls SetFocused and SetPaused; components that
// react to the app leaving or coming back listen to the two events. Paused means the app went to
// the background or was minimised; focus is lost under a system dialog as well. Each event is
// raised only when its state changes, on the main thread. Scenes::Load raises OnSceneUnloaded
// with the old active scene's name once it is gone and OnSceneLoaded with the new one's once it
// is built (not when its build failed). Listeners are delegates, skipped once their owners are gone.
#pragma once

#include <string>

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
  Event<std::string> OnSceneUnloaded;
  Event<std::string> OnSceneLoaded;

 private:
  bool _focused = true;
  bool _paused = false;
};

/// What components ask of the application: the frame rate the window keeps, in frames a second
/// (0 leaves the pace to the display). One per world; the program applies it every frame.
struct ApplicationSettings {
  int targetFrameRate = 60;
};

}  // namespace engine
