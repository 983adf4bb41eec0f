#include "characters/character_look.h"

#include <algorithm>

#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace characters {

void CharacterLook::Describe(engine::TypeBuilder<CharacterLook>& type) {
  type.Base<engine::Component>()
      .Field("_lockCursor", &CharacterLook::_lockCursor)
      .Field("_invertLook", &CharacterLook::_invertLook)
      .Field("_mouseHorizontalSensitivity", &CharacterLook::_mouseHorizontalSensitivity)
      .Field("_mouseVerticalSensitivity", &CharacterLook::_mouseVerticalSensitivity)
      .Field("_clampPitch", &CharacterLook::_clampPitch)
      .Field("_minPitchAngle", &CharacterLook::_minPitchAngle)
      .Field("_maxPitchAngle", &CharacterLook::_maxPitchAngle)
      .Property("IsCursorLocked", &CharacterLook::IsCursorLocked)
      .Operation("LockCursor", &CharacterLook::LockCursor)
      .Operation("UnlockCursor", &CharacterLook::UnlockCursor);
}

void CharacterLook::LockCursor() {
  _isCursorLocked = true;
  if (_lockCursor) GetWorld().Get<engine::Input>().SetCursorLockMode(engine::CursorLockMode::Locked);
}

void CharacterLook::UnlockCursor() {
  _isCursorLocked = false;
  if (_lockCursor) GetWorld().Get<engine::Input>().SetCursorLockMode(engine::CursorLockMode::None);
}

void CharacterLook::OnOnDisable() {
  if (_isCursorLocked) UnlockCursor();
}

engine::Quaternion CharacterLook::ClampPitch(engine::Quaternion localRotation, float minimum, float maximum) {
  engine::Vector3 euler = engine::math::EulerAngles(localRotation);
  const float pitch = euler.x > 180 ? euler.x - 360 : euler.x;
  euler.x = std::clamp(pitch, minimum, maximum);
  return engine::math::Euler(euler);
}

}  // namespace characters
