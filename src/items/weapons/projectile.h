// Projectiles: physical bodies that a gun throws from its pool. A projectile flies with a start
// speed (optionally kept), lives for its lifetime, reports the damagables that its registration
// source (a trigger or collision contact source) reaches through the gun's callback, can
// ricochet with a speed loss, and stays in the pool when stopped.
// ExplodableProjectile explodes after a delay (from the start or from each contact) through an
// Explodable, handing each blast target to the callback with its share. Each contact within the
// delay starts a timer of its own, and each timer explodes it (where it rests, after the first);
// a new flight cancels the timers of the one before. Started without a callback, its blast reaches the
// targets with the explodable's own damage only, which is zero.
//
// The effect players, sources and bodies are components of the scene, held by Ref. The callback
// is the gun's; the gun checks that it still lives.
#pragma once

#include <functional>
#include <vector>

#include "core/detection/contact_sources.h"
#include "core/tags/tag.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "items/damage/explodable.h"
#include "items/definitions/item_info.h"

namespace items {

/// Frozen axes of a projectile's body; the same bits as the body's own constraints.
enum class CustomRigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};

class ProjectileInfo : public TemplateItemInfo {
 public:
  static void Describe(engine::TypeBuilder<ProjectileInfo>& type);
  ProjectileInfo() { _lifeTime.Scheduler = core::TimersController::Scheduler::TimeScale; }

  core::TimerInfo _lifeTime;
  bool _stopProjectileOnTargetReach = true;
  core::ColliderChecker _stopProjectileExceptionConditions;
  bool _useGravity = false;
  float _mass = 1;
  CustomRigidbodyConstraints _constraints = CustomRigidbodyConstraints::None;
  bool _constantSpeed = false;
  bool _canRicochet = false;
  float _ricochetSpeedLossMultiplier = 0;  // the share of speed lost per ricochet
  int32_t _ricochetsCountLifeTime = 0;     // ricochets that end the flight; below 1: no limit
  uint32_t _ricochetLayerMask = 0;         // surfaces that a trigger projectile ricochets off
};

class ExplodableProjectileInfo : public ProjectileInfo {
 public:
  static void Describe(engine::TypeBuilder<ExplodableProjectileInfo>& type);
  ExplodableProjectileInfo() { _stopProjectileOnTargetReach = true; }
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
  /// The registration source in use ignores the objects of these colliders.
  virtual void SetIgnoreCollider(const std::vector<engine::Ref<engine::Collider>>& colliders);
  /// Releases the object once it is no longer in flight and its start, ricochet and end effects
  /// are over (checked each frame).
  void DestroyProjectile();
  bool IsUsing() const { return _isUsing; }
  ProjectileInfo* GetProjectileInfo() const { return _projectileInfo.Get(); }
  engine::Vector3 GetCachedVelocity() const { return _cachedVelocity; }

  bool _initializeOnAwake = false;
  engine::Ref<ProjectileInfo> _projectileInfo;
  engine::Ref<engine::Rigidbody> _rigidbody;
  TargetRegisterType _targetRegisterType = TargetRegisterType::Collision;
  // The sources default to those on the projectile's own object.
  engine::Ref<core::TriggerEnterExitEvents> _triggerEnterExitEvents;
  engine::Ref<core::CollisionEnterExitEvents> _collisionEnterExitEvents;
  bool _registerOnlyOnce = false;
  engine::Ref<engine::Collider> _projectileCollider;  // defaults to the object's own collider
  engine::Ref<engine::FeedbackPlayer> _onStartFX, _onTargetEnterFX;
  std::vector<core::TagPair<engine::Ref<engine::FeedbackPlayer>>> _taggedOnTargetEnterFX;
  engine::Ref<engine::FeedbackPlayer> _onRicochetFX, _onEndFX;
  engine::Event<> OnInitialized;

 protected:
  void OnAwake() override;
  void OnFixedUpdate() override;
  void OnOnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  virtual void OnTargetEnter(engine::Collider& other, engine::Vector3 enterPosition);
  virtual void Ricochet(engine::Vector3 collisionNormal);
  /// The hit effect and the first tagged hit effect that `other`'s object matches.
  void PlayHitFX(engine::Collider& other, engine::Vector3 position);

  Callback _onTargetEnterCallback;
  std::vector<engine::Ref<IDamagable>> _registeredDamagables;
  int _projectileTimerTag = 0;
  float _cachedSpeed = 0;
  engine::Vector3 _cachedVelocity{0};
  int _ricochetsCount = 0;
  bool _isUsing = false;

 private:
  void Subscribe(bool subscribe);
  void OnTriggerTarget(engine::Ref<engine::Collider> other);
  void OnCollisionTarget(const engine::Collision& collision);
  bool EffectsPlaying() const;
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
