/*
 * Turns player input into a movement direction, a body yaw and an eye pitch, and scales the top
 * speed by the direction of travel. HandleInput drives it: the movement direction is set first,
 * then the cursor lock and the turn are handled. GetSpeedModifier reads that direction back, and
 * GetMaxSpeed multiplies the result into the base limit. The look settings are found on first need
 * and shared by the camera handling and the pitch; without them the camera handling does nothing
 * and the pitch is neither inverted nor clamped.
 */
#include "characters/abilities/first_person_body.h"

#include "engine/base/type_registry.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace characters {

void FirstPersonBody::Describe(engine::TypeBuilder<FirstPersonBody>& type) {
  using F = FirstPersonBody;
  type.Base<AbilityController>()
      .Field("eyePivot", &F::eyePivot)
      .Note(
          "The eyes: the object that pitches with vertical turn input and carries the camera; empty pitches "
          "nothing.")
      .Field("_forwardSpeedMultiplier", &F::_forwardSpeedMultiplier)
      .Note(
          "Multiplies the top speed when moving straight forward (a negative value is taken as 0 on waking); "
          "in between, it blends with the strafe multiplier.")
      .Field("_backwardSpeedMultiplier", &F::_backwardSpeedMultiplier)
      .Note("Multiplies the top speed when moving straight back (a negative value is taken as 0 on waking).")
      .Field("_strafeSpeedMultiplier", &F::_strafeSpeedMultiplier)
      .Note(
          "Multiplies the top speed when moving straight sideways (a negative value is taken as 0 on "
          "waking).")
      .Field("_characterLook", &F::_characterLook)
      .Note(
          "The look settings (sensitivity, pitch limits, cursor lock); empty takes the one on the body's "
          "object.")
      .Property("forwardSpeedMultiplier", &F::GetForwardSpeedMultiplier, &F::SetForwardSpeedMultiplier)
      .Note("The forward speed multiplier; setting it takes a negative value as 0.")
      .Property("backwardSpeedMultiplier", &F::GetBackwardSpeedMultiplier, &F::SetBackwardSpeedMultiplier)
      .Note("The backward speed multiplier; setting it takes a negative value as 0.")
      .Property("strafeSpeedMultiplier", &F::GetStrafeSpeedMultiplier, &F::SetStrafeSpeedMultiplier)
      .Note("The strafe speed multiplier; setting it takes a negative value as 0.")
      .Operation("AddEyePitchInput", &F::AddEyePitchInput)
      .Note(
          "Pitches the eyes by the given degrees (inverted and clamped by the look settings), while the body "
          "is under control.");
}

// The multipliers are clamped before the base wakes, so nothing it runs sees a negative one. The
// rotation mode is set after the base call, so None stands whatever mode the base leaves.
void FirstPersonBody::OnAwake() {
  OnOnValidate();
  AbilityController::OnAwake();
  SetRotationMode(RotationMode::None);
}

// These defaults differ from the field initialisers, which are all 1: only a reset gives the
// slower backward and sideways speeds.
void FirstPersonBody::OnReset() {
  AbilityController::OnReset();
  _forwardSpeedMultiplier = 1;
  _backwardSpeedMultiplier = 0.5f;
  _strafeSpeedMultiplier = 0.75f;
  SetRotationMode(RotationMode::None);
}

// Passing each field through its own setter keeps the rule of 0 or more in one place; values
// written straight into the fields are corrected here.
void FirstPersonBody::OnOnValidate() {
  SetForwardSpeedMultiplier(_forwardSpeedMultiplier);
  SetBackwardSpeedMultiplier(_backwardSpeedMultiplier);
  SetStrafeSpeedMultiplier(_strafeSpeedMultiplier);
}

// Caches the component once found. While there is none the search runs again on each call, and the
// result may be null, so callers must check it.
CharacterLook* FirstPersonBody::GetCharacterLook() {
  if (!_characterLook) _characterLook = GetSceneObject().GetComponent<CharacterLook>();
  return _characterLook.Get();
}

engine::Vector3 FirstPersonBody::GetEyeRightVector() const {
  return eyePivot ? eyePivot->GetRight() : GetRightVector();
}
engine::Vector3 FirstPersonBody::GetEyeUpVector() const {
  return eyePivot ? eyePivot->GetUp() : GetUpVector();
}
engine::Vector3 FirstPersonBody::GetEyeForwardVector() const {
  return eyePivot ? eyePivot->GetForward() : GetForwardVector();
}

void FirstPersonBody::HandleInput() {
  AbilityController::HandleInput();
  HandleCharacterInput();
  HandleCameraInput();
}

void FirstPersonBody::HandleCharacterInput() {
  const engine::Vector2 input = GetMovementInput();
  SetMovementDirection(GetRightVector() * input.x + GetForwardVector() * input.y);
}

void FirstPersonBody::HandleCameraInput() {
  if (GetMovementMode() == MovementMode::None) return;
  CharacterLook* look = GetCharacterLook();
  if (!look) return;
  const engine::Input& input = GetWorld().Get<engine::Input>();
  // The lock changes before it is tested below, so the turn input of the frame that locks the
  // cursor already counts, and that of the frame that frees it does not.
  if (input.GetMouseButtonUp(engine::MouseButton::Left))
    look->LockCursor();
  else if (input.GetKeyDown(engine::KeyCode::Escape))
    look->UnlockCursor();
  if (!look->IsCursorLocked()) return;
  const engine::Vector2 turn = GetTurnInput();
  if (turn.x != 0) AddYawInput(turn.x * look->_mouseHorizontalSensitivity);
  if (turn.y != 0) AddEyePitchInput(turn.y * look->_mouseVerticalSensitivity);
}

// Inversion comes before the clamp, so the pitch limits hold for the final angle whichever way the
// input runs. Multiplying the new pitch on the right turns the eyes about their own x axis.
void FirstPersonBody::AddEyePitchInput(float degrees) {
  if (degrees == 0 || !IsUnderControl() || !eyePivot) return;
  CharacterLook* look = GetCharacterLook();
  const float pitch = look && look->_invertLook ? -degrees : degrees;
  engine::Quaternion local = eyePivot->GetLocalRotation() * engine::math::Euler({pitch, 0, 0});
  if (look && look->_clampPitch)
    local = CharacterLook::ClampPitch(local, look->_minPitchAngle, look->_maxPitchAngle);
  eyePivot->SetLocalRotation(local);
}

// Blends from the strafe multiplier toward the forward or backward one by the direction's
// component along the body's forward. With 1, 0.5 and 0.75 for forward, backward and strafe,
// straight back gives c = -1 and 0.75 + 1 * (0.5 - 0.75) = 0.5; a unit direction 45 degrees off
// forward gives about 0.93. No movement gives c = 0, hence the strafe multiplier.
float FirstPersonBody::GetSpeedModifier() const {
  const engine::Vector3 up = GetUpVector();
  const engine::Vector3 d = engine::math::ProjectOnPlane(GetMovementDirection(), up);
  const engine::Vector3 f = engine::math::Normalized(engine::math::ProjectOnPlane(GetForwardVector(), up));
  const float c = glm::dot(d, f);
  const float m = c >= 0 ? _forwardSpeedMultiplier : _backwardSpeedMultiplier;
  // The direction is not normalised, so its length counts too; the cap at 1 keeps a longer one
  // from overshooting the chosen multiplier.
  return _strafeSpeedMultiplier + std::min(std::abs(c), 1.0f) * (m - _strafeSpeedMultiplier);
}

float FirstPersonBody::GetMaxSpeed() const {
  return AbilityController::GetMaxSpeed() * GetSpeedModifier();
}

}  // namespace characters
