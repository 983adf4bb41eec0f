/*
 * Registers the settings of a cover spot; Cover itself only stores them and hands them out through
 * getters, with no behaviour of its own.
 */
#include "characters/abilities/cover.h"

#include "engine/base/type_registry.h"

namespace characters {

// The two points are required, while the animations may be left unset. The turning flag and the
// clamp weight appear twice, as editable fields and as properties read through the getters, and
// both give the same stored value. The weight is returned as entered, so keeping it within 0 to 1
// is up to whoever sets it.
void Cover::Describe(engine::TypeBuilder<Cover>& type) {
  type.Base<engine::Component>()
      .Field("_coverPoint", &Cover::_coverPoint, engine::Required)
      .Note("Where a character taking this cover glides to, with the rotation it turns to; required.")
      .Field("_uncoverPoint", &Cover::_uncoverPoint, engine::Required)
      .Note("Where a character in this cover glides to while peeking out of it; required.")
      .Field("_canTurningTowardsAim", &Cover::_canTurningTowardsAim)
      .Note("Whether aiming in this cover turns the character toward the aim point.")
      .Field("_aimClampWeight", &Cover::_aimClampWeight)
      .Note(
          "The clamp weight given to the character's aim IK while in this cover, from 0 (aims anywhere) to 1 "
          "(aims only straight ahead).")
      .Field("_coverAnimationInfo", &Cover::_coverAnimationInfo)
      .Note("The animation played on taking this cover and on returning to it from peeking.")
      .Field("_uncoverAnimationInfo", &Cover::_uncoverAnimationInfo)
      .Note("The animation played on peeking out of this cover.")
      .Property("CanTurningTowardsAim", &Cover::GetCanTurningTowardsAim)
      .Note("Whether aiming in this cover turns the character toward the aim point.")
      .Property("AimClampWeight", &Cover::GetAimClampWeight)
      .Note("The aim IK clamp weight in this cover, from 0 to 1.");
}

}  // namespace characters
