/*
 * Turns a damage description into one DamageInfo record, applies it to a target and tells the
 * listeners; two helpers, for repeating work and for finding targets, follow. The short MakeDamage
 * reads the configured values and passes them to the long one, which fills the record, applies it
 * and then raises the events, in that order. The direction is not normalised on the way, so its
 * length scales the push. The helpers keep no state: a caller that wants a repeating cycle must
 * ask for the next run itself.
 */
#include "items/damage/damager_info.h"

#include "core/timers/timers_controller.h"
#include "engine/base/serde.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace items {

void DamagerInfo::Describe(engine::TypeBuilder<DamagerInfo>& type) {
  type.Field("Damager", &DamagerInfo::Damager)
      .Note("The object named as the damage's dealer; the damagable's tag overrides read its tags.")
      .Field("Damage", &DamagerInfo::Damage)
      .Note("How much health each damage takes, before the damagable's multiplier.")
      .Field("KillInstantly", &DamagerInfo::KillInstantly)
      .Note("Takes all the damagable's health, whatever `Damage` says.")
      .Field("PushForce", &DamagerInfo::PushForce)
      .Note("The push along the damage's direction, in newtons (newton-seconds for impulse modes).")
      .Field("PushUpwardForce", &DamagerInfo::PushUpwardForce)
      .Note("An extra push straight up, added when above 0.")
      .Field("PushForceMode", &DamagerInfo::PushForceMode)
      .Note("How the push is applied to the damagable's body.")
      .Field("DamageDuration", &DamagerInfo::DamageDuration)
      .Note("How long, in seconds, the damage repeats every frame; none: it lands once.")
      .Field("DamageDirectionType", &DamagerInfo::DamageDirectionType)
      .Note("Read by nothing: each holder works out the damage's direction itself.")
      .Field("DamageDirectionVector", &DamagerInfo::DamageDirectionVector)
      .Note("Read by nothing: each holder works out the damage's direction itself.")
      .Field("DamageDirectionTransform", &DamagerInfo::DamageDirectionTransform)
      .Note("Read by nothing: each holder works out the damage's direction itself.")
      .Field("DamagePositionType", &DamagerInfo::DamagePositionType)
      .Note("Read by nothing: each holder works out the damage's position itself.")
      .Field("DamagePositionVector", &DamagerInfo::DamagePositionVector)
      .Note("Read by nothing: each holder works out the damage's position itself.")
      .Field("DamagePositionTransform", &DamagerInfo::DamagePositionTransform)
      .Note("Read by nothing: each holder works out the damage's position itself.")
      .Field("OnDamage", &DamagerInfo::OnDamage)
      .Note("Raised with the damage as applied, after each damage.")
      .Field("OnDamageDamagable", &DamagerInfo::OnDamageDamagable)
      .Note("Raised with the damagable hit, after `OnDamage`.");
}

DamageInfoPtr DamagerInfo::MakeDamage(IDamagable& damagable, float damageMultiplier,
                                      engine::Vector3 damageDirection, engine::Vector3 damagePosition) {
  const float damage = Damage.GetValue();
  const float push = PushForce.GetValue();
  const float upward = PushUpwardForce.GetValue();
  return MakeDamage(damagable, PushForceMode, DamageDuration, Damager.Get(), damage, push, upward,
                    damageDirection, damagePosition, damageMultiplier);
}

DamageInfoPtr DamagerInfo::MakeDamage(IDamagable& damagable, engine::ForceMode forceMode,
                                      std::shared_ptr<core::TimerInfo> damageDuration,
                                      engine::SceneObject* damager, float damage, float pushForce,
                                      float pushUpwardForce, engine::Vector3 d,
                                      engine::Vector3 damagePosition, float m) {
  // The target, the listeners and the caller share this one record, so whatever the target writes
  // into it while taking the damage is what they see afterwards.
  auto record = std::make_shared<DamageInfo>();
  record->DamageForceMode = forceMode;
  record->DamagePosition = damagePosition;
  record->DamageValue = damage * m;
  // The upward push is added before the multiplier, so distance falloff weakens it too. With
  // direction (0.6, 0.8, 0), push 10, upward push 5 and multiplier 0.5, `up` is 8 + 5 = 13 and the
  // force is (3, 6.5, 0).
  const float up = pushUpwardForce > 0 ? d.y * pushForce + pushUpwardForce : d.y * pushForce;
  record->DamageForce = engine::Vector3(d.x * pushForce, up, d.z * pushForce) * m;
  record->DamageDuration = std::move(damageDuration);
  record->Damager = damager;
  // Taken before the damage lands, because the hit may destroy the target and the event below
  // still needs a reference to pass on.
  engine::Ref<IDamagable> target(&damagable);
  if (KillInstantly) {
    damagable.Kill(record);
  } else {
    damagable.TakeDamage(record);
  }
  OnDamage.Invoke(record);
  OnDamageDamagable.Invoke(target);
  return record;
}

void ScheduleRepeat(core::TimerInfo& interval, engine::Delegate<> cycle) {
  core::TimersController* timers = core::TimersController::Instance();
  // Without a timers controller nothing is scheduled, and a cycle that relies on this call to go
  // on ends here.
  if (!timers) return;
  // The length is read again on each call, so a cycle that reschedules itself picks up a changed
  // interval at its next round.
  const double length = interval.Time.GetValue();
  if (length > 0) {
    timers->StartTimer(length, 0, interval.Scheduler, std::move(cycle));
  } else {
    timers->WaitForOneFrame(std::move(cycle));
  }
}

IDamagable* FindDamagable(const engine::Collider& collider) {
  // A component on the collider's own object wins over one on the body, so a part can take damage
  // separately from the body it belongs to.
  if (auto* own = collider.GetSceneObject().GetComponent<IDamagable>()) return own;
  if (engine::Rigidbody* body = collider.GetAttachedRigidbody())
    return body->GetSceneObject().GetComponent<IDamagable>();
  return nullptr;
}

}  // namespace items
