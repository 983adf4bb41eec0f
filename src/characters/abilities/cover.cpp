#include "characters/abilities/cover.h"

#include "engine/base/serde.h"

namespace characters {

void Cover::Describe(engine::TypeBuilder<Cover>& type) {
  type.Base<engine::Component>()
      .Field("_coverPoint", &Cover::_coverPoint, engine::Required)
      .Field("_uncoverPoint", &Cover::_uncoverPoint, engine::Required)
      .Field("_canTurningTowardsAim", &Cover::_canTurningTowardsAim)
      .Field("_aimClampWeight", &Cover::_aimClampWeight)
      .Field("_coverAnimationInfo", &Cover::_coverAnimationInfo)
      .Field("_uncoverAnimationInfo", &Cover::_uncoverAnimationInfo)
      .Property("CanTurningTowardsAim", &Cover::GetCanTurningTowardsAim)
      .Property("AimClampWeight", &Cover::GetAimClampWeight);
}

}  // namespace characters
