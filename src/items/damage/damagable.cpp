/*
 * Raises the record's death event when the health attribute drops to 0 or less, and passes health
 * edits on to the attributes. Damage reaches death by a detour: it lowers the attribute, whose
 * change event calls `OnHealthChange`, which calls `OnDamagableDeath`. Death takes the listener
 * off, so adding or setting health on a dead damagable puts it back before the value changes.
 */
#include "items/damage/damagable.h"

#include "core/attributes/attribute.h"
#include "engine/base/type_registry.h"

namespace items {

void Damagable::Describe(engine::TypeBuilder<Damagable>& type) {
  // `Kill` is overloaded, so the cast picks the version without a record; the bare member pointer
  // would be ambiguous.
  type.Interface<IDamagable>()
      .Field("_damagableInfo", &Damagable::_damagableInfo)
      .Note("The health, damage and push settings and the damage events.")
      .Operation("Kill", static_cast<void (Damagable::*)()>(&Damagable::Kill))
      .Note(
          "Deals damage equal to all the health it has; while invincible it takes none, but the damage "
          "events are raised.")
      .Operation("AddHealth", &Damagable::AddHealth)
      .Note(
          "Adds the health given (a negative value takes it away, through any shield); raises `OnHealthAdd`.")
      .Operation("SetHealth", &Damagable::SetHealth)
      .Note("Sets the health to the value given, within its bounds.")
      .Operation("SetMinHealth", &Damagable::SetMinHealth)
      .Note("Sets the lowest health the attribute may take, without clamping the current one.")
      .Operation("SetMaxHealth", &Damagable::SetMaxHealth)
      .Note("Sets the highest health the attribute may take, without clamping the current one.")
      .Operation("Revive", &Damagable::Revive)
      .Note("Fills the health up to its maximum and listens for its death again.")
      .Operation("SwitchEventsInvoking", &Damagable::SwitchEventsInvoking)
      .Note("Lets damage through (true) or ignores every damage (false).")
      .Operation("SetInvincibility", &Damagable::SetInvincibility)
      .Note(
          "Makes it invincible (true: health reads as the largest number and damage takes none) or mortal.");
}

void Damagable::OnAwake() {
  // The flag stays set if attributes are given later; damage then takes no health until
  // `SetInvincibility(false)`.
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
  // A set pointer means the listener is already on; a second one would run `OnHealthChange` twice
  // for each change.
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
  // The event pointer is raw and came from these attributes, so it is used only while the
  // reference to them still holds; otherwise it is just forgotten.
  if (_listenedAttributes)
    _listenedHealthEvent->RemoveListener(engine::Bind(this, &Damagable::OnHealthChange));
  _listenedHealthEvent = nullptr;
  _listenedAttributes = nullptr;
}

void Damagable::OnHealthChange(float currentHealthValue) {
  if (currentHealthValue <= 0) OnDamagableDeath();
}

void Damagable::OnDamagableDeath() {
  // Listeners get a new, empty record, not the hit that brought the health down.
  _damagableInfo.OnDeath.Invoke(std::make_shared<DamageInfo>());
  if (IsMortal()) DetachDeathListener();
}

void Damagable::OnHealthAdded(float addedHealthValue) {
  // Health is tested before the change, because afterwards a revived damagable no longer reads as
  // dead. At 0, adding 25 attaches the listener first; it then sees 25 and raises no death. While
  // disabled nothing is attached, and `OnOnEnable` does it later.
  if (GetHealth() <= 0 && IsMortal() && IsActiveAndEnabled()) AttachDeathListener();
  _damagableInfo.AddHealth(addedHealthValue);
}

void Damagable::OnHealthSet(float healthValue) {
  if (GetHealth() <= 0 && IsMortal() && IsActiveAndEnabled()) AttachDeathListener();
  // Unlike `AddHealth`, this writes the attribute even while invincible, when `GetHealth` still
  // reads as the largest float, and it does not raise `OnHealthAdd`.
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
