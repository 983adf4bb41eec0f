// CursorLocker: sets what the window does with the mouse cursor (free, locked, confined to the
// window), at start when `_lockOnStart` and whenever asked.
#pragma once

#include "engine/base/type_slot.h"
#include "engine/input/input_codes.h"
#include "engine/scene/component.h"

namespace core {

class CursorLocker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CursorLocker>& type);

  void SetCursorMode(engine::CursorLockMode mode);
  void SetCursorFree() { SetCursorMode(engine::CursorLockMode::None); }
  void SetCursorLock() { SetCursorMode(engine::CursorLockMode::Locked); }
  void SetCursorConfined() { SetCursorMode(engine::CursorLockMode::Confined); }

 private:
  void OnStart() override;

  bool _lockOnStart = false;
  engine::CursorLockMode _cursorLockMode = engine::CursorLockMode::None;
};

}  // namespace core
