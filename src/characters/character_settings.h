// CharacterTuning: the movement tuning values of a character, one record shared by the body that
// runs with them and the asset that presets them. CharacterSettings: a data asset of those values,
// copied onto a CharacterBody when the body is enabled; read from the data folder and shared by
// path, the world's assets own it.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_registry.h"

namespace characters {

// Move switches between Walking and Falling by ground contact. None stops movement and rotation
// alike, while OnlyRootMotion stays in force whatever the ground is, because Move leaves it out of
// that switch.
enum class MovementMode : int32_t { None = 0, Walking = 1, Falling = 2, OnlyRootMotion = 3 };
// UpdateRotation handles the movement and camera modes. OrientWithRootMotion takes effect only
// through RotateWithRootMotion, which also needs a root-motion source.
enum class RotationMode : int32_t {
  None = 0,
  OrientToMovement = 1,
  OrientToCameraViewDirection = 2,
  OrientWithRootMotion = 3
};

/// How a type's data names the tuning fields: as the body's members ("_maxWalkSpeed") or as the
/// asset's entries ("MaxWalkSpeed").
enum class TuningNames : uint8_t { Member, Asset };

/// The data name of the tuning member `member` ("_maxWalkSpeed") under `names`.
std::string TuningFieldName(std::string_view member, TuningNames names);

/// The tuning values, with the body's defaults. A body and an asset each are one, so that data
/// gives the values flat on either, and the body copies an asset by assigning the record.
struct CharacterTuning {
  static void Describe(engine::TypeBuilder<CharacterTuning>& type);
  /// Describes the tuning fields on `type` (CharacterTuning or a type derived from it), each
  /// under its name in `names`, with its note.
  template <class T>
  static void DescribeFields(engine::TypeBuilder<T>& type, TuningNames names);

  std::string _horizontalMovementInputName = "HorizontalMovement";
  std::string _verticalMovementInputName = "VerticalMovement";
  std::string _horizontalTurnInputName = "HorizontalAim";
  std::string _verticalTurnInputName = "VerticalAim";
  RotationMode _rotationMode = RotationMode::OrientToMovement;
  // A half turn takes 180 / 540, or a third of a second. RotateTowardsWithSlerp reads the same
  // value as a rate of easing, so its turns take longer to settle.
  float _rotationRate = 540;
  // Gates the return to upright in the air as well: UpdateRotation leaves before both when this is
  // off.
  bool _rotateParallelToGroundNormal = false;
  engine::Vector3 _originGroundNormal{0, 1, 0};
  // Slopes must be strictly below this angle: with 45, ground at 44 degrees is followed and ground
  // at 45 is not. The default of 0 therefore turns ground tilting off even when
  // _rotateParallelToGroundNormal is on.
  float _maxAngleFromOriginGroundNormal = 0;
  // Has an effect only together with _rotateParallelToGroundNormal.
  bool _rotateBackToOriginGroundNormalInAir = false;
  // Because only the input's length is used, pulling back also moves the body forward; it has to
  // be turned to go another way.
  bool _moveTowardsLookRotation = false;
  MovementMode _defaultMovementMode = MovementMode::Walking;
  // Also the scale for input strength, since the wanted speed is divided by it. With the default
  // acceleration of 20, and friction having nothing to turn, a standing start reaches 6 m/s in 0.3
  // s.
  float _maxWalkSpeed = 6;
  // Raises the speed limit for weak input, not the acceleration: input of 0.2 with a top speed of
  // 6 asks for 1.2 m/s, and a minimum of 2 lifts the limit to 2. With no input at all the body
  // still brakes to a stop.
  float _minAnalogWalkSpeed = 0;
  // Scaled by the input's strength as well: half input gives 10, and in the air the default
  // control of 0.3 brings that down to 3.
  float _maxAcceleration = 20;
  // Taken alone, 20 stops a body from 6 m/s in 0.3 s; friction shortens that. It applies without
  // input or above the speed limit, not while steering below it.
  float _brakingDecelerationWalking = 20;
  // Has two jobs in CalculateVelocity: it slows the body when braking, and sets how quickly the
  // velocity swings round to the input when it is not. Lowering it gives both longer stops and
  // wider turns.
  float _groundFriction = 8;
  // Limits the speed along gravity only, so sideways speed is not reduced by it. From rest under
  // 9.81 the default of 40 is reached after about 4 seconds.
  float _maxFallSpeed = 40;
  // Not used while a falling body touches ground: there the deceleration is 0, so that it slides
  // off.
  float _brakingDecelerationFalling = 0;
  // Acts on the sideways part alone; the fall itself feels no friction. At a step of 0.02 s the
  // default removes 0.6 percent of the sideways speed when braking.
  float _fallingLateralFriction = 0.3f;
  // Multiplies the acceleration but not the top speed, so low control still reaches full speed,
  // only later. The value is not clamped, and one above 1 gives more push in the air than on the
  // ground.
  float _airControl = 0.3f;
  // Replaces the friction used for steering too, since Walking and Falling pass the chosen value
  // into CalculateVelocity. Turned on with _brakingFriction at 0, it leaves turning to
  // acceleration alone.
  bool _useSeparateBrakingFriction = false;
  float _brakingFriction = 0;
  // Without a root-motion source the body goes on using input. With one, Walking takes the
  // animation's velocity directly, while Falling treats it as a wish and still applies air control
  // and friction.
  bool _useRootMotion = false;
  bool _impartPlatformMovement = false;
  bool _impartPlatformRotation = false;
  bool _impartPlatformVelocity = false;
  engine::Vector3 _gravity{0, -9.81f, 0};
  float _gravityScale = 1;
  bool _enablePhysicsInteraction = false;
  bool _applyPushForceToCharacters = false;
  // Applied from Walking only, so a body that is falling or in OnlyRootMotion does not press on
  // what it touches. It also works while root motion drives the walk.
  bool _applyStandingDownwardForce = false;
  // Scales the standing force and plays no part in the body's own acceleration or fall. A mass of
  // 80 under gravity of 9.81 and a scale of 1 presses with about 785 newtons.
  float _mass = 1;
  float _pushForceScale = 1;
  float _standingDownwardForceScale = 1;
};

/// Tuning values preset in data. Unlike a body, an asset starts from zero values (None modes, no
/// gravity): a value that its file leaves out is copied as 0.
class CharacterSettings final : public engine::DataAsset, public CharacterTuning {
 public:
  // The members first take the body's defaults from CharacterTuning, and the constructor's body
  // then overwrites the numbers and modes with zeros.
  CharacterSettings();
  static void Describe(engine::TypeBuilder<CharacterSettings>& type);
};

// The member pointers belong to CharacterTuning, so one list serves the record and the types
// derived from it. A field added to the struct is not described to the type builder until it has
// an entry here.
template <class T>
void CharacterTuning::DescribeFields(engine::TypeBuilder<T>& type, TuningNames names) {
  using C = CharacterTuning;
  // Names are written in member form and converted on the way in. They are plain strings that do
  // not follow a renamed member, and changing one changes the key that data must use.
  auto name = [names](std::string_view member) { return TuningFieldName(member, names); };
  type.Field(name("_horizontalMovementInputName"), &C::_horizontalMovementInputName)
      .Note(
          "The input player's axis read as sideways movement input (right is positive), "
          "relative to the camera when the body has one.")
      .Field(name("_verticalMovementInputName"), &C::_verticalMovementInputName)
      .Note(
          "The input player's axis read as forward movement input (forward is positive), "
          "relative to the camera when the body has one.")
      .Field(name("_horizontalTurnInputName"), &C::_horizontalTurnInputName)
      .Note("The input player's axis read as horizontal turn input (the first-person body's yaw).")
      .Field(name("_verticalTurnInputName"), &C::_verticalTurnInputName)
      .Note("The input player's axis read as vertical turn input (the first-person body's pitch).")
      .Field(name("_rotationMode"), &C::_rotationMode)
      .Note(
          "What the body turns toward each step: nothing, its movement direction, the camera's "
          "view direction, or the rotation of the root motion.")
      .Field(name("_rotationRate"), &C::_rotationRate)
      .Note("How fast the body turns toward its target, in degrees a second; 0 does not turn it.")
      .Field(name("_rotateParallelToGroundNormal"), &C::_rotateParallelToGroundNormal)
      .Note("Tilts the body to stand upright on the ground's slope while grounded.")
      .Field(name("_originGroundNormal"), &C::_originGroundNormal)
      .Note(
          "The up direction that ground tilting is measured from and that the body returns to in "
          "the air; a zero vector keeps the body's tilt in the air.")
      .Field(name("_maxAngleFromOriginGroundNormal"), &C::_maxAngleFromOriginGroundNormal)
      .Note(
          "The steepest ground, in degrees from the origin normal, that the body tilts to; 0 "
          "tilts to none.")
      .Field(name("_rotateBackToOriginGroundNormalInAir"), &C::_rotateBackToOriginGroundNormalInAir)
      .Note("Turns a tilted body back upright on the origin normal while it is off the ground.")
      .Field(name("_moveTowardsLookRotation"), &C::_moveTowardsLookRotation)
      .Note(
          "Moves along the character's facing (the container's forward) at the input's strength, "
          "rather than along the input direction.")
      .Field(name("_defaultMovementMode"), &C::_defaultMovementMode)
      .Note("The movement mode that the body starts in.")
      .Field(name("_maxWalkSpeed"), &C::_maxWalkSpeed)
      .Note(
          "The top speed on the ground and in the air at full input, in metres a second; 0 "
          "stands still.")
      .Field(name("_minAnalogWalkSpeed"), &C::_minAnalogWalkSpeed)
      .Note(
          "The speed, in metres a second, that a weak input still reaches; 0 lets speed follow "
          "the input's strength.")
      .Field(name("_maxAcceleration"), &C::_maxAcceleration)
      .Note(
          "How fast input speeds the body up, in metres a second squared (times the air control "
          "while falling); 0 does not accelerate.")
      .Field(name("_brakingDecelerationWalking"), &C::_brakingDecelerationWalking)
      .Note(
          "The steady slowing on the ground without input or above the top speed, in metres a "
          "second squared, added to the friction; 0 leaves only the friction.")
      .Field(name("_groundFriction"), &C::_groundFriction)
      .Note(
          "How strongly the ground slows and turns the body's velocity, as a fraction of it a "
          "second; 0 slides freely.")
      .Field(name("_maxFallSpeed"), &C::_maxFallSpeed)
      .Note(
          "The fastest the body falls along gravity, in metres a second; faster falls are capped "
          "to it, and 0 keeps it from falling.")
      .Field(name("_brakingDecelerationFalling"), &C::_brakingDecelerationFalling)
      .Note(
          "The steady sideways slowing in the air without input, in metres a second squared; 0 "
          "leaves only the friction.")
      .Field(name("_fallingLateralFriction"), &C::_fallingLateralFriction)
      .Note(
          "The friction on sideways movement in the air, as a fraction of the velocity a second; "
          "0 keeps the sideways speed.")
      .Field(name("_airControl"), &C::_airControl)
      .Note(
          "The share of the acceleration that input has in the air, from 0 (none) to 1 (as on "
          "the ground).")
      .Field(name("_useSeparateBrakingFriction"), &C::_useSeparateBrakingFriction)
      .Note("Uses the braking friction in place of the ground and air frictions.")
      .Field(name("_brakingFriction"), &C::_brakingFriction)
      .Note(
          "The friction used on the ground and in the air when the separate braking friction is "
          "on, as a fraction of the velocity a second.")
      .Field(name("_useRootMotion"), &C::_useRootMotion)
      .Note(
          "Moves with the velocity of the animation's root motion, when the body has a "
          "root-motion source, in place of input.")
      .Field(name("_impartPlatformMovement"), &C::_impartPlatformMovement)
      .Note("Carries the body along with the moving ground it stands on.")
      .Field(name("_impartPlatformRotation"), &C::_impartPlatformRotation)
      .Note("Turns the body with the yaw of the ground it stands on.")
      .Field(name("_impartPlatformVelocity"), &C::_impartPlatformVelocity)
      .Note("Adds the ground's velocity to the body's when it leaves moving ground.")
      .Field(name("_gravity"), &C::_gravity)
      .Note(
          "The gravity that pulls the body while falling, in metres a second squared, before the "
          "gravity scale.")
      .Field(name("_gravityScale"), &C::_gravityScale)
      .Note("Multiplies the gravity; 0 floats, a negative value pulls the other way.")
      .Field(name("_enablePhysicsInteraction"), &C::_enablePhysicsInteraction)
      .Note("Pushes the non-kinematic rigidbodies that the body walks into.")
      .Field(name("_applyPushForceToCharacters"), &C::_applyPushForceToCharacters)
      .Note("Pushes other characters too, when physics interaction is on.")
      .Field(name("_applyStandingDownwardForce"), &C::_applyStandingDownwardForce)
      .Note(
          "Presses on the non-kinematic rigidbody that the body walks on with its weight (gravity "
          "times mass times the standing force scale).")
      .Field(name("_mass"), &C::_mass)
      .Note("The body's mass, in kilograms, for the weight it presses on the ground with.")
      .Field(name("_pushForceScale"), &C::_pushForceScale)
      .Note(
          "Multiplies the push given to rigidbodies the body walks into; 1 brings them up to the "
          "body's speed, 0 pushes nothing.")
      .Field(name("_standingDownwardForceScale"), &C::_standingDownwardForceScale)
      .Note("Multiplies the weight that the body presses on the ground with; 0 presses nothing.");
}

}  // namespace characters
