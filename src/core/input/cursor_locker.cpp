#include "core/input/cursor_locker.h"

#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace core {

void CursorLocker::Describe(engine::TypeBuilder<CursorLocker>& type) {
  type.Base<engine::Component>()
      .Field("_lockOnStart", &CursorLocker::_lockOnStart)
      .Field("_cursorLockMode", &CursorLocker::_cursorLockMode)
      .Operation("SetCursorMode", &CursorLocker::SetCursorMode)
      .Operation("SetCursorFree", &CursorLocker::SetCursorFree)
      .Operation("SetCursorLock", &CursorLocker::SetCursorLock)
      .Operation("SetCursorConfined", &CursorLocker::SetCursorConfined);
}

void CursorLocker::OnStart() {
  if (_lockOnStart) SetCursorMode(_cursorLockMode);
}

void CursorLocker::SetCursorMode(engine::CursorLockMode mode) {
  GetWorld().Get<engine::Input>().SetCursorLockMode(mode);
}

}  // namespace core
