// Damagable: the component that is an IDamagable over its own DamagableInfo, and turns the health
// attribute reaching 0 or less into the record's OnDeath (raised once per life).
//
// While enabled and mortal it listens to the health attribute's change event; the listener is
// attached at most once and always detached on disable, so a revived damagable dies once again.
// Without attributes it is invincible from creation.
#pragma once

#include "engine/scene/component.h"
#include "items/damage/damagable_info.h"

namespace items {

class Damagable : public engine::Component, public IDamagable {
 public:
  static void Describe(engine::TypeBuilder<Damagable>& type);

  engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
  DamagableInfo& GetDamagableInfo() override { return _damagableInfo; }
  float GetMaxHealth() override { return _damagableInfo.GetMaxHealth(); }
  float GetHealth() override { return _damagableInfo.GetHealth(); }
  float GetLastHealthDelta() override { return _damagableInfo.GetLastHealthDelta(); }
  void TakeDamage(const DamageInfoPtr& damageInfo) override { OnDamage(damageInfo); }
  void Kill(const DamageInfoPtr& damageInfo) override { _damagableInfo.Kill(damageInfo); }
  void Kill() { _damagableInfo.Kill(nullptr); }
  void AddHealth(float healthValue) override { OnHealthAdded(healthValue); }
  void SetHealth(float healthValue) { OnHealthSet(healthValue); }
  void SetMinHealth(float healthValue) { OnMinHealthSet(healthValue); }
  void SetMaxHealth(float healthValue) { OnMaxHealthSet(healthValue); }
  /// Fills health to the maximum; a dead damagable can die again afterwards.
  void Revive() { OnHealthAdded(GetMaxHealth() - GetHealth()); }
  void SwitchEventsInvoking(bool enable) { _damagableInfo.SwitchEventsInvoking(enable); }
  void SetInvincibility(bool invincibility) { _damagableInfo.SetIsInvincible(invincibility); }

  DamagableInfo _damagableInfo;

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  virtual void OnDamage(const DamageInfoPtr& damageInfo) { _damagableInfo.Damage(damageInfo); }
  virtual void OnHealthAdded(float addedHealthValue);
  virtual void OnHealthSet(float healthValue);
  virtual void OnMinHealthSet(float healthValue);
  virtual void OnMaxHealthSet(float healthValue);
  virtual void OnHealthChange(float currentHealthValue);
  virtual void OnDamagableDeath();

 private:
  bool IsMortal() const { return !_damagableInfo.IsInvincible() && _damagableInfo.GetAttributes(); }
  void AttachDeathListener();
  void DetachDeathListener();

  // The event the listener sits on, so that it leaves the one it joined.
  engine::Event<float>* _listenedHealthEvent = nullptr;
  engine::Ref<core::Attributes> _listenedAttributes;
};

}  // namespace items
