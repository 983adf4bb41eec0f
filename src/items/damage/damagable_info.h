// DamagableInfo: the health and damage settings of one damagable and the whole damage logic:
// per-damager multipliers and thresholds chosen by the damager's tags, the health decrease, the
// push, damage over time and the events designers wire to effects and rules.
//
// A plain record owned by its component (never shared). Health is not a field: it is the
// attribute named `_healthName` of `_attributes`. While invincible, Health and MaxHealth read as
// the largest float. Events are raised synchronously inside Damage; a listener that damages the
// same damagable again re-enters with the state it finds. An over-time repetition runs on the
// RoutineController and stops by itself when the record goes away.
#pragma once

#include <memory>
#include <vector>

#include "core/attributes/attributes.h"
#include "core/tags/tag.h"
#include "core/variables/variable.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/physics/rigidbody.h"
#include "items/damage/damage_info.h"

namespace items {

class DamagableInfo {
 public:
  static constexpr float kInvincibleHealth = 3.4028235e38f;
  static void Describe(engine::TypeBuilder<DamagableInfo>& type);

  DamagableInfo() = default;
  DamagableInfo(const DamagableInfo& other);
  DamagableInfo& operator=(const DamagableInfo& other);
  ~DamagableInfo();

  bool IsInvincible() const { return _isInvincible; }
  void SetIsInvincible(bool value) { _isInvincible = value; }
  float MinValueToDamage() const { return _minValueToDamage; }
  core::Attributes* GetAttributes() const { return _attributes.Get(); }
  void SetAttributes(core::Attributes* attributes) { _attributes = attributes; }
  const engine::Ref<core::VariableString>& HealthName() const { return _healthName; }
  bool PushOnDamage() const { return _pushOnDamage; }
  engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
  void SetRigidbody(engine::Rigidbody* body) { _rigidbody = body; }

  float GetHealth() const;
  float GetMaxHealth() const;
  float GetLastHealthDelta() const { return _previousHealthValue - GetHealth(); }
  /// The health attribute's change event, or null (no attributes, or no attribute of that name).
  engine::Event<float>* HealthChangeEvent() const;

  /// The damage pipeline; rewrites `damageInfo` to what was applied.
  void Damage(const DamageInfoPtr& damageInfo);
  /// Damage with the current health as value (a fresh record when `damageInfo` is null).
  void Kill(DamageInfoPtr damageInfo);
  /// Changes health by `healthValue` unless invincible, then raises OnHealthAdd.
  void AddHealth(float healthValue);
  void SwitchEventsInvoking(bool enable) { _isEventsInvoking = enable; }

  float GetDamageValueMultiplied(const DamageInfo& damageInfo) const;
  engine::Vector3 GetDamageForceMultiplied(const DamageInfo& damageInfo) const;
  /// The multiplied length of the hit's duration, seconds.
  double GetDamageDurationMultiplier(const DamageInfo& damageInfo) const;

  bool _isInvincible = false;
  float _minValueToDamage = 0;
  std::vector<core::TagPair<float>> _minValueToDamageTags;
  engine::Ref<core::Attributes> _attributes;
  engine::Ref<core::VariableString> _healthName;
  bool _pushOnDamage = false;
  float _minForceToPush = 0;
  std::vector<core::TagPair<float>> _minForceToPushTags;
  engine::Ref<engine::Rigidbody> _rigidbody;
  float _damageValueMultiplier = 1;
  float _damageForceMultiplier = 1;
  float _damageDurationMultiplier = 1;
  std::vector<core::TagPair<float>> _damageValueMultiplierOverridesByTag;
  std::vector<core::TagPair<float>> _damageForceMultiplierOverridesByTag;
  std::vector<core::TagPair<float>> _damageDurationMultiplierOverridesTag;
  bool _stopSendEventsAfterDeath = true;
  bool _sendEventsOnlyOnce = false;
  std::vector<core::EventPair<InvokeDamageConditions>> OnDamageCheckerEvents;
  engine::Event<DamageInfoPtr> OnPreDamage;
  engine::Event<DamageInfoPtr> OnPostDamage;
  engine::Event<float> OnHealthAdd;
  engine::Event<DamageInfoPtr> OnDeath;
  bool _showDamageInfo = false;
  float _previousHealthValue = 0;
  bool _isEventsInvoking = true;

 private:
  /// The way back from a running repetition; cut when the record dies or is overwritten.
  using Link = std::shared_ptr<DamagableInfo*>;

  float Multiplier(const std::vector<core::TagPair<float>>& rows, float plain, const DamageInfo& d) const;
  float Threshold(const std::vector<core::TagPair<float>>& rows, float plain, const DamageInfo& d) const;
  void LogDamage(const DamageInfo& d) const;
  void CheckAndInvokeDamageConditionEvents(const DamageInfo& d);
  void StartDamageDuration(const DamageInfoPtr& d);
  static engine::Routine DamageDurationRoutine(Link link, DamageInfoPtr d, std::shared_ptr<bool> ended);
  void CutLink();

  Link _link;
};

}  // namespace items
