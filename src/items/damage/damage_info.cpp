#include "items/damage/damage_info.h"

#include <fmt/format.h>

#include "core/tags/tag_extensions.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/type_registry.h"

namespace items {

void DamageInfo::Describe(engine::TypeBuilder<DamageInfo>& type) {
  type.Field("DamageValue", &DamageInfo::DamageValue)
      .Field("DamageForce", &DamageInfo::DamageForce)
      .Field("DamageForceMode", &DamageInfo::DamageForceMode)
      .Field("DamagePosition", &DamageInfo::DamagePosition)
      .Field("DamageDuration", &DamageInfo::DamageDuration)
      .Field("Damager", &DamageInfo::Damager);
}

void InvokeDamageConditions::Describe(engine::TypeBuilder<InvokeDamageConditions>& type) {
  type.Field("_checkDamageValue", &InvokeDamageConditions::_checkDamageValue)
      .Field("_minDamageValueToInvoke", &InvokeDamageConditions::_minDamageValueToInvoke)
      .Field("_checkDamageForce", &InvokeDamageConditions::_checkDamageForce)
      .Field("_minDamageForceToInvoke", &InvokeDamageConditions::_minDamageForceToInvoke)
      .Field("_checkHealth", &InvokeDamageConditions::_checkHealth)
      .Field("_minHealthValueToInvoke", &InvokeDamageConditions::_minHealthValueToInvoke)
      .Field("_maxHealthValueToInvoke", &InvokeDamageConditions::_maxHealthValueToInvoke)
      .Field("_tagsToInvoke", &InvokeDamageConditions::_tagsToInvoke)
      .Field("_tagsToIgnore", &InvokeDamageConditions::_tagsToIgnore)
      .Field("_showDebugInfo", &InvokeDamageConditions::_showDebugInfo);
}

bool InvokeDamageConditions::IsPassed(const DamageInfo& d, float health) const {
  // Written as "not below" so that a value that is not a number fails.
  const bool valueOk = !_checkDamageValue || d.DamageValue >= _minDamageValueToInvoke;
  const float force = glm::length(d.DamageForce);
  const bool forceOk = !_checkDamageForce || force >= _minDamageForceToInvoke;
  const bool healthOk =
      !_checkHealth || (health >= _minHealthValueToInvoke && health <= _maxHealthValueToInvoke);
  const engine::SceneObject* damager = d.Damager.Get();
  const bool hasInvokeTag = damager && core::TagExtensions::HasAnyTag(damager, _tagsToInvoke);
  const bool hasIgnoreTag = damager && core::TagExtensions::HasAnyTag(damager, _tagsToIgnore);
  bool result = valueOk && forceOk && healthOk;
  if (result && !_tagsToInvoke.empty() && damager) {
    result = hasInvokeTag && (_tagsToIgnore.empty() || !hasIgnoreTag);
  }
  if (_showDebugInfo) {
    engine::Log::Info(
        "{}{}{}{}{}{}{}",
        fmt::format("[InvokeDamageConditions]: DamageValue = {0} : {1} ", d.DamageValue, valueOk),
        fmt::format("| DamageForce = {0} : {1} ", force, forceOk),
        fmt::format("| Health = {0} : {1} ", health, healthOk),
        fmt::format("| Damager == null = {0} ", damager == nullptr),
        fmt::format("| Damager has any tag to invoke = {0} ", hasInvokeTag),
        fmt::format("| Damager has any tag to ignore = {0} ", hasIgnoreTag),
        fmt::format("| Result = {0}", result));
  }
  return result;
}

}  // namespace items
