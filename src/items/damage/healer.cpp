#include "items/damage/healer.h"

#include <algorithm>

#include "engine/base/serde.h"

namespace items {

void Healer::Describe(engine::TypeBuilder<Healer>& type) {
  type.Field("_healFullHealth", &Healer::_healFullHealth)
      .Field("_healthValue", &Healer::_healthValue)
      .Field("_colliderChecker", &Healer::_colliderChecker)
      .Field("_healWhileInsideTrigger", &Healer::_healWhileInsideTrigger)
      .Field("_timeBetweenHeals", &Healer::_timeBetweenHeals)
      .Field("_onHeal", &Healer::_onHeal);
}

void Healer::OnAwake() {
  if (_healWhileInsideTrigger) HealCycle();
}

void Healer::HealCycle() {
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
  auto found = std::find(_damagables.begin(), _damagables.end(), engine::Ref<IDamagable>(damagable));
  if (found != _damagables.end()) _damagables.erase(found);
}

void Healer::Heal(IDamagable& damagable) {
  damagable.AddHealth(_healFullHealth ? damagable.GetMaxHealth() : _healthValue.GetValue());
  _onHeal.Invoke(engine::Ref<IDamagable>(&damagable));
}

}  // namespace items
