/*
 * Flies reusable physical projectiles and reports what they hit. A launch places and turns the
 * body, gives it velocity, starts a lifetime timer and subscribes to the chosen contact source.
 * That source's events lead to OnTargetEnter, which may end the flight and hands damagables to the
 * launcher's callback, while the engine's own contact hooks drive the bounces. `_isUsing` marks a
 * flight and gates the contact handlers. InitializeProjectile has to supply the definition before
 * a launch, and StopProjectile leaves the object idle, ready to be launched again.
 */
#include "items/weapons/projectile.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/tags/tag_pair_helper.h"
#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/hash.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "items/damage/damager_info.h"

namespace items {

namespace {
// Effects are optional, so callers pass a player without checking that it is set.
void Play(const engine::Ref<engine::FeedbackPlayer>& player, engine::Vector3 position) {
  if (player) player->PlayFeedbacks(position, 1);
}
}  // namespace

// Nothing here clamps the values. Ricochet multiplies the speed by 1 -
// `_ricochetSpeedLossMultiplier`, so the share has to stay between 0 and 1.
void ProjectileInfo::Describe(engine::TypeBuilder<ProjectileInfo>& type) {
  type.Base<TemplateItemInfo>()
      .Field("_lifeTime", &ProjectileInfo::_lifeTime)
      .Note("How long, in seconds, a flight lasts before the projectile stops.")
      .Field("_stopProjectileOnTargetReach", &ProjectileInfo::_stopProjectileOnTargetReach)
      .Note("Stops the projectile at the first thing it hits.")
      .Field("_stopProjectileExceptionConditions", &ProjectileInfo::_stopProjectileExceptionConditions)
      .Note(
          "Stops the projectile, even without `_stopProjectileOnTargetReach`, at a collider that passes this "
          "filter.")
      .Field("_useGravity", &ProjectileInfo::_useGravity)
      .Note("Gravity pulls the projectile down.")
      .Field("_mass", &ProjectileInfo::_mass)
      .Note("The projectile's mass, in kilograms.")
      .Field("_constraints", &ProjectileInfo::_constraints)
      .Note("The axes the projectile's body may not move along or turn about.")
      .Field("_constantSpeed", &ProjectileInfo::_constantSpeed)
      .Note("Keeps the launch speed through the whole flight, each physics step.")
      .Field("_canRicochet", &ProjectileInfo::_canRicochet)
      .Note("The projectile bounces off surfaces, mirrored about the surface.")
      .Field("_ricochetSpeedLossMultiplier", &ProjectileInfo::_ricochetSpeedLossMultiplier)
      .Note("The share of its speed a bounce takes away: 0 keeps it all, 1 stops it.")
      .Field("_ricochetsCountLifeTime", &ProjectileInfo::_ricochetsCountLifeTime)
      .Note("The bounce at which the projectile stops; less than 1: it bounces without end.")
      .Field("_ricochetLayerMask", &ProjectileInfo::_ricochetLayerMask)
      .Note("The layers a trigger projectile bounces off, one bit a layer.");
}

void Projectile::Describe(engine::TypeBuilder<Projectile>& type) {
  type.Field("_initializeOnAwake", &Projectile::_initializeOnAwake)
      .Note(
          "Sets the projectile up from `_projectileInfo` when the component is created (for one placed in a "
          "scene).")
      .Field("_projectileInfo", &Projectile::_projectileInfo)
      .Note("The projectile's definition: its life, body and bounces.")
      .Field("_rigidbody", &Projectile::_rigidbody)
      .Note("The projectile's body; none: the one on this object.")
      .Field("_targetRegisterType", &Projectile::_targetRegisterType)
      .Note("Whether targets are met through the trigger or the collision listener; None meets no target.")
      .Field("_triggerEnterExitEvents", &Projectile::_triggerEnterExitEvents)
      .Note("The trigger listener that reports targets, for the Trigger kind; none: the one on this object.")
      .Field("_collisionEnterExitEvents", &Projectile::_collisionEnterExitEvents)
      .Note(
          "The collision listener that reports targets, for the Collision kind; none: the one on this "
          "object.")
      .Field("_registerOnlyOnce", &Projectile::_registerOnlyOnce)
      .Note("Each damagable is hit once in a flight.")
      .Field("_projectileCollider", &Projectile::_projectileCollider)
      .Note(
          "The projectile's collider, whose size sets how far a trigger projectile looks for a surface to "
          "bounce off; none: the one on this object.")
      .Field("_onStartFX", &Projectile::_onStartFX)
      .Note("Effects played where the projectile is launched.")
      .Field("_onTargetEnterFX", &Projectile::_onTargetEnterFX)
      .Note("Effects played where the projectile hits something.")
      .Field("_taggedOnTargetEnterFX", &Projectile::_taggedOnTargetEnterFX)
      .Note(
          "Effects played where the projectile hits an object with the row's tag, first matching row first.")
      .Field("_onRicochetFX", &Projectile::_onRicochetFX)
      .Note("Effects played at each bounce, when bounces are counted.")
      .Field("_onEndFX", &Projectile::_onEndFX)
      .Note("Effects played where the projectile stops.")
      .Field("OnInitialized", &Projectile::OnInitialized)
      .Note("Raised when the projectile is given its definition.")
      .Operation("StopProjectile", &Projectile::StopProjectile)
      .Note("Stops the flight: the projectile halts and stops meeting targets.")
      .Operation("DestroyProjectile", &Projectile::DestroyProjectile)
      .Note("Removes the projectile once it has stopped and its effects have ended.");
}

void Projectile::OnAwake() {
  // The instance ID gives the projectile a timer tag of its own, so that StopProjectile removes
  // this projectile's lifetime timer and not that of another one from the same pool.
  _projectileTimerTag = engine::StableHash(fmt::format("{0}_{1}", GetInstanceID(), "Projectile"));
  engine::SceneObject& object = GetSceneObject();
  if (!_rigidbody) _rigidbody = object.GetComponent<engine::Rigidbody>();
  if (!_projectileCollider) _projectileCollider = object.GetComponent<engine::Collider>();
  if (!_triggerEnterExitEvents) _triggerEnterExitEvents = object.GetComponent<core::TriggerEnterExitEvents>();
  if (!_collisionEnterExitEvents)
    _collisionEnterExitEvents = object.GetComponent<core::CollisionEnterExitEvents>();
  // An idle projectile must not touch anything. Detection stays off until StartProjectile turns it
  // on, and StopProjectile turns it off again.
  if (_rigidbody) _rigidbody->SetDetectCollisions(false);
  if (_initializeOnAwake) InitializeProjectile(_projectileInfo.Get());
}

// A null `info` leaves the body's settings as they were, yet OnInitialized is still raised.
// Listeners therefore can't take the event as proof that a definition is present.
void Projectile::InitializeProjectile(ProjectileInfo* info) {
  _projectileInfo = info;
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  if (_rigidbody && info) {
    _rigidbody->SetUseGravity(info->_useGravity);
    _rigidbody->SetMass(info->_mass);
    _rigidbody->SetConstraints(static_cast<uint32_t>(info->_constraints));
  }
  OnInitialized.Invoke();
}

// Needs a definition and a body, since both are dereferenced unchecked. `_isUsing` is set last, so
// the contact handlers ignore whatever arrives while the flight is still being set up.
void Projectile::StartProjectile(engine::Vector3 startPosition, engine::Vector3 direction, float speed,
                                 Callback callback) {
  // Cleared at launch, so a damagable hit in the previous flight can be hit again in this one.
  if (_registerOnlyOnce) _registeredDamagables.clear();
  _onTargetEnterCallback = std::move(callback);
  GetTransform().SetPosition(startPosition);
  engine::Vector3 forward = engine::math::Normalized(direction);
  // A zero direction has no rotation to look along, so the old rotation stays. The velocity set
  // below is then zero too.
  if (forward != engine::Vector3(0)) GetTransform().SetRotation(engine::math::LookRotation(forward));
  _rigidbody->SetDetectCollisions(true);
  _rigidbody->SetVelocity(forward * speed);
  // The timer ends a flight that nothing else has stopped. It is filed under the projectile's own
  // tag so that an earlier stop can cancel it.
  core::TimersController::Instance()->StartTimer(_projectileInfo->_lifeTime, _projectileTimerTag,
                                                 engine::Bind(this, [this] { StopProjectile(); }));
  if (_projectileInfo->_constantSpeed) _cachedSpeed = speed;
  Play(_onStartFX, startPosition);
  Subscribe(true);
  _isUsing = true;
}

// Adds or removes the listener on the one source that `_targetRegisterType` selects; None, or a
// source that is not set, does nothing. Removal relies on a binding built anew from the same
// object and method matching the one added. The type and the source must not change during a
// flight, or the old listener would stay behind.
void Projectile::Subscribe(bool subscribe) {
  auto onTrigger = engine::Bind(this, &Projectile::OnTriggerTarget);
  auto onCollision = engine::Bind(this, &Projectile::OnCollisionTarget);
  if (_targetRegisterType == TargetRegisterType::Trigger && _triggerEnterExitEvents) {
    auto& event = _triggerEnterExitEvents->OnTargetEnterEvent;
    subscribe ? event.AddListener(onTrigger) : event.RemoveListener(onTrigger);
  } else if (_targetRegisterType == TargetRegisterType::Collision && _collisionEnterExitEvents) {
    auto& event = _collisionEnterExitEvents->OnTargetEnterEvent;
    subscribe ? event.AddListener(onCollision) : event.RemoveListener(onCollision);
  }
}

// The sources filter by scene object, so the colliders are turned into their objects and null ones
// are skipped. The list is handed over whole, and an empty one still switches the check on.
void Projectile::SetIgnoreCollider(const std::vector<engine::Ref<engine::Collider>>& colliders) {
  core::ContactSource* source = nullptr;
  if (_targetRegisterType == TargetRegisterType::Trigger) source = _triggerEnterExitEvents.Get();
  if (_targetRegisterType == TargetRegisterType::Collision) source = _collisionEnterExitEvents.Get();
  if (!source) return;
  core::ColliderChecker::SceneObjects objects;
  for (const auto& collider : colliders) {
    if (collider) objects.emplace_back(&collider->GetSceneObject());
  }
  source->GetColliderChecker().SetCheckSceneObjectsToIgnore(true);
  source->GetColliderChecker().SetSceneObjectsToIgnore(std::move(objects));
}

void Projectile::OnFixedUpdate() {
  if (!_isUsing || !_rigidbody) return;
  // Gravity and contacts change the speed, so it is scaled back to the launch speed while the
  // direction is kept: velocity (3, 0, 4) with a cached speed of 10 becomes (6, 0, 8). A nearly
  // still body is set to zero, because normalizing so short a vector would give no usable
  // direction.
  if (_projectileInfo->_constantSpeed) {
    engine::Vector3 velocity = _rigidbody->GetVelocity();
    _rigidbody->SetVelocity(glm::length(velocity) < 1e-5f ? engine::Vector3(0)
                                                          : glm::normalize(velocity) * _cachedSpeed);
  }
  // Ricochet and OnTargetEnter read this stored value and not the body's velocity, which a
  // collision may already have changed by the time they run.
  _cachedVelocity = _rigidbody->GetVelocity();
}

// Bounces come from the engine's contact hook and not from the registration source, so they work
// whatever `_targetRegisterType` is. The first contact's normal stands for the whole collision;
// without contacts there is no bounce.
void Projectile::OnCollisionEnter(const engine::Collision& collision) {
  if (_isUsing && !collision.contacts.empty()) Ricochet(collision.contacts[0].normal);
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  if (!_isUsing || !_projectileInfo->_canRicochet || other.IsTrigger()) return;
  // A trigger projectile gets no contact normal: a short ray along its flight finds the surface.
  uint32_t mask = _projectileInfo->_ricochetLayerMask;
  engine::Vector3 d = engine::math::Normalized(_rigidbody->GetVelocity());
  // The length of the bounds' size sets the reach of the ray. For bounds of 1 by 2 by 2 it is 3,
  // so the ray starts 3 behind the projectile and runs 6, ending 3 ahead. Starting behind matters
  // because the projectile may already be inside the surface when the trigger reports it.
  float size = _projectileCollider ? glm::length(_projectileCollider->GetBounds().Size()) : 0.0f;
  engine::RaycastHit hit;
  engine::Vector3 origin = GetTransform().GetPosition() - d * size;
  // The mask is applied twice: by the ray to the surface it finds, and here to the collider that
  // was entered. Layer 3, for example, needs bit 8 set in the mask.
  if (engine::Physics::Raycast(origin, d, hit, 2 * size, mask) &&
      (mask & (1u << other.GetSceneObject().GetLayer())) != 0) {
    Ricochet(hit.normal);
  }
}

void Projectile::OnTriggerTarget(engine::Ref<engine::Collider> other) {
  if (!_isUsing || !other) return;
  // A trigger event carries no contact point, so the point of the other collider closest to the
  // projectile stands in for it.
  OnTargetEnter(*other, other->ClosestPoint(GetTransform().GetPosition()));
}

void Projectile::OnCollisionTarget(const engine::Collision& collision) {
  if (!_isUsing || !collision.collider) return;
  engine::Vector3 point =
      collision.contacts.empty() ? GetTransform().GetPosition() : collision.contacts[0].point;
  OnTargetEnter(*collision.collider, point);
}

// Stopping comes before the search for a damagable, so a plain wall ends the flight as well. The
// hit is still delivered afterwards: StopProjectile leaves `_cachedVelocity` alone, and the
// direction passed to the callback survives the stop. The callback therefore runs with the
// projectile already idle.
void Projectile::OnTargetEnter(engine::Collider& other, engine::Vector3 enterPosition) {
  if (_projectileInfo->_stopProjectileOnTargetReach ||
      _projectileInfo->_stopProjectileExceptionConditions.IsColliderPassed(other, &GetTransform())) {
    StopProjectile();
  }
  engine::Ref<IDamagable> damagable = FindDamagable(other);
  if (!damagable) return;
  // A second collider of the same damagable, or a return to it after a bounce, is dropped here
  // before the callback and the effects.
  if (_registerOnlyOnce && std::ranges::find(_registeredDamagables, damagable) != _registeredDamagables.end())
    return;
  if (_onTargetEnterCallback)
    _onTargetEnterCallback(*damagable, 1, engine::math::Normalized(_cachedVelocity), enterPosition);
  PlayHitFX(other, enterPosition);
  if (_registerOnlyOnce) _registeredDamagables.push_back(damagable);
}

// The tagged effect plays in addition to the general one, not in its place.
void Projectile::PlayHitFX(engine::Collider& other, engine::Vector3 position) {
  Play(_onTargetEnterFX, position);
  engine::Ref<engine::FeedbackPlayer> tagged;
  if (core::TagPairHelper::GetValueFromArray(_taggedOnTargetEnterFX, &other.GetSceneObject(), tagged, tagged))
    Play(tagged, position);
}

// Mirrors the stored velocity about the surface; the normal must have length 1. With velocity (3,
// -4, 0), normal (0, 1, 0) and a loss of 0.2, v is 5, u is (0.6, -0.8, 0) and the mirror is (0.6,
// 0.8, 0), so the new velocity is (2.4, 3.2, 0).
void Projectile::Ricochet(engine::Vector3 collisionNormal) {
  if (!_projectileInfo->_canRicochet) return;
  engine::Vector3 n = collisionNormal;
  float v = glm::length(_cachedVelocity);
  engine::Vector3 u = v > 1e-5f ? _cachedVelocity / v : engine::Vector3(0);
  engine::Vector3 mirror = u - 2 * glm::dot(n, u) * n;
  // With `_constantSpeed`, the next physics step restores the launch speed, so the loss lasts
  // until then, unless the bounce stopped the body altogether.
  _rigidbody->SetVelocity(v * (1 - _projectileInfo->_ricochetSpeedLossMultiplier) * mirror);
  if (glm::length(mirror) > 1e-5f)
    GetTransform().SetRotation(engine::math::LookRotation(glm::normalize(mirror)));
  // With a limit of 3, the first two bounces play the effect and the third stops the projectile.
  // Below 1, bounces are neither counted nor given an effect.
  if (_projectileInfo->_ricochetsCountLifeTime >= 1) {
    ++_ricochetsCount;
    if (_projectileInfo->_ricochetsCountLifeTime <= _ricochetsCount) {
      StopProjectile();
      return;
    }
    Play(_onRicochetFX, GetTransform().GetPosition());
  }
}

// Clearing `_isUsing` first makes the contact handlers ignore events that arrive during the rest
// of the stop. The object itself remains.
void Projectile::StopProjectile() {
  _isUsing = false;
  Subscribe(false);
  Play(_onEndFX, GetTransform().GetPosition());
  // The next flight has to begin its count at zero. The definition is checked because a stop can
  // be asked for before one was given.
  if (_projectileInfo && _projectileInfo->_canRicochet) _ricochetsCount = 0;
  // A timer left running would cut short the next flight of the same object.
  if (auto* timers = core::TimersController::Instance()) timers->RemoveTimer(_projectileTimerTag, false);
  if (_rigidbody) {
    _rigidbody->SetVelocity(engine::Vector3(0));
    _rigidbody->SetDetectCollisions(false);
  }
}

// Returns without waiting; the routine releases the object later.
void Projectile::DestroyProjectile() {
  GetWorld().GetScheduler().Start(ReleaseWhenIdle(), engine::WeakOwner::Of(this));
}

// The hit effects are not waited for. Absent players are skipped.
bool Projectile::EffectsPlaying() const {
  for (const auto* player : {&_onStartFX, &_onRicochetFX, &_onEndFX}) {
    if (*player && (*player)->IsPlaying()) return true;
  }
  return false;
}

engine::Routine Projectile::ReleaseWhenIdle() {
  while (_isUsing || EffectsPlaying()) co_yield nullptr;
  core::HelpersAndExtensions::Release(&GetSceneObject(), false);
}

void Projectile::OnOnDestroy() {
  // The source may sit on another object and outlive this one, so the listener is taken off here.
  Subscribe(false);
  engine::World& world = GetWorld();
  // Destroys the player's whole object, which may lie outside this projectile's own. A player must
  // therefore not be shared with anything that has to outlive the projectile.
  auto destroy = [&](const engine::Ref<engine::FeedbackPlayer>& player) {
    if (player) world.Destroy(&player->GetSceneObject());
  };
  destroy(_onStartFX);
  destroy(_onTargetEnterFX);
  for (const auto& row : _taggedOnTargetEnterFX) destroy(row.GetValue());
  destroy(_onRicochetFX);
  destroy(_onEndFX);
}

}  // namespace items
