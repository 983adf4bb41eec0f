// Projectiles: physical bodies that a gun throws from its pool. A projectile flies with a start
// speed (optionally kept), lives for its lifetime, reports the damagables it reaches through the
// gun's callback, can ricochet with a speed loss, and stays in the pool when stopped.
// ExplodableProjectile explodes after a delay (from the start or from each contact) through an
// Explodable, handing each blast target to the callback with its share; its delay timers belong
// to one flight and are cancelled by the stop.
#pragma once

#include <functional>
#include <vector>

#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "items/damage/explodable.h"
#include "items/definitions/item_info.h"

namespace items {

class ProjectileInfo : public TemplateItemInfo {
 public:
  static void Describe(engine::TypeBuilder<ProjectileInfo>& type);
  ProjectileInfo() { _lifeTime.Scheduler = core::TimersController::Scheduler::TimeScale; }

  core::TimerInfo _lifeTime;
  bool _stopProjectileOnTargetReach = true;
  core::ColliderChecker _stopProjectileExceptionConditions;
  bool _useGravity = false;
  float _mass = 1;
  bool _constantSpeed = false;
  bool _canRicochet = false;
  float _ricochetSpeedLossMultiplier = 0;
  int32_t _ricochetsCountLifeTime = 0;
};

class ExplodableProjectileInfo : public ProjectileInfo {
 public:
  static void Describe(engine::TypeBuilder<ExplodableProjectileInfo>& type);
  core::FloatValue _explosionRadius;
  core::TimerInfo _explosionDelay;
  bool _startCountingOnStart = false;
};

enum class TargetRegisterType { None = 0, Trigger = 1, Collision = 2 };

class Projectile : public engine::Component, public engine::IContactListener {
 public:
  using Callback = std::function<void(IDamagable&, float, engine::Vector3, engine::Vector3)>;
  static void Describe(engine::TypeBuilder<Projectile>& type);

  virtual void InitializeProjectile(ProjectileInfo* info);
  virtual void StartProjectile(engine::Vector3 startPosition, engine::Vector3 direction, float speed,
                               Callback callback);
  virtual void StopProjectile();
  /// Releases the object once it is no longer in flight (checked each frame).
  void DestroyProjectile();
  bool IsUsing() const { return _isUsing; }
  ProjectileInfo* GetProjectileInfo() const { return _projectileInfo.Get(); }

  bool _initializeOnAwake = false;
  engine::Ref<ProjectileInfo> _projectileInfo;
  engine::Ref<engine::Rigidbody> _rigidbody;
  TargetRegisterType _targetRegisterType = TargetRegisterType::Collision;
  bool _registerOnlyOnce = false;
  engine::Ref<engine::FeedbackPlayer> _onStartFX, _onTargetEnterFX, _onRicochetFX, _onEndFX;
  engine::Event<> OnInitialized;

 protected:
  void OnAwake() override;
  void OnFixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  virtual void OnTargetEnter(engine::Collider& other, engine::Vector3 enterPosition);
  virtual void Ricochet(engine::Vector3 normal);
  void PlayHitFX(engine::Vector3 position);

  Callback _onTargetEnterCallback;
  std::vector<IDamagable*> _registeredDamagables;
  int _projectileTimerTag = 0;
  float _cachedSpeed = 0;
  engine::Vector3 _cachedVelocity{0};
  int _ricochetsCount = 0;
  bool _isUsing = false;

 private:
  engine::Routine ReleaseWhenIdle();
};

class ExplodableProjectile final : public Projectile {
 public:
  static void Describe(engine::TypeBuilder<ExplodableProjectile>& type);
  void InitializeProjectile(ProjectileInfo* info) override;
  void StartProjectile(engine::Vector3 startPosition, engine::Vector3 direction, float speed,
                       Callback callback) override;
  void StopProjectile() override;
  bool IsExploded() const { return _isExploded; }
  ExplodableProjectileInfo* GetExplodableProjectileInfo() const {
    return dynamic_cast<ExplodableProjectileInfo*>(GetProjectileInfo());
  }

  engine::Ref<Explodable> _explodable;

 protected:
  void OnTargetEnter(engine::Collider& other, engine::Vector3 enterPosition) override;
  void OnOnDestroy() override;

 private:
  void StartDelay();
  void OnExplosion();
  void OnDamageMultiplierPosition(engine::Ref<IDamagable> damagable, DamageInfoPtr record, float share);

  bool _isExploded = false;
  std::vector<int> _delayTimerTags;  // the delay timers of the current flight
};

}  // namespace items
