#include "items/damage/damagable.h"

#include "core/attributes/attribute.h"
#include "engine/base/serde.h"

namespace items {

void Damagable::Describe(engine::TypeBuilder<Damagable>& type) {
  type.Interface<IDamagable>()
      .Field("_damagableInfo", &Damagable::_damagableInfo)
      .Operation("Kill", static_cast<void (Damagable::*)()>(&Damagable::Kill))
      .Operation("AddHealth", &Damagable::AddHealth)
      .Operation("SetHealth", &Damagable::SetHealth)
      .Operation("SetMinHealth", &Damagable::SetMinHealth)
      .Operation("SetMaxHealth", &Damagable::SetMaxHealth)
      .Operation("Revive", &Damagable::Revive)
      .Operation("SwitchEventsInvoking", &Damagable::SwitchEventsInvoking)
      .Operation("SetInvincibility", &Damagable::SetInvincibility);
}

void Damagable::OnAwake() {
  if (!_damagableInfo.GetAttributes()) _damagableInfo.SetIsInvincible(true);
}

void Damagable::OnOnEnable() {
  if (IsMortal()) AttachDeathListener();
}

// Detaching does not depend on the flags now: invincibility may have been switched on since.
void Damagable::OnOnDisable() {
  DetachDeathListener();
}

void Damagable::AttachDeathListener() {
  if (_listenedHealthEvent) return;
  // A health name that matches no attribute has no event: there is nothing to die from.
  engine::Event<float>* event = _damagableInfo.HealthChangeEvent();
  if (!event) return;
  event->AddListener(engine::Bind(this, &Damagable::OnHealthChange));
  _listenedHealthEvent = event;
  _listenedAttributes = _damagableInfo.GetAttributes();
}

void Damagable::DetachDeathListener() {
  if (!_listenedHealthEvent) return;
  if (_listenedAttributes)
    _listenedHealthEvent->RemoveListener(engine::Bind(this, &Damagable::OnHealthChange));
  _listenedHealthEvent = nullptr;
  _listenedAttributes = nullptr;
}

void Damagable::OnHealthChange(float currentHealthValue) {
  if (currentHealthValue <= 0) OnDamagableDeath();
}

void Damagable::OnDamagableDeath() {
  _damagableInfo.OnDeath.Invoke(std::make_shared<DamageInfo>());
  if (IsMortal()) DetachDeathListener();
}

void Damagable::OnHealthAdded(float addedHealthValue) {
  if (GetHealth() <= 0 && IsMortal() && IsActiveAndEnabled()) AttachDeathListener();
  _damagableInfo.AddHealth(addedHealthValue);
}

void Damagable::OnHealthSet(float healthValue) {
  if (GetHealth() <= 0 && IsMortal() && IsActiveAndEnabled()) AttachDeathListener();
  if (auto* attributes = _damagableInfo.GetAttributes()) {
    attributes->SetAttributeValue(_damagableInfo.HealthName(), healthValue);
  }
}

void Damagable::OnMinHealthSet(float healthValue) {
  if (auto* attributes = _damagableInfo.GetAttributes()) {
    if (core::Attribute* health = attributes->GetAttribute(_damagableInfo.HealthName()))
      health->SetMinValue(healthValue);
  }
}

void Damagable::OnMaxHealthSet(float healthValue) {
  if (auto* attributes = _damagableInfo.GetAttributes()) {
    if (core::Attribute* health = attributes->GetAttribute(_damagableInfo.HealthName()))
      health->SetMaxValue(healthValue);
  }
}

}  // namespace items
