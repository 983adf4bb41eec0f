/*
 * Turns looking on and off, with or without capturing the system cursor, and limits the pitch of a
 * rotation. The look state is a flag of its own, and the cursor mode follows it only when
 * _lockCursor is set. Disabling the component goes through the same unlock path as a direct call.
 */
#include "characters/character_look.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace characters {

void CharacterLook::Describe(engine::TypeBuilder<CharacterLook>& type) {
  type.Base<engine::Component>()
      .Field("_lockCursor", &CharacterLook::_lockCursor)
      .Note("Locks and hides the system cursor while looking; off only tracks the look state.")
      .Field("_invertLook", &CharacterLook::_invertLook)
      .Note("Turns the vertical look input upside down.")
      .Field("_mouseHorizontalSensitivity", &CharacterLook::_mouseHorizontalSensitivity)
      .Note(
          "Degrees of yaw for each unit of horizontal turn input; 0 does not turn, a negative value turns "
          "the other way.")
      .Field("_mouseVerticalSensitivity", &CharacterLook::_mouseVerticalSensitivity)
      .Note(
          "Degrees of pitch for each unit of vertical turn input; 0 does not pitch, a negative value pitches "
          "the other way.")
      .Field("_clampPitch", &CharacterLook::_clampPitch)
      .Note("Keeps the eyes' pitch between the minimum and maximum pitch angles.")
      .Field("_minPitchAngle", &CharacterLook::_minPitchAngle)
      .Note("The least pitch of the eyes from level, in degrees.")
      .Field("_maxPitchAngle", &CharacterLook::_maxPitchAngle)
      .Note("The greatest pitch of the eyes from level, in degrees.")
      .Property("IsCursorLocked", &CharacterLook::IsCursorLocked)
      .Note("Whether looking is on: a first-person body turns with its turn input only then.")
      .Operation("LockCursor", &CharacterLook::LockCursor)
      .Note("Turns looking on, and locks the cursor if the lock flag is on.")
      .Operation("UnlockCursor", &CharacterLook::UnlockCursor)
      .Note("Turns looking off, and frees the cursor if the lock flag is on.");
}

void CharacterLook::LockCursor() {
  _isCursorLocked = true;
  if (_lockCursor) GetWorld().Get<engine::Input>().SetCursorLockMode(engine::CursorLockMode::Locked);
}

// Releases the cursor only if _lockCursor is set at this moment, so that field should hold the
// same value as when the cursor was locked.
void CharacterLook::UnlockCursor() {
  _isCursorLocked = false;
  if (_lockCursor) GetWorld().Get<engine::Input>().SetCursorLockMode(engine::CursorLockMode::None);
}

// The check leaves the cursor mode alone when looking was already off, so it does not undo a mode
// set elsewhere.
void CharacterLook::OnOnDisable() {
  if (_isCursorLocked) UnlockCursor();
}

engine::Quaternion CharacterLook::ClampPitch(engine::Quaternion localRotation, float minimum, float maximum) {
  engine::Vector3 euler = engine::math::EulerAngles(localRotation);
  // Angles above 180 are brought to their negative form before clamping. A slight look up may read
  // as 350; it becomes -10 and stays within -80 to 80, whereas 350 itself would clamp to 80, far
  // down. The minimum must not exceed the maximum, as std::clamp requires.
  const float pitch = euler.x > 180 ? euler.x - 360 : euler.x;
  euler.x = std::clamp(pitch, minimum, maximum);
  return engine::math::Euler(euler);
}

}  // namespace characters
