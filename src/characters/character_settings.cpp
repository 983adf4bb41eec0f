/*
 * Registers the tuning fields under two naming styles, member names for the record and entry names
 * for the asset, and resets an asset's numbers and modes to zero.
 */
#include "characters/character_settings.h"

#include <cctype>

namespace characters {

std::string TuningFieldName(std::string_view member, TuningNames names) {
  if (names == TuningNames::Member) return std::string(member);
  // "_mass" becomes "Mass". The name needs at least one character after the underscore.
  std::string name(member.substr(1));
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

void CharacterTuning::Describe(engine::TypeBuilder<CharacterTuning>& type) {
  DescribeFields(type, TuningNames::Member);
}

// A new tuning field with a non-zero number as its default needs a line here too. The input names
// are not reset and keep their defaults.
CharacterSettings::CharacterSettings() {
  // The values whose body default is not zero.
  _rotationMode = RotationMode::None;
  _rotationRate = 0;
  _originGroundNormal = engine::Vector3(0);
  _defaultMovementMode = MovementMode::None;
  _maxWalkSpeed = 0;
  _maxAcceleration = 0;
  _brakingDecelerationWalking = 0;
  _groundFriction = 0;
  _maxFallSpeed = 0;
  _fallingLateralFriction = 0;
  _airControl = 0;
  _gravity = engine::Vector3(0);
  _gravityScale = 0;
  _mass = 0;
  _pushForceScale = 0;
  _standingDownwardForceScale = 0;
}

void CharacterSettings::Describe(engine::TypeBuilder<CharacterSettings>& type) {
  type.Base<engine::DataAsset>();
  DescribeFields(type, TuningNames::Asset);
}

}  // namespace characters
