/*
 * Registers the fields of the hit record and of the conditions, and decides whether a hit passes
 * those conditions. IsPassed takes the health from its caller because the record has none, and it
 * changes neither the hit nor the conditions, so one set can be tested any number of times. Value,
 * force and health must all pass before the damager's tags are considered, and the tags can only
 * turn a pass into a failure.
 */
#include "items/damage/damage_info.h"

#include <fmt/format.h>

#include "core/tags/tag_extensions.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"

namespace items {

void DamageInfo::Describe(engine::TypeBuilder<DamageInfo>& type) {
  type.Field("DamageValue", &DamageInfo::DamageValue)
      .Note(
          "How much health the damage takes, before the damagable's multiplier; a negative value is not "
          "applied: "
          "only `OnPreDamage` and the condition rows are raised.")
      .Field("DamageForce", &DamageInfo::DamageForce)
      .Note(
          "The push, in newtons (newton-seconds for impulse modes), in world space, before the damagable's "
          "multiplier.")
      .Field("DamageForceMode", &DamageInfo::DamageForceMode)
      .Note(
          "How the push is applied to the body: as a force, an impulse, a change of speed or an "
          "acceleration.")
      .Field("DamagePosition", &DamageInfo::DamagePosition)
      .Note("Where the damage lands, in world space; the push is applied there.")
      .Field("DamageDuration", &DamageInfo::DamageDuration)
      .Note("How long, in seconds, the damage repeats every frame; none: it lands once.")
      .Field("Damager", &DamageInfo::Damager)
      .Note("The object that dealt the damage; its tags choose the damagable's multipliers and thresholds.");
}

// The tag notes state rules that IsPassed carries out in its tag step; change the two together.
void InvokeDamageConditions::Describe(engine::TypeBuilder<InvokeDamageConditions>& type) {
  type.Field("_checkDamageValue", &InvokeDamageConditions::_checkDamageValue)
      .Note("The damage value must be at least `_minDamageValueToInvoke`.")
      .Field("_minDamageValueToInvoke", &InvokeDamageConditions::_minDamageValueToInvoke)
      .Note("The least damage value that passes, with `_checkDamageValue`.")
      .Field("_checkDamageForce", &InvokeDamageConditions::_checkDamageForce)
      .Note("The damage force must be at least `_minDamageForceToInvoke`.")
      .Field("_minDamageForceToInvoke", &InvokeDamageConditions::_minDamageForceToInvoke)
      .Note("The least force, in newtons, that passes, with `_checkDamageForce`.")
      .Field("_checkHealth", &InvokeDamageConditions::_checkHealth)
      .Note("The damagable's health must lie between the two health bounds.")
      .Field("_minHealthValueToInvoke", &InvokeDamageConditions::_minHealthValueToInvoke)
      .Note("The lowest health that passes, with `_checkHealth`.")
      .Field("_maxHealthValueToInvoke", &InvokeDamageConditions::_maxHealthValueToInvoke)
      .Note("The highest health that passes, with `_checkHealth`.")
      .Field("_tagsToInvoke", &InvokeDamageConditions::_tagsToInvoke)
      .Note("A damager must have one of these tags to pass; empty, or no damager, passes any.")
      .Field("_tagsToIgnore", &InvokeDamageConditions::_tagsToIgnore)
      .Note("A damager with one of these tags does not pass; read only when `_tagsToInvoke` lists tags.")
      .Field("_showDebugInfo", &InvokeDamageConditions::_showDebugInfo)
      .Note("Logs each check and its parts.");
}

// A check that is switched off counts as passed, so conditions left at their defaults let every
// hit through.
bool InvokeDamageConditions::IsPassed(const DamageInfo& d, float health) const {
  // Written as "not below" so that a value that is not a number fails.
  const bool valueOk = !_checkDamageValue || d.DamageValue >= _minDamageValueToInvoke;
  // Only the length counts, not the direction: (3, 0, 4) is tested as 5.
  const float force = glm::length(d.DamageForce);
  const bool forceOk = !_checkDamageForce || force >= _minDamageForceToInvoke;
  // Both bounds are inclusive: with 0 and 25, a health of 25 passes and 25.5 fails. A minimum
  // above the maximum passes nothing, and with both left at 0 only a health of exactly 0 passes. A
  // health that is not a number fails too.
  const bool healthOk =
      !_checkHealth || (health >= _minHealthValueToInvoke && health <= _maxHealthValueToInvoke);
  const engine::SceneObject* damager = d.Damager.Get();
  // Both tag results are worked out even where the decision won't use them, because the debug log
  // prints them. The null test comes first, so HasAnyTag is called only with a damager.
  const bool hasInvokeTag = damager && core::TagExtensions::HasAnyTag(damager, _tagsToInvoke);
  const bool hasIgnoreTag = damager && core::TagExtensions::HasAnyTag(damager, _tagsToIgnore);
  bool result = valueOk && forceOk && healthOk;
  // Take A as the tag to invoke and B as the tag to ignore. A damager with A passes, one with A
  // and B fails, and one with only B or neither fails. With no damager the step is skipped and the
  // earlier result stands. It is also skipped when `_tagsToInvoke` is empty, so B alone then
  // blocks nothing.
  if (result && !_tagsToInvoke.empty() && damager) {
    result = hasInvokeTag && (_tagsToIgnore.empty() || !hasIgnoreTag);
  }
  // Runs for passes and failures alike. A tag line shows what the damager has, not whether it
  // counted: "ignore = true" can stand beside a true result when no tags to invoke are listed.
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
