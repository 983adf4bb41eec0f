#include "characters/character_settings.h"

#include "engine/base/serde.h"

namespace characters {

void CharacterSettings::Describe(engine::TypeBuilder<CharacterSettings>& type) {
  using S = CharacterSettings;
  type.Base<engine::DataAsset>()
      .Field("HorizontalMovementInputName", &S::HorizontalMovementInputName)
      .Field("VerticalMovementInputName", &S::VerticalMovementInputName)
      .Field("HorizontalTurnInputName", &S::HorizontalTurnInputName)
      .Field("VerticalTurnInputName", &S::VerticalTurnInputName)
      .Field("RotationMode", &S::RotationMode)
      .Field("RotationRate", &S::RotationRate)
      .Field("RotateParallelToGroundNormal", &S::RotateParallelToGroundNormal)
      .Field("OriginGroundNormal", &S::OriginGroundNormal)
      .Field("MaxAngleFromOriginGroundNormal", &S::MaxAngleFromOriginGroundNormal)
      .Field("RotateBackToOriginGroundNormalInAir", &S::RotateBackToOriginGroundNormalInAir)
      .Field("MoveTowardsLookRotation", &S::MoveTowardsLookRotation)
      .Field("DefaultMovementMode", &S::DefaultMovementMode)
      .Field("MaxWalkSpeed", &S::MaxWalkSpeed)
      .Field("MinAnalogWalkSpeed", &S::MinAnalogWalkSpeed)
      .Field("MaxAcceleration", &S::MaxAcceleration)
      .Field("BrakingDecelerationWalking", &S::BrakingDecelerationWalking)
      .Field("GroundFriction", &S::GroundFriction)
      .Field("MaxFallSpeed", &S::MaxFallSpeed)
      .Field("BrakingDecelerationFalling", &S::BrakingDecelerationFalling)
      .Field("FallingLateralFriction", &S::FallingLateralFriction)
      .Field("AirControl", &S::AirControl)
      .Field("UseSeparateBrakingFriction", &S::UseSeparateBrakingFriction)
      .Field("BrakingFriction", &S::BrakingFriction)
      .Field("UseRootMotion", &S::UseRootMotion)
      .Field("ImpartPlatformMovement", &S::ImpartPlatformMovement)
      .Field("ImpartPlatformRotation", &S::ImpartPlatformRotation)
      .Field("ImpartPlatformVelocity", &S::ImpartPlatformVelocity)
      .Field("Gravity", &S::Gravity)
      .Field("GravityScale", &S::GravityScale)
      .Field("EnablePhysicsInteraction", &S::EnablePhysicsInteraction)
      .Field("ApplyPushForceToCharacters", &S::ApplyPushForceToCharacters)
      .Field("ApplyStandingDownwardForce", &S::ApplyStandingDownwardForce)
      .Field("Mass", &S::Mass)
      .Field("PushForceScale", &S::PushForceScale)
      .Field("StandingDownwardForceScale", &S::StandingDownwardForceScale);
}

}  // namespace characters
