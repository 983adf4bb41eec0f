// CharacterTuning: the movement tuning values of a character, one record shared by the body that
// runs with them and the asset that presets them. CharacterSettings: a data asset of those values,
// copied onto a CharacterBody when the body is enabled; read from the data folder and shared by
// path, the world's assets own it.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"

namespace characters {

enum class MovementMode : int32_t { None = 0, Walking = 1, Falling = 2, OnlyRootMotion = 3 };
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
  float _rotationRate = 540;
  bool _rotateParallelToGroundNormal = false;
  engine::Vector3 _originGroundNormal{0, 1, 0};
  float _maxAngleFromOriginGroundNormal = 0;
  bool _rotateBackToOriginGroundNormalInAir = false;
  bool _moveTowardsLookRotation = false;
  MovementMode _defaultMovementMode = MovementMode::Walking;
  float _maxWalkSpeed = 6;
  float _minAnalogWalkSpeed = 0;
  float _maxAcceleration = 20;
  float _brakingDecelerationWalking = 20;
  float _groundFriction = 8;
  float _maxFallSpeed = 40;
  float _brakingDecelerationFalling = 0;
  float _fallingLateralFriction = 0.3f;
  float _airControl = 0.3f;
  bool _useSeparateBrakingFriction = false;
  float _brakingFriction = 0;
  bool _useRootMotion = false;
  bool _impartPlatformMovement = false;
  bool _impartPlatformRotation = false;
  bool _impartPlatformVelocity = false;
  engine::Vector3 _gravity{0, -9.81f, 0};
  float _gravityScale = 1;
  bool _enablePhysicsInteraction = false;
  bool _applyPushForceToCharacters = false;
  bool _applyStandingDownwardForce = false;
  float _mass = 1;
  float _pushForceScale = 1;
  float _standingDownwardForceScale = 1;
};

/// Tuning values preset in data. Unlike a body, an asset starts from zero values (None modes, no
/// gravity): a value that its file leaves out is copied as 0.
class CharacterSettings final : public engine::DataAsset, public CharacterTuning {
 public:
  CharacterSettings();
  static void Describe(engine::TypeBuilder<CharacterSettings>& type);
};

}  // namespace characters
