// DamageAbility: makes a character damageable. An ability and the character's IDamagable over
// one DamagableInfo whose health is an attribute of an Attributes component.
//
// On top of the shared damage logic: collisions that begin on its object can become damage,
// damage pushes the character body, hit and death animations are chosen by the damager's tags
// (or by the hit box and the direction of the hit), and health reaching 0 runs a death sequence
// that stops the body and blocks the abilities on its stop list. The health handler is attached
// when the ability is enabled while mortal and always detached when it is disabled, so one
// subscription dies at most once. It refers to its hit boxes and animations; it owns none.
//
// DamagableLink forwards the damage (and, optionally, the death) of one damagable to another.
#pragma once

#include <string>
#include <vector>

#include "characters/abilities/ability_base.h"
#include "core/animation/animation_info.h"
#include "core/detection/collider_checker.h"
#include "core/tags/tag.h"
#include "core/values/base_value.h"
#include "engine/base/routine.h"
#include "engine/physics/physics_types.h"
#include "items/damage/damagable_info.h"

namespace characters {

struct DamagePositionAnimationInfo {
  static void Describe(engine::TypeBuilder<DamagePositionAnimationInfo>& type);
  bool IsConditionsPassed(const items::DamageInfo& damageInfo, const engine::Collider* hitBoxCollider,
                          const engine::Transform& characterTransform) const;
  const std::vector<core::TagPair<core::AnimationInfo>>& GetDamageAnimationInfos() const {
    return _damageAnimationInfos;
  }

  std::string _name;  // a label only
  std::vector<engine::Ref<engine::Collider>> _hitBoxes;
  engine::Vector3 _relativeDirection{0, 0, 1};  // a unit vector in the character's space
  float _directionDotTolerance = 0;
  float _minDamageValue = 0;
  float _minDamageForce = 0;
  std::vector<core::TagPair<float>> _minDamageValueOverrideByTag;
  std::vector<core::TagPair<float>> _minDamageForceOverrideByTag;
  std::vector<core::TagPair<core::AnimationInfo>> _damageAnimationInfos;
};

class DamageAbility : public AbilityBase, public items::IDamagable, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<DamageAbility>& type);

  engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
  items::DamagableInfo& GetDamagableInfo() override { return _damagableInfo; }
  float GetMaxHealth() override { return _damagableInfo.GetMaxHealth(); }
  float GetHealth() override { return _damagableInfo.GetHealth(); }
  float GetLastHealthDelta() override { return _damagableInfo.GetLastHealthDelta(); }
  void TakeDamage(const items::DamageInfoPtr& damageInfo) override;
  void Kill(const items::DamageInfoPtr& damageInfo) override { _damagableInfo.Kill(damageInfo); }
  void AddHealth(float healthValue) override { _damagableInfo.AddHealth(healthValue); }
  virtual void SetHealth(float healthValue);
  virtual void SetMinHealth(float healthValue);
  virtual void SetMaxHealth(float healthValue);
  virtual void Revive() { _damagableInfo.AddHealth(GetMaxHealth() - GetHealth()); }
  virtual void SwitchEventsInvoking(bool enable) { _damagableInfo.SwitchEventsInvoking(enable); }
  virtual void SetInvincibility(bool invincibility) { _damagableInfo.SetIsInvincible(invincibility); }
  void KillNow() { Kill(nullptr); }
  bool IsListeningToHealth() const { return _listenedHealthEvent != nullptr; }
  engine::Vector3 GetCachedVelocity() const { return _cachedVelocity; }

  void OnAbilityAwake() override;
  void OnAbilityEnable() override;
  void OnAbilityDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  items::DamagableInfo _damagableInfo;
  std::vector<engine::Ref<engine::Collider>> _hitBoxes;
  bool _stopMovementOnDeath = true;
  bool _stopAnimationsOnDeath = true;
  bool _checkCollision = false;
  core::ColliderChecker _colliderChecker;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  engine::Event<engine::Collision> OnCollision;
  bool _multiplyByMass = false;
  core::FloatValue _collisionVelocityDamageValueMultiplier{1};
  core::FloatValue _collisionVelocityDamageForceMultiplier{1};
  std::vector<core::TagPair<core::FloatValue>> _collisionVelocityDamageValueMultiplierTags;
  std::vector<core::TagPair<core::FloatValue>> _collisionVelocityDamageForceMultiplierTags;
  std::vector<core::TagPair<core::AnimationInfo>> _damageAnimationInfos;
  std::vector<core::TagPair<core::AnimationInfo>> _deathAnimationInfos;
  bool _positionalAnimations = false;
  std::vector<DamagePositionAnimationInfo> _damagePositionAnimationInfos;
  std::vector<DamagePositionAnimationInfo> _deathDamagePositionAnimationInfos;

 private:
  void OnHealthChange(float value);
  void Die();
  const core::AnimationInfo* ChooseAnimation(const items::DamageInfo& damageInfo);
  engine::Routine CacheVelocityRoutine();
  void DetachHealthHandler();

  engine::Vector3 _cachedVelocity{0};
  // The event the handler sits on, so that it leaves the one it joined.
  engine::Event<float>* _listenedHealthEvent = nullptr;
  engine::Ref<core::Attributes> _listenedAttributes;
};

class DamagableLink final : public engine::Component {
 public:
  enum class EventType : int32_t { PreDamage = 0, PostDamage = 1 };
  static void Describe(engine::TypeBuilder<DamagableLink>& type);

  void GetDamagable();
  void OnDamage(items::DamageInfoPtr damageInfo);
  void OnDeath(items::DamageInfoPtr damageInfo);

  engine::Ref<items::IDamagable> _damagableSender;
  engine::Ref<items::IDamagable> _damagableGetter;
  EventType _listenToEventType = EventType::PreDamage;
  bool _invokeKillMethodOnDeath = false;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  // The sender subscribed to, so that disabling leaves the one it joined.
  engine::Ref<items::IDamagable> _subscribed;
  EventType _subscribedType = EventType::PreDamage;
  bool _subscribedDeath = false;
};

}  // namespace characters
