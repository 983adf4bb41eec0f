// DamagerInfo: the reusable description of a damage (amount, kill flag, push, duration, events)
// that weapons, explosions, projectiles and damage zones turn into a DamageInfo and apply.
// A plain record owned by its holder; the damager object and transforms are references.
#pragma once

#include <memory>

#include "core/detection/raycaster.h"
#include "core/timers/timer_info.h"
#include "core/values/base_value.h"
#include "engine/base/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "items/damage/damage_info.h"

namespace items {

using PositionTypes = core::Raycaster::PositionTypes;

struct DamagerInfo {
  static void Describe(engine::TypeBuilder<DamagerInfo>& type);

  /// Reads the current amount and pushes, then the full form with this record's mode, duration
  /// and damager.
  DamageInfoPtr MakeDamage(IDamagable& damagable, float damageMultiplier, engine::Vector3 damageDirection,
                           engine::Vector3 damagePosition);
  /// Builds the record (direction used as given), applies it by Kill or TakeDamage, raises
  /// OnDamage with the applied record, then OnDamageDamagable; returns the record.
  DamageInfoPtr MakeDamage(IDamagable& damagable, engine::ForceMode forceMode,
                           std::shared_ptr<core::TimerInfo> damageDuration, engine::SceneObject* damager,
                           float damage, float pushForce, float pushUpwardForce,
                           engine::Vector3 damageDirection, engine::Vector3 damagePosition,
                           float damageMultiplier);

  engine::Ref<engine::SceneObject> Damager;
  core::FloatValue Damage;
  bool KillInstantly = false;
  core::FloatValue PushForce;
  core::FloatValue PushUpwardForce;  // used only when positive
  engine::ForceMode PushForceMode = engine::ForceMode::Force;
  std::shared_ptr<core::TimerInfo> DamageDuration;
  // Design-time settings: every caller passes direction and position itself.
  PositionTypes DamageDirectionType = PositionTypes::Vector3;
  core::Vector3Value DamageDirectionVector;
  engine::Ref<engine::Transform> DamageDirectionTransform;
  PositionTypes DamagePositionType = PositionTypes::Vector3;
  core::Vector3Value DamagePositionVector;
  engine::Ref<engine::Transform> DamagePositionTransform;
  engine::Event<DamageInfoPtr> OnDamage;
  engine::Event<engine::Ref<IDamagable>> OnDamageDamagable;
};

/// Runs `cycle` when a countdown of `interval` ends, or on the next frame when its length is 0 or
/// less (a countdown that short would end, and recurse, inside its own start).
void ScheduleRepeat(core::TimerInfo& interval, engine::Delegate<> cycle);

/// The damagable on the collider's object, else on the object of its attached body; or null.
IDamagable* FindDamagable(const engine::Collider& collider);

}  // namespace items
