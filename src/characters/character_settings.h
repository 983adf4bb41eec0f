// CharacterSettings: tuning values copied onto a CharacterBody when the body is enabled. Read
// from the data folder and shared by path; the world's assets own it.
#pragma once

#include <string>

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

class CharacterSettings final : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<CharacterSettings>& type);

  std::string HorizontalMovementInputName = "HorizontalMovement";
  std::string VerticalMovementInputName = "VerticalMovement";
  std::string HorizontalTurnInputName = "HorizontalAim";
  std::string VerticalTurnInputName = "VerticalAim";
  RotationMode RotationMode = RotationMode::None;
  float RotationRate = 0;
  bool RotateParallelToGroundNormal = false;
  engine::Vector3 OriginGroundNormal{0};
  float MaxAngleFromOriginGroundNormal = 0;
  bool RotateBackToOriginGroundNormalInAir = false;
  bool MoveTowardsLookRotation = false;
  MovementMode DefaultMovementMode = MovementMode::None;
  float MaxWalkSpeed = 0;
  float MinAnalogWalkSpeed = 0;
  float MaxAcceleration = 0;
  float BrakingDecelerationWalking = 0;
  float GroundFriction = 0;
  float MaxFallSpeed = 0;
  float BrakingDecelerationFalling = 0;
  float FallingLateralFriction = 0;
  float AirControl = 0;
  bool UseSeparateBrakingFriction = false;
  float BrakingFriction = 0;
  bool UseRootMotion = false;
  bool ImpartPlatformMovement = false;
  bool ImpartPlatformRotation = false;
  bool ImpartPlatformVelocity = false;
  engine::Vector3 Gravity{0};
  float GravityScale = 0;
  bool EnablePhysicsInteraction = false;
  bool ApplyPushForceToCharacters = false;
  bool ApplyStandingDownwardForce = false;
  float Mass = 0;
  float PushForceScale = 0;
  float StandingDownwardForceScale = 0;
};

}  // namespace characters
