/*
 * Adds a delayed explosion to a projectile and routes its damage through the launcher's callback.
 * A delay timer, started at launch or on a hit, ends in OnExplosion; a stop before that explodes
 * the projectile at once. In both cases Explode raises OnDamage for what it reaches, and
 * OnDamageMultiplierPosition passes each target on to _onTargetEnterCallback. InitializeProjectile
 * has to run before the launch, since it connects that listener. _isExploded and the list of timer
 * tags belong to one flight and are reset by StartProjectile.
 */
#include <fmt/format.h>

#include "core/timers/timers_controller.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"
#include "items/weapons/projectile.h"

namespace items {

void ExplodableProjectileInfo::Describe(engine::TypeBuilder<ExplodableProjectileInfo>& type) {
  type.Base<ProjectileInfo>()
      .Field("_explosionRadius", &ExplodableProjectileInfo::_explosionRadius)
      .Note(
          "The explosion's reach, in metres: the radius of its target and obstacle casts and of its "
          "fall-off.")
      .Field("_explosionDelay", &ExplodableProjectileInfo::_explosionDelay)
      .Note("The wait, in seconds, before the projectile explodes.")
      .Field("_startCountingOnStart", &ExplodableProjectileInfo::_startCountingOnStart)
      .Note("Counts the delay from the launch; off, from the first thing the projectile hits.");
}

void ExplodableProjectile::Describe(engine::TypeBuilder<ExplodableProjectile>& type) {
  type.Base<Projectile>()
      .Field("_explodable", &ExplodableProjectile::_explodable)
      .Note("The explosion set off by the projectile; its damage is the projectile's, through the gun.")
      .Field("_isExploded", &ExplodableProjectile::_isExploded)
      .Note("Whether this flight has exploded; a stop explodes it when it has not.");
}

void ExplodableProjectile::InitializeProjectile(ProjectileInfo* info) {
  if (_explodable) {
    // The explosion's own damage and push are zeroed because the callback deals them; otherwise a
    // target would be hurt twice by one blast.
    _explodable->_damagerInfo.Damage.SetValue(0);
    _explodable->_damagerInfo.PushForce.SetValue(0);
    _explodable->_damagerInfo.PushUpwardForce.SetValue(0);
    _explodable->_useRaycastToFindRigidbodies = true;
    // With a definition of another type the explosion keeps the radii it already has.
    if (auto* explodable = dynamic_cast<ExplodableProjectileInfo*>(info)) {
      _explodable->_targetRaycaster.GetRadius() = explodable->_explosionRadius;
      _explodable->_obstacleRaycaster.GetRadius() = explodable->_explosionRadius;
      _explodable->_explosionRadius = explodable->_explosionRadius.GetValue();
    }
    // Initialized again (placed with _initializeOnAwake, then by its gun): still one listener.
    auto listener = engine::Bind(this, &ExplodableProjectile::OnDamageMultiplierPosition);
    _explodable->OnDamage.RemoveListener(listener);
    _explodable->OnDamage.AddListener(listener);
  }
  Projectile::InitializeProjectile(info);
}

void ExplodableProjectile::StartProjectile(engine::Vector3 startPosition, engine::Vector3 direction,
                                           float speed, Callback callback) {
  // A projectile launched again still has the flag from its last flight. Without the reset, a stop
  // before the delay ended would not explode it.
  _isExploded = false;
  // A delay timer of an earlier flight must not explode this one.
  if (auto* timers = core::TimersController::Instance())
    for (int tag : _delayTimerTags) timers->RemoveTimer(tag, false);
  _delayTimerTags.clear();
  auto* info = GetExplodableProjectileInfo();
  if (info && info->_startCountingOnStart) StartDelay();
  Projectile::StartProjectile(startPosition, direction, speed, std::move(callback));
}

// Reads the definition without a check, so callers must have tested it first, as both do. The tag
// is kept in a list because a flight can have more than one delay pending, and the next launch has
// to remove them all.
void ExplodableProjectile::StartDelay() {
  int tag = core::TimersController::Instance()
                ->StartTimer(GetExplodableProjectileInfo()->_explosionDelay, 0,
                             engine::Bind(this, &ExplodableProjectile::OnExplosion))
                .GetTimerTag();
  _delayTimerTags.push_back(tag);
}

// A contact only plays the hit effect and may start the delay; the target is passed to the
// callback by the explosion.
void ExplodableProjectile::OnTargetEnter(engine::Collider& other, engine::Vector3 enterPosition) {
  PlayHitFX(other, enterPosition);
  auto* info = GetExplodableProjectileInfo();
  if (info && !info->_startCountingOnStart) StartDelay();
}

void ExplodableProjectile::OnExplosion() {
  // Every delay timer of the flight ends in an explosion, also one that ends after the stop.
  _isExploded = true;
  if (_explodable) _explodable->Explode(GetTransform().GetPosition());
  // The flag set above makes this stop skip its own explosion.
  StopProjectile();
}

void ExplodableProjectile::StopProjectile() {
  if (!_isExploded) {
    // Set before exploding, so that if a damage listener leads back to StopProjectile, it doesn't
    // explode again.
    _isExploded = true;
    if (_explodable) _explodable->Explode(GetTransform().GetPosition());
  }
  Projectile::StopProjectile();
}

void ExplodableProjectile::OnDamageMultiplierPosition(engine::Ref<IDamagable> damagable, DamageInfoPtr record,
                                                      float share) {
  // Without a callback the blast does no damage, as its own is zeroed.
  if (!damagable || !_onTargetEnterCallback) return;
  // Points from the projectile to the target: from (0, 0, 0) to (3, 0, 4) gives (0.6, 0, 0.8). The
  // share goes on unchanged, for the callback to apply.
  engine::Vector3 direction = engine::math::Normalized(
      damagable->GetSceneObject().GetTransform().GetPosition() - GetTransform().GetPosition());
  _onTargetEnterCallback(*damagable, share, direction, record ? record->DamagePosition : engine::Vector3(0));
}

void ExplodableProjectile::OnOnDestroy() {
  // Without this, an explosion component that outlived the projectile would call into a destroyed
  // object. The fresh binding matches the one added in InitializeProjectile because it names the
  // same object and method.
  if (_explodable)
    _explodable->OnDamage.RemoveListener(
        engine::Bind(this, &ExplodableProjectile::OnDamageMultiplierPosition));
  Projectile::OnOnDestroy();
}

}  // namespace items
