/*
 * Passes a cursor mode on to the world's Input service. The start-up path and the free, locked and
 * confined shortcuts all go through SetCursorMode, and the two settings are only read here, so a
 * later call does not alter them.
 */
#include "core/input/cursor_locker.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace core {

void CursorLocker::Describe(engine::TypeBuilder<CursorLocker>& type) {
  type.Base<engine::Component>()
      .Field("_lockOnStart", &CursorLocker::_lockOnStart)
      .Note("Gives the cursor `_cursorLockMode` when the object starts.")
      .Field("_cursorLockMode", &CursorLocker::_cursorLockMode)
      .Note("The cursor mode set at start: free, locked to the window's centre, or kept inside the window.")
      .Operation("SetCursorMode", &CursorLocker::SetCursorMode)
      .Note("Sets the cursor mode given.")
      .Operation("SetCursorFree", &CursorLocker::SetCursorFree)
      .Note("Lets the cursor move freely.")
      .Operation("SetCursorLock", &CursorLocker::SetCursorLock)
      .Note("Locks the cursor to the window's centre.")
      .Operation("SetCursorConfined", &CursorLocker::SetCursorConfined)
      .Note("Keeps the cursor inside the window.");
}

void CursorLocker::OnStart() {
  // With `_lockOnStart` off the cursor keeps the mode it already had, and `_cursorLockMode` has no
  // effect.
  if (_lockOnStart) SetCursorMode(_cursorLockMode);
}

void CursorLocker::SetCursorMode(engine::CursorLockMode mode) {
  GetWorld().Get<engine::Input>().SetCursorLockMode(mode);
}

}  // namespace core
