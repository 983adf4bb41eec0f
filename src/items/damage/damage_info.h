// The damage vocabulary: DamageInfo (one hit, made fresh by its producer and rewritten in place by
// the damage logic), IDamagable (everything that can be hurt, pushed, healed or killed) and
// InvokeDamageConditions (the test that condition rows and reaction components run on a hit).
//
// A DamageInfo is shared by identity (std::shared_ptr); its DamageDuration points at the timer
// settings of whoever dealt it and its Damager at an object the damage model never owns.
#pragma once

#include <memory>
#include <string>

#include "core/tags/tag.h"
#include "core/timers/timer_info.h"
#include "engine/base/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/scene_object.h"

namespace items {

class DamagableInfo;

struct DamageInfo {
  static void Describe(engine::TypeBuilder<DamageInfo>& type);

  float DamageValue = 0;           // health to take
  engine::Vector3 DamageForce{0};  // world-space push
  engine::ForceMode DamageForceMode = engine::ForceMode::Force;
  engine::Vector3 DamagePosition{0};  // world point of the hit, where the push applies
  /// When set, the damage repeats every frame until a timer of this length ends.
  std::shared_ptr<core::TimerInfo> DamageDuration;
  /// Whose tags choose multipliers and thresholds; may be empty.
  engine::Ref<engine::SceneObject> Damager;
};

using DamageInfoPtr = std::shared_ptr<DamageInfo>;

class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual engine::SceneObject& GetSceneObject() const = 0;
  virtual DamagableInfo& GetDamagableInfo() = 0;
  virtual float GetMaxHealth() = 0;
  virtual float GetHealth() = 0;
  virtual float GetLastHealthDelta() = 0;
  virtual void TakeDamage(const DamageInfoPtr& damageInfo) = 0;
  /// `damageInfo` may be null: a fresh record is made.
  virtual void Kill(const DamageInfoPtr& damageInfo) = 0;
  virtual void AddHealth(float healthValue) = 0;
};

/// Which of a damagable's two record events a listener follows.
enum class DamagableEventType { PreDamage = 0, PostDamage = 1 };

/// Thresholds on value, force length and health (bounds inclusive) and tags of the damager.
class InvokeDamageConditions {
 public:
  static void Describe(engine::TypeBuilder<InvokeDamageConditions>& type);
  bool IsPassed(const DamageInfo& damageInfo, float damagableHealth) const;

  bool _checkDamageValue = false;
  float _minDamageValueToInvoke = 0;
  bool _checkDamageForce = false;
  float _minDamageForceToInvoke = 0;
  bool _checkHealth = false;
  float _minHealthValueToInvoke = 0;
  float _maxHealthValueToInvoke = 0;
  core::TagList _tagsToInvoke;
  core::TagList _tagsToIgnore;
  bool _showDebugInfo = false;
};

}  // namespace items
