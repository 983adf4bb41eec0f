#include "items/weapons/projectile.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/timing/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/scene/world.h"
#include "items/damage/damager_info.h"

namespace items {

namespace {
engine::Vector3 UnitOrZero(engine::Vector3 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vector3(0);
}
void Play(const engine::Ref<engine::FeedbackPlayer>& player, engine::Vector3 position) {
  if (player) player->PlayFeedbacks(position, 1);
}
}  // namespace

void ProjectileInfo::Describe(engine::TypeBuilder<ProjectileInfo>& type) {
  type.Base<TemplateItemInfo>()
      .Field("_lifeTime", &ProjectileInfo::_lifeTime)
      .Field("_stopProjectileOnTargetReach", &ProjectileInfo::_stopProjectileOnTargetReach)
      .Field("_stopProjectileExceptionConditions", &ProjectileInfo::_stopProjectileExceptionConditions)
      .Field("_useGravity", &ProjectileInfo::_useGravity)
      .Field("_mass", &ProjectileInfo::_mass)
      .Field("_constantSpeed", &ProjectileInfo::_constantSpeed)
      .Field("_canRicochet", &ProjectileInfo::_canRicochet)
      .Field("_ricochetSpeedLossMultiplier", &ProjectileInfo::_ricochetSpeedLossMultiplier)
      .Field("_ricochetsCountLifeTime", &ProjectileInfo::_ricochetsCountLifeTime);
}

void ExplodableProjectileInfo::Describe(engine::TypeBuilder<ExplodableProjectileInfo>& type) {
  type.Base<ProjectileInfo>()
      .Field("_explosionRadius", &ExplodableProjectileInfo::_explosionRadius)
      .Field("_explosionDelay", &ExplodableProjectileInfo::_explosionDelay)
      .Field("_startCountingOnStart", &ExplodableProjectileInfo::_startCountingOnStart);
}

void Projectile::Describe(engine::TypeBuilder<Projectile>& type) {
  type.Field("_initializeOnAwake", &Projectile::_initializeOnAwake)
      .Field("_projectileInfo", &Projectile::_projectileInfo)
      .Field("_rigidbody", &Projectile::_rigidbody)
      .Field("_targetRegisterType", &Projectile::_targetRegisterType)
      .Field("_registerOnlyOnce", &Projectile::_registerOnlyOnce)
      .Field("_onStartFX", &Projectile::_onStartFX)
      .Field("_onTargetEnterFX", &Projectile::_onTargetEnterFX)
      .Field("_onRicochetFX", &Projectile::_onRicochetFX)
      .Field("_onEndFX", &Projectile::_onEndFX)
      .Field("OnInitialized", &Projectile::OnInitialized);
}

void Projectile::OnAwake() {
  _projectileTimerTag = engine::StableHash(fmt::format("{0}_{1}", GetInstanceID(), "Projectile"));
  if (!_rigidbody) _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  if (_rigidbody) _rigidbody->SetDetectCollisions(false);
  if (_initializeOnAwake) InitializeProjectile(_projectileInfo.Get());
}

void Projectile::InitializeProjectile(ProjectileInfo* info) {
  _projectileInfo = info;
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  if (_rigidbody && info) {
    _rigidbody->SetUseGravity(info->_useGravity);
    _rigidbody->SetMass(info->_mass);
  }
  OnInitialized.Invoke();
}

void Projectile::StartProjectile(engine::Vector3 startPosition, engine::Vector3 direction, float speed,
                                 Callback callback) {
  if (_registerOnlyOnce) _registeredDamagables.clear();
  _onTargetEnterCallback = std::move(callback);
  GetTransform().SetPosition(startPosition);
  engine::Vector3 forward = UnitOrZero(direction);
  if (forward != engine::Vector3(0)) GetTransform().SetRotation(engine::math::LookRotation(forward));
  _rigidbody->SetDetectCollisions(true);
  _rigidbody->SetVelocity(forward * speed);
  core::TimersController::Instance()->StartTimer(_projectileInfo->_lifeTime, _projectileTimerTag,
                                                 engine::Bind(this, [this] { StopProjectile(); }));
  if (_projectileInfo->_constantSpeed) _cachedSpeed = speed;
  Play(_onStartFX, startPosition);
  _isUsing = true;
}

void Projectile::OnFixedUpdate() {
  if (!_isUsing || !_rigidbody) return;
  if (_projectileInfo->_constantSpeed) {
    engine::Vector3 velocity = _rigidbody->GetVelocity();
    _rigidbody->SetVelocity(glm::length(velocity) < 1e-5f ? engine::Vector3(0)
                                                          : glm::normalize(velocity) * _cachedSpeed);
  }
  _cachedVelocity = _rigidbody->GetVelocity();
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
  if (!_isUsing) return;
  if (!collision.contacts.empty()) Ricochet(collision.contacts[0].normal);
  if (_targetRegisterType == TargetRegisterType::Collision && collision.collider && _isUsing) {
    engine::Vector3 point =
        collision.contacts.empty() ? GetTransform().GetPosition() : collision.contacts[0].point;
    OnTargetEnter(*collision.collider, point);
  }
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  if (!_isUsing || _targetRegisterType != TargetRegisterType::Trigger) return;
  OnTargetEnter(other, other.ClosestPoint(GetTransform().GetPosition()));
}

void Projectile::OnTargetEnter(engine::Collider& other, engine::Vector3 enterPosition) {
  if (_projectileInfo->_stopProjectileOnTargetReach ||
      _projectileInfo->_stopProjectileExceptionConditions.IsColliderPassed(other, &GetTransform())) {
    StopProjectile();
  }
  IDamagable* damagable = FindDamagable(other);
  if (!damagable) return;
  if (_registerOnlyOnce && std::ranges::find(_registeredDamagables, damagable) != _registeredDamagables.end())
    return;
  if (_onTargetEnterCallback)
    _onTargetEnterCallback(*damagable, 1, UnitOrZero(_cachedVelocity), enterPosition);
  PlayHitFX(enterPosition);
  if (_registerOnlyOnce) _registeredDamagables.push_back(damagable);
}

void Projectile::PlayHitFX(engine::Vector3 position) {
  Play(_onTargetEnterFX, position);
}

void Projectile::Ricochet(engine::Vector3 n) {
  if (!_projectileInfo->_canRicochet) return;
  float v = glm::length(_cachedVelocity);
  engine::Vector3 u = v > 1e-5f ? _cachedVelocity / v : engine::Vector3(0);
  engine::Vector3 mirror = u - 2 * glm::dot(n, u) * n;
  _rigidbody->SetVelocity(v * (1 - _projectileInfo->_ricochetSpeedLossMultiplier) * mirror);
  if (glm::length(mirror) > 1e-5f)
    GetTransform().SetRotation(engine::math::LookRotation(glm::normalize(mirror)));
  if (_projectileInfo->_ricochetsCountLifeTime >= 1) {
    ++_ricochetsCount;
    if (_projectileInfo->_ricochetsCountLifeTime <= _ricochetsCount) {
      StopProjectile();
      return;
    }
    Play(_onRicochetFX, GetTransform().GetPosition());
  }
}

void Projectile::StopProjectile() {
  _isUsing = false;
  Play(_onEndFX, GetTransform().GetPosition());
  if (_projectileInfo && _projectileInfo->_canRicochet) _ricochetsCount = 0;
  if (auto* timers = core::TimersController::Instance()) timers->RemoveTimer(_projectileTimerTag, false);
  if (_rigidbody) {
    _rigidbody->SetVelocity(engine::Vector3(0));
    _rigidbody->SetDetectCollisions(false);
  }
}

void Projectile::DestroyProjectile() {
  GetWorld().GetScheduler().Start(ReleaseWhenIdle(), engine::WeakOwner::Of(this));
}

engine::Routine Projectile::ReleaseWhenIdle() {
  while (_isUsing) co_yield nullptr;
  core::HelpersAndExtensions::Release(&GetSceneObject(), false);
}

void ExplodableProjectile::Describe(engine::TypeBuilder<ExplodableProjectile>& type) {
  type.Base<Projectile>().Field("_explodable", &ExplodableProjectile::_explodable);
}

void ExplodableProjectile::InitializeProjectile(ProjectileInfo* info) {
  if (_explodable) {
    _explodable->_damagerInfo.Damage.SetValue(0);
    _explodable->_damagerInfo.PushForce.SetValue(0);
    _explodable->_damagerInfo.PushUpwardForce.SetValue(0);
    if (auto* explodable = dynamic_cast<ExplodableProjectileInfo*>(info)) {
      _explodable->_explosionRadius = explodable->_explosionRadius.GetValue();
    }
    _explodable->OnDamage.AddListener(engine::Bind(this, &ExplodableProjectile::OnDamageMultiplierPosition));
  }
  Projectile::InitializeProjectile(info);
}

void ExplodableProjectile::StartProjectile(engine::Vector3 startPosition, engine::Vector3 direction,
                                           float speed, Callback callback) {
  _isExploded = false;
  auto* info = GetExplodableProjectileInfo();
  if (info && info->_startCountingOnStart) StartDelay();
  Projectile::StartProjectile(startPosition, direction, speed, std::move(callback));
}

void ExplodableProjectile::StartDelay() {
  int tag = core::TimersController::Instance()
                ->StartTimer(GetExplodableProjectileInfo()->_explosionDelay, 0,
                             engine::Bind(this, &ExplodableProjectile::OnExplosion))
                .GetTimerTag();
  _delayTimerTags.push_back(tag);
}

void ExplodableProjectile::OnTargetEnter(engine::Collider& other, engine::Vector3 enterPosition) {
  PlayHitFX(enterPosition);
  auto* info = GetExplodableProjectileInfo();
  if (info && !info->_startCountingOnStart) StartDelay();
}

void ExplodableProjectile::OnExplosion() {
  if (!IsUsing()) return;
  _isExploded = true;
  if (_explodable) _explodable->Explode(GetTransform().GetPosition());
  StopProjectile();
}

void ExplodableProjectile::StopProjectile() {
  if (!_isExploded) {
    _isExploded = true;
    if (_explodable) _explodable->Explode(GetTransform().GetPosition());
  }
  // A delay timer of this flight must not explode the projectile again, later or in its next flight.
  if (auto* timers = core::TimersController::Instance()) {
    for (int tag : _delayTimerTags) timers->RemoveTimer(tag, false);
  }
  _delayTimerTags.clear();
  Projectile::StopProjectile();
}

void ExplodableProjectile::OnDamageMultiplierPosition(engine::Ref<IDamagable> damagable, DamageInfoPtr record,
                                                      float share) {
  if (!damagable || !_onTargetEnterCallback) return;
  engine::Vector3 direction =
      UnitOrZero(damagable->GetSceneObject().GetTransform().GetPosition() - GetTransform().GetPosition());
  _onTargetEnterCallback(*damagable, share, direction, record ? record->DamagePosition : engine::Vector3(0));
}

void ExplodableProjectile::OnOnDestroy() {
  if (_explodable)
    _explodable->OnDamage.RemoveListener(
        engine::Bind(this, &ExplodableProjectile::OnDamageMultiplierPosition));
  Projectile::OnOnDestroy();
}

}  // namespace items
