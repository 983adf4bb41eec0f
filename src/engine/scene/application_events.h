// ApplicationEvents: what the application tells components about itself: scenes replaced,
// focus and pause. One per world (World::Get<ApplicationEvents>()). ApplicationSettings: what
// they ask of it.
//
// Scenes::Load raises the scene events: OnSceneUnloaded with the old active scene's name once it
// is gone, OnSceneLoaded with the new one's once it is built (not when its build failed). The
// window raises the focus and pause events as the system reports them (true: focus gained,
// paused). Listeners are delegates, skipped once their owners are gone.
#pragma once

#include <string>

#include "engine/base/event.h"

namespace engine {

struct ApplicationEvents {
  Event<std::string> OnSceneUnloaded;
  Event<std::string> OnSceneLoaded;
  Event<bool> OnFocusChanged;
  Event<bool> OnPauseChanged;
};

/// What components ask of the application: the frame rate the window keeps, in frames a second
/// (0 leaves the pace to the display). One per world; the program applies it every frame.
struct ApplicationSettings {
  int targetFrameRate = 60;
};

}  // namespace engine
