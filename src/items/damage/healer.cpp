/*
 * Heals damagables as they enter a trigger and, if set to repeat, runs a cycle that heals those
 * still listed. Entering and leaving keep the list up to date, and the cycle reads it and books
 * its own next run through ScheduleRepeat.
 */
#include "items/damage/healer.h"

#include <algorithm>

#include "engine/base/type_registry.h"

namespace items {

void Healer::Describe(engine::TypeBuilder<Healer>& type) {
  type.Field("_healFullHealth", &Healer::_healFullHealth)
      .Note("Each heal adds the damagable's whole maximum health.")
      .Field("_healthValue", &Healer::_healthValue)
      .Note("The health each heal adds, without `_healFullHealth`.")
      .Field("_colliderChecker", &Healer::_colliderChecker)
      .Note("The filter a collider entering the trigger must pass to be healed.")
      .Field("_healWhileInsideTrigger", &Healer::_healWhileInsideTrigger)
      .Note("Heals every damagable still inside again after each `_timeBetweenHeals`.")
      .Field("_timeBetweenHeals", &Healer::_timeBetweenHeals)
      .Note("The wait, in seconds, between repeated heals; 0 or less heals every frame.")
      .Field("_onHeal", &Healer::_onHeal)
      .Note("Raised with each damagable healed.");
}

// The flag is read only here, so changing it later neither starts nor stops the cycle. The first
// round runs at once, before the first wait.
void Healer::OnAwake() {
  if (_healWhileInsideTrigger) HealCycle();
}

void Healer::HealCycle() {
  // The cycle walks a copy because Heal raises `_onHeal`, and a listener may cause the list to
  // change during the loop. References to destroyed damagables come back null and are passed over.
  const std::vector<engine::Ref<IDamagable>> listed = _damagables;
  for (const engine::Ref<IDamagable>& entry : listed) {
    if (IDamagable* damagable = entry.Get()) Heal(*damagable);
  }
  ScheduleRepeat(_timeBetweenHeals, engine::Bind(this, &Healer::HealCycle));
}

void Healer::OnTriggerEnter(engine::Collider& other) {
  if (!_colliderChecker.IsColliderPassed(other, &GetTransform())) return;
  IDamagable* damagable = FindDamagable(other);
  _damagable = damagable;
  if (!damagable) return;
  Heal(*damagable);
  _damagables.emplace_back(damagable);
}

void Healer::OnTriggerExit(engine::Collider& other) {
  if (!_colliderChecker.IsColliderPassed(other, &GetTransform())) return;
  IDamagable* damagable = FindDamagable(other);
  _damagable = damagable;
  if (!damagable) return;
  // One entry is removed per exit, so a damagable that entered through two colliders stays listed
  // until the second one leaves.
  auto found = std::find(_damagables.begin(), _damagables.end(), engine::Ref<IDamagable>(damagable));
  if (found != _damagables.end()) _damagables.erase(found);
}

void Healer::Heal(IDamagable& damagable) {
  damagable.AddHealth(_healFullHealth ? damagable.GetMaxHealth() : _healthValue.GetValue());
  _onHeal.Invoke(engine::Ref<IDamagable>(&damagable));
}

}  // namespace items
