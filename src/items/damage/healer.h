// Healer: the healing twin of the damage zone, on an object with trigger colliders. A damagable
// that enters (through a collider that passes the filter) is healed at once and listed; while
// `_healWhileInsideTrigger` is set, every listed damagable is healed again at each interval, from
// creation until the healer is destroyed. Full-health healing adds the maximum and lets the
// health attribute clamp.
#pragma once

#include <vector>

#include "core/detection/collider_checker.h"
#include "items/damage/damager_info.h"

namespace items {

class Healer final : public engine::Component, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<Healer>& type);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool _healFullHealth = false;
  core::FloatValue _healthValue;
  core::ColliderChecker _colliderChecker;
  bool _healWhileInsideTrigger = false;
  core::TimerInfo _timeBetweenHeals;
  engine::Event<engine::Ref<IDamagable>> _onHeal;

 protected:
  void OnAwake() override;

 private:
  void HealCycle();
  void Heal(IDamagable& damagable);

  std::vector<engine::Ref<IDamagable>> _damagables;
  engine::Ref<IDamagable> _damagable;
};

}  // namespace items
