// CharacterLook: how a first-person character looks around: whether the cursor is locked (turn
// input counts only then), inverted vertical look, mouse sensitivities (degrees per unit of turn
// input) and the eye's pitch limits (degrees; negative looks up, positive down).
//
// A settings component on the character's object; it owns nothing. Locking sets the window's
// cursor mode through the world's Input when `_lockCursor` is set.
#pragma once

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace characters {

class CharacterLook final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CharacterLook>& type);

  bool IsCursorLocked() const { return _isCursorLocked; }
  void LockCursor();
  void UnlockCursor();
  /// A local rotation with its pitch kept within [minimum, maximum] degrees.
  static engine::Quaternion ClampPitch(engine::Quaternion localRotation, float minimum, float maximum);

  bool _lockCursor = true;
  bool _invertLook = false;
  float _mouseHorizontalSensitivity = 1;
  float _mouseVerticalSensitivity = 1;
  bool _clampPitch = true;
  float _minPitchAngle = -80;
  float _maxPitchAngle = 80;

 private:
  void OnOnDisable() override;
  bool _isCursorLocked = false;
};

}  // namespace characters
