// Damager: a damage zone. It damages the damagables that its trigger- or cast-fed container
// reports, once on entry and, when repeating, again at every interval while they stay listed.
//
// Enabling only connects the container's events: listed damagables stay listed while the zone is
// disabled and the repeat cycle, once started at creation, runs until the zone is destroyed. A
// damagable that entered with two colliders is listed (and damaged) twice.
#pragma once

#include <vector>

#include "core/detection/raycast_objects_container.h"
#include "core/detection/trigger_objects_container.h"
#include "items/damage/damager_info.h"

namespace items {

class Damager final : public engine::Component {
 public:
  enum class DamageTriggerTypes { Trigger = 0, Raycast = 1 };
  enum class DamageForceDirectionTypes {
    ForceTowardVector = 0,
    ForceTowardTransform = 1,
    ForceFromTransform = 2
  };
  static void Describe(engine::TypeBuilder<Damager>& type);

  DamagerInfo& GetDamagerInfo() { return _damagerInfo; }
  /// Makes this zone's own object the damager written into every record.
  void GetSceneObjectAsDamager() { _damagerInfo.Damager = &GetSceneObject(); }

  DamagerInfo _damagerInfo;
  DamageTriggerTypes _damageTriggerType = DamageTriggerTypes::Trigger;
  engine::Ref<core::ColliderTriggerObjectsContainer> _triggerObjectsContainer;
  engine::Ref<core::ColliderRaycastObjectsContainer> _raycastObjectsContainer;
  bool _damageWhileInsideTrigger = false;
  core::TimerInfo _timeBetweenDamages;
  DamageForceDirectionTypes _damageOriginType = DamageForceDirectionTypes::ForceTowardVector;
  core::Vector3Value _damageForceDirectionVector;
  engine::Ref<engine::Transform> _damageForceDirectionTransform;

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

 private:
  engine::Event<engine::Ref<engine::Collider>>* AddedEvent();
  engine::Event<engine::Ref<engine::Collider>>* RemovedEvent();
  void OnTargetEnter(engine::Ref<engine::Collider> collider);
  void OnTargetExit(engine::Ref<engine::Collider> collider);
  void DamageCycle();
  void DamageOne(IDamagable& damagable, const engine::Collider* collider);

  std::vector<engine::Ref<IDamagable>> _damagables;
  engine::Ref<IDamagable> _damagable;
};

}  // namespace items
