// Components that make a damagable react without code: OnDamageEvents turns every damage of one
// damagable into designer-wired events and feedbacks, one channel per quantity (damager tags,
// position, direction, rotation, force, value, health, last health change), each behind its own
// conditions; InstantiateOnDamageEvent spawns an object from a template at the damage.
//
// Both listen to the damagable record's pre- or post-damage event only while enabled, and only
// when a damagable is set (at creation an empty one is taken from the component's own object).
#pragma once

#include <vector>

#include "core/assets/fast_template_reference.h"
#include "core/variables/variable.h"
#include "engine/base/event.h"
#include "engine/feedback/feedback_player.h"
#include "items/damage/damagable_info.h"

namespace items {

class OnDamageEvents final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<OnDamageEvents>& type);

  engine::Ref<IDamagable> _damagable;
  DamagableEventType _listenToEventType = DamagableEventType::PreDamage;
  bool InvokeOnTaggedObject = false;
  std::vector<core::EventPair<InvokeDamageConditions>> TaggedObjectConditionsEvent;
  engine::Event<> TaggedObjectDefaultEvent;
  bool InvokeDamagePositionEvent = false;
  InvokeDamageConditions DamagePositionEventConditions;
  engine::Event<engine::Vector3> DamagePositionEvent;
  engine::Ref<engine::FeedbackPlayer> DamagePositionFeedbackPlayer;
  bool InvokeDamageDirectionEvent = false;
  InvokeDamageConditions DamageDirectionEventConditions;
  engine::Event<engine::Vector3> DamageDirectionEvent;
  engine::Ref<engine::FeedbackPlayer> DamageDirectionFeedbackPlayer;
  bool InvokeDamageRotationDirectionEvent = false;
  InvokeDamageConditions DamageRotationDirectionEventConditions;
  engine::Event<engine::Quaternion> DamageRotationDirectionEvent;
  engine::Ref<engine::FeedbackPlayer> DamageRotationDirectionFeedbackPlayer;
  bool InvokeDamageForceEvent = false;
  InvokeDamageConditions DamageForceEventConditions;
  engine::Event<engine::Vector3> DamageForceEvent;
  engine::Ref<engine::FeedbackPlayer> DamageForceFeedbackPlayer;
  bool InvokeDamageValueEvent = false;
  InvokeDamageConditions DamageValueEventConditions;
  bool DamageValueRoundToInt = false;
  engine::Event<float> DamageValueFloatEvent;
  engine::Event<int32_t> DamageValueIntEvent;
  engine::Ref<engine::FeedbackPlayer> DamageValueFeedbackPlayer;
  bool InvokeHealthValueEvent = false;
  InvokeDamageConditions HealthValueEventConditions;
  bool HealthValueRoundToInt = false;
  engine::Event<float> HealthValueFloatEvent;
  engine::Event<int32_t> HealthValueIntEvent;
  engine::Ref<engine::FeedbackPlayer> HealthValueFeedbackPlayer;
  bool InvokeHealthDeltaEvent = false;
  InvokeDamageConditions HealthDeltaEventConditions;
  bool HealthDeltaRoundToInt = false;
  engine::Event<float> HealthDeltaFloatEvent;
  engine::Event<int32_t> HealthDeltaIntEvent;
  engine::Ref<engine::FeedbackPlayer> HealthDeltaFeedbackPlayer;

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

 private:
  engine::Event<DamageInfoPtr>* Source() const;
  void OnDamage(DamageInfoPtr damageInfo);
  void Number(bool enabled, const InvokeDamageConditions& conditions, const DamageInfo& d, float value,
              bool round, const engine::Event<float>& floatEvent, const engine::Event<int32_t>& intEvent,
              const engine::Ref<engine::FeedbackPlayer>& player);
  float Health() const { return _damagable ? _damagable->GetHealth() : 0; }
};

class InstantiateOnDamageEvent final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<InstantiateOnDamageEvent>& type);

  core::FastTemplateReference _objectToInstantiate;
  engine::Ref<engine::Transform> _parent;
  InvokeDamageConditions _instantiationConditions;
  bool _instantiateOnlyOnce = false;
  engine::Ref<IDamagable> _damagable;
  DamagableEventType _listenToEventType = DamagableEventType::PreDamage;
  bool _instantiateInDamagePosition = false;
  bool _rotateInDamageDirection = false;
  bool _canInstantiate = true;

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

 private:
  engine::Event<DamageInfoPtr>* Source() const;
  void OnDamage(DamageInfoPtr damageInfo);
};

/// The rotation looking along the unit vector of `force`; the identity for a force not longer than 1e-5.
engine::Quaternion LookAlong(engine::Vector3 force);

}  // namespace items
