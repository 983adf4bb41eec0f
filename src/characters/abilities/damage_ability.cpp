/*
 * Turns hits and hard contacts into health loss, push and animation, runs the death sequence when
 * health runs out, and passes damage from one damagable to another. OnCollisionEnter builds a
 * damage info from a contact and sends it through the same TakeDamage as a direct hit. Death takes
 * a separate path: a listener on the health change event detaches itself and calls Die. The
 * ability therefore has to be enabled, and not invincible at that moment, for the listener to be
 * attached. A fixed-step routine keeps the velocity that the contact code reads. DamagableLink
 * works on its own, by subscribing to the sender's events.
 */
#include "characters/abilities/damage_ability.h"

#include "characters/abilities/ability_controller.h"
#include "characters/animation_monitor.h"
#include "core/physics/rigidbody_cached_velocities.h"
#include "core/tags/tag_extensions.h"
#include "core/tags/tag_pair_helper.h"
#include "core/values/helpers_and_extensions.h"
#include "core/values/math_helpers.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters {

using engine::Vector3;

namespace {

// Rows are tried in order and the first matching tag wins. A missing damager or an unmatched tag
// gives the first row, so that row doubles as the default; null comes back only for an empty list.
// The pointer refers into the list and is valid only while the list is unchanged.
const core::AnimationInfo* Lookup(const std::vector<core::TagPair<core::AnimationInfo>>& rows,
                                  const engine::SceneObject* damager) {
  if (rows.empty()) return nullptr;
  if (damager)
    for (const auto& row : rows)
      if (core::TagExtensions::HasTag(damager, row.GetTag())) return &row.GetValue();
  return &rows.front().GetValue();
}

// Unlike Lookup, an unmatched tag falls back to the plain value and not to the first row. The
// result is a reference to the ability's own field, not a copy.
core::FloatValue& ChooseMultiplier(std::vector<core::TagPair<core::FloatValue>>& rows,
                                   core::FloatValue& plain, const engine::SceneObject& other) {
  for (auto& row : rows)
    if (core::TagExtensions::HasTag(&other, row.GetTag())) return row.GetValue();
  return plain;
}
}  // namespace

void DamagePositionAnimationInfo::Describe(engine::TypeBuilder<DamagePositionAnimationInfo>& type) {
  using D = DamagePositionAnimationInfo;
  type.Field("_name", &D::_name)
      .Note("A label for the row; nothing reads it.")
      .Field("_hitBoxes", &D::_hitBoxes)
      .Note(
          "The hit boxes this row answers for: the hit box nearest the damage position must be one of them.")
      .Field("_relativeDirection", &D::_relativeDirection)
      .Note(
          "The direction of the damage force that this row answers for, a unit vector in the character's "
          "frame.")
      .Field("_directionDotTolerance", &D::_directionDotTolerance)
      .Note(
          "How far the force's direction may stray: the row passes when 1 minus the dot product with the "
          "direction is at most this (0 exact, 2 any).")
      .Field("_minDamageValue", &D::_minDamageValue)
      .Note("The least damage value that passes the row.")
      .Field("_minDamageForce", &D::_minDamageForce)
      .Note("The least length of the damage force that passes the row, in newtons.")
      .Field("_minDamageValueOverrideByTag", &D::_minDamageValueOverrideByTag)
      .Note("Least damage values by the damager's tag, in place of the plain one.")
      .Field("_minDamageForceOverrideByTag", &D::_minDamageForceOverrideByTag)
      .Note("Least damage forces by the damager's tag, in place of the plain one.")
      .Field("_damageAnimationInfos", &D::_damageAnimationInfos)
      .Note("The animations of the row by the damager's tag; without a matching tag the first is played.");
}

bool DamagePositionAnimationInfo::IsConditionsPassed(const items::DamageInfo& damageInfo,
                                                     const engine::Collider* hitBoxCollider,
                                                     const engine::Transform& characterTransform) const {
  const engine::SceneObject* damager = damageInfo.Damager.Get();
  float minValue = _minDamageValue, minForce = _minDamageForce;
  // The plain limits serve as the fallback when no override matches the damager's tag.
  core::TagPairHelper::GetValueFromArray(_minDamageValueOverrideByTag, damager, minValue, _minDamageValue);
  core::TagPairHelper::GetValueFromArray(_minDamageForceOverrideByTag, damager, minForce, _minDamageForce);
  bool listed = false;
  // A row that lists no hit boxes never passes. The null test keeps an empty entry in the list
  // from matching a missing collider.
  for (const auto& box : _hitBoxes) listed = listed || (hitBoxCollider && box.Get() == hitBoxCollider);
  if (!listed) return false;
  // Normalizing leaves only the angle for the dot product; the strength of the force is tested
  // separately by its length at the end.
  const Vector3 local =
      characterTransform.InverseTransformDirection(engine::math::Normalized(damageInfo.DamageForce));
  if (!core::MathHelpers::FastApproximately(1.0f, glm::dot(local, _relativeDirection),
                                            _directionDotTolerance))
    return false;
  if (damageInfo.DamageValue < minValue) return false;
  return glm::length(damageInfo.DamageForce) >= minForce;
}

void DamageAbility::Describe(engine::TypeBuilder<DamageAbility>& type) {
  using D = DamageAbility;
  type.Base<AbilityBase>()
      .Interface<items::IDamagable>()
      .Field("_damagableInfo", &D::_damagableInfo)
      .Note("The character's health, damage rules and events.")
      .Field("_hitBoxes", &D::_hitBoxes)
      .Note("The character's hit boxes, for positional animations; empty plays no positional animation.")
      .Field("_stopMovementOnDeath", &D::_stopMovementOnDeath)
      .Note("Sets the movement mode to None when the character dies.")
      .Field("_stopAnimationsOnDeath", &D::_stopAnimationsOnDeath)
      .Note("Stops locomotion and fades out the other layers when the character dies.")
      .Field("_checkCollision", &D::_checkCollision)
      .Note("Turns hard contacts into damage by their speed.")
      .Field("_colliderChecker", &D::_colliderChecker)
      .Note("Which colliders can damage the character by contact.")
      .Field("_forceMode", &D::_forceMode)
      .Note("The force mode of contact damage's push.")
      .Field("OnCollision", &D::OnCollision)
      .Note("Raised with the contact after a contact has done its damage.")
      .Field("_multiplyByMass", &D::_multiplyByMass)
      .Note("Multiplies the contact speed by the other body's mass (else the character's own, else 1).")
      .Field("_collisionVelocityDamageValueMultiplier", &D::_collisionVelocityDamageValueMultiplier)
      .Note("The damage done per metre a second of contact speed.")
      .Field("_collisionVelocityDamageForceMultiplier", &D::_collisionVelocityDamageForceMultiplier)
      .Note("The damage force per metre a second of contact speed.")
      .Field("_collisionVelocityDamageValueMultiplierTags", &D::_collisionVelocityDamageValueMultiplierTags)
      .Note("Damage multipliers by the other object's tag, in place of the plain one.")
      .Field("_collisionVelocityDamageForceMultiplierTags", &D::_collisionVelocityDamageForceMultiplierTags)
      .Note("Force multipliers by the other object's tag, in place of the plain one.")
      .Field("_damageAnimationInfos", &D::_damageAnimationInfos)
      .Note(
          "The animations played on damage by the damager's tag; without a matching tag the first is played.")
      .Field("_deathAnimationInfos", &D::_deathAnimationInfos)
      .Note("The animations played on damage that kills, by the damager's tag.")
      .Field("_positionalAnimations", &D::_positionalAnimations)
      .Note(
          "Chooses the damage animations by hit box, direction and strength (the positional rows) rather "
          "than by tag alone.")
      .Field("_damagePositionAnimationInfos", &D::_damagePositionAnimationInfos)
      .Note("The positional rows for damage; the first that passes plays.")
      .Field("_deathDamagePositionAnimationInfos", &D::_deathDamagePositionAnimationInfos)
      .Note("The positional rows for damage that kills.")
      .Operation("Kill", &D::KillNow)
      .Note("Kills the character at once.")
      .Operation("AddHealth", &D::AddHealth)
      .Note("Adds the given amount to the health, within its limits; a negative amount takes health away.")
      .Operation("SetHealth", &D::SetHealth)
      .Note("Sets the health attribute to the given value.")
      .Operation("SetMinHealth", &D::SetMinHealth)
      .Note("Sets the lowest value of the health attribute.")
      .Operation("SetMaxHealth", &D::SetMaxHealth)
      .Note("Sets the highest value of the health attribute.")
      .Operation("Revive", &D::Revive)
      .Note("Fills the health back to its maximum.")
      .Operation("SwitchEventsInvoking", &D::SwitchEventsInvoking)
      .Note("Turns the health's damage and death events on or off.")
      .Operation("SetInvincibility", &D::SetInvincibility)
      .Note("Makes the character take no damage, or take it again.");
}

// The routine starts only if there is a rigidbody at this point; otherwise nothing here updates
// _cachedVelocity and contacts use its initial value.
void DamageAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  if (_damagableInfo.GetRigidbody()) StartRoutine(CacheVelocityRoutine());
}

// Samples the velocity at each fixed step, so that OnCollisionEnter need not read it during the
// callback, when the contact may already have changed it. The body is fetched anew each time
// because it may be gone by then; the last sample is then kept.
engine::Routine DamageAbility::CacheVelocityRoutine() {
  const engine::Wait wait = engine::Wait::FixedStep();
  for (;;) {
    co_yield wait;
    if (engine::Rigidbody* body = _damagableInfo.GetRigidbody()) _cachedVelocity = body->GetVelocity();
  }
}

// _listenedHealthEvent doubles as the guard against subscribing twice, which would run Die twice
// for one death. The event and its attributes are remembered so that the listener is later removed
// from the same event it was added to.
void DamageAbility::OnAbilityEnable() {
  if (_damagableInfo.IsInvincible() || _listenedHealthEvent) return;
  if (engine::Event<float>* health = _damagableInfo.HealthChangeEvent()) {
    health->AddListener(engine::Bind(this, &DamageAbility::OnHealthChange));
    _listenedHealthEvent = health;
    _listenedAttributes = _damagableInfo.GetAttributes();
  }
}

void DamageAbility::OnAbilityDisable() {
  // Always: a handler left behind while invincible would run the death sequence twice later.
  DetachHealthHandler();
}

// Clearing both fields makes a second call harmless and lets the next OnAbilityEnable subscribe
// again.
void DamageAbility::DetachHealthHandler() {
  if (_listenedHealthEvent && _listenedAttributes)
    _listenedHealthEvent->RemoveListener(engine::Bind(this, &DamageAbility::OnHealthChange));
  _listenedHealthEvent = nullptr;
  _listenedAttributes = nullptr;
}

// Detaches before Die, because OnDeath listeners may change the health again and would otherwise
// start a second death. For changes to 30, 0 and -5, the 30 is ignored, the 0 detaches and kills,
// and the -5 no longer reaches this handler.
void DamageAbility::OnHealthChange(float value) {
  if (value > 0) return;
  DetachHealthHandler();
  Die();
}

// Without a controller the movement and animation steps are skipped, but OnDeath is still raised.
// Its listeners run before the other abilities are blocked.
void DamageAbility::Die() {
  AbilityController* host = GetAbilityController();
  if (host && _stopMovementOnDeath) host->SetMovementMode(MovementMode::None, 0);
  if (AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
      monitor && _stopAnimationsOnDeath) {
    monitor->StopLocomotionAnimation();
    monitor->StopNonLocomotionAnimations(0.1f);
  }
  // Listeners get a fresh info, not the hit that killed, so they can't read a damager or force
  // from it.
  _damagableInfo.OnDeath.Invoke(std::make_shared<items::DamageInfo>());
  BlockOtherAbilities();
}

void DamageAbility::SetHealth(float healthValue) {
  if (core::Attributes* attributes = _damagableInfo.GetAttributes())
    attributes->SetAttributeValue(_damagableInfo.HealthName(), healthValue);
}

// The limits belong to the attribute itself, so it is looked up by name first; without attributes,
// or without a health attribute among them, the call does nothing. SetMaxHealth works the same
// way.
void DamageAbility::SetMinHealth(float healthValue) {
  core::Attributes* attributes = _damagableInfo.GetAttributes();
  if (core::Attribute* health = attributes ? attributes->GetAttribute(_damagableInfo.HealthName()) : nullptr)
    health->SetMinValue(healthValue);
}

void DamageAbility::SetMaxHealth(float healthValue) {
  core::Attributes* attributes = _damagableInfo.GetAttributes();
  if (core::Attribute* health = attributes ? attributes->GetAttribute(_damagableInfo.HealthName()) : nullptr)
    health->SetMaxValue(healthValue);
}

// Damage comes first because ChooseAnimation reads the health left after the hit to choose between
// the damage and death rows. An animation started before it could also be stopped again by Die.
void DamageAbility::TakeDamage(const items::DamageInfoPtr& damageInfo) {
  if (!damageInfo) return;
  _damagableInfo.Damage(damageInfo);
  AbilityController* host = GetAbilityController();
  if (_damagableInfo.PushOnDamage() && host)
    host->AddForce(damageInfo->DamageForce, damageInfo->DamageForceMode);
  const core::AnimationInfo* animation = ChooseAnimation(*damageInfo);
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  if (animation && monitor) monitor->PlayAnimation(*animation);
}

// Without positional animations the damager's tag alone decides. With them, the hit box nearest
// the damage position is found first, then the rows are tried against it. Null means that no
// animation plays.
const core::AnimationInfo* DamageAbility::ChooseAnimation(const items::DamageInfo& damageInfo) {
  const bool alive = GetHealth() > 0;
  const engine::SceneObject* damager = damageInfo.Damager.Get();
  if (!_positionalAnimations) return Lookup(alive ? _damageAnimationInfos : _deathAnimationInfos, damager);
  // The damage minimum holds back only positional animations; the lookup by tag above doesn't test
  // it.
  if (_hitBoxes.empty() || damageInfo.DamageValue < _damagableInfo.MinValueToDamage()) return nullptr;
  engine::Ref<engine::Collider> hitBox;
  core::HelpersAndExtensions::GetColliderWithClosestPoint(_hitBoxes, damageInfo.DamagePosition, hitBox);
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host ? host->GetCharacterContainer() : nullptr;
  // This is the frame in which the rows' _relativeDirection is read, so changing it turns the
  // meaning of every positional row.
  const engine::Transform& frame = container ? container->GetTransform() : GetTransform();
  // The first passing row ends the search, even if it has no animations, so strict rows belong
  // before loose ones. If a row with a least damage of 10 stands before an otherwise equal one
  // with 50, a hit of 60 plays the first.
  for (const auto& row : alive ? _damagePositionAnimationInfos : _deathDamagePositionAnimationInfos)
    if (row.IsConditionsPassed(damageInfo, hitBox.Get(), frame))
      return Lookup(row.GetDamageAnimationInfos(), damager);
  return nullptr;
}

// Works out a contact velocity, scales it into damage and force, and hands the result to
// TakeDamage. A contact that fails the first two checks does no damage and raises no OnCollision.
void DamageAbility::OnCollisionEnter(const engine::Collision& collision) {
  if (!_checkCollision || !collision.collider) return;
  const engine::Collider& other = *collision.collider;
  if (!_colliderChecker.IsColliderPassed(other, &GetTransform())) return;
  const engine::SceneObject& otherObject = other.GetSceneObject();
  // Without a velocity cache the other body counts as not spinning.
  Vector3 angular(0);
  // The tag is tested before the component is looked up, so an object that has the cache but not
  // the tag also counts as not spinning.
  if (core::TagExtensions::HasTag(&otherObject, core::kVelocityCacheTag))
    if (auto* cache = otherObject.GetComponent<core::RigidbodyCachedVelocities>())
      angular = cache->GetCachedAngularVelocity();
  // Adds the character's sampled velocity to the relative one. A relative (0, 0, -10) with a
  // cached (0, 0, 4) gives (0, 0, -6), so here the character's own motion lowers the counted speed
  // from 10 to 6.
  const Vector3 linear = collision.relativeVelocity + _cachedVelocity;
  // Without contact points the bounds centre stands in, which makes the offset passed on below
  // zero.
  const Vector3 contactPoint =
      collision.contacts.empty() ? other.GetBounds().center : collision.contacts.front().point;
  Vector3 v = core::MathHelpers::GetPreCollisionPointVelocity(linear, angular,
                                                              contactPoint - other.GetBounds().center);
  // Both multipliers go by the tag of the collider's own object, even when the damager named below
  // is the object of its rigidbody.
  core::FloatValue& valueMultiplier = ChooseMultiplier(_collisionVelocityDamageValueMultiplierTags,
                                                       _collisionVelocityDamageValueMultiplier, otherObject);
  core::FloatValue& forceMultiplier = ChooseMultiplier(_collisionVelocityDamageForceMultiplierTags,
                                                       _collisionVelocityDamageForceMultiplier, otherObject);
  // The mass scales v before damage and force are derived, so it affects both. A speed of 6 and a
  // mass of 2 give 12; multipliers of 5 and 10 then make a damage of 60 and a force of length 120,
  // against 30 and 60 with the flag off.
  if (_multiplyByMass) {
    // A missing body on both sides counts as mass 1.
    float mass = 1;
    // A kinematic body is treated like a missing one, so a contact with it uses the character's
    // mass.
    if (collision.rigidbody && !collision.rigidbody->IsKinematic())
      mass = collision.rigidbody->GetMass();
    else if (engine::Rigidbody* own = _damagableInfo.GetRigidbody())
      mass = own->GetMass();
    v *= mass;
  }
  auto damage = std::make_shared<items::DamageInfo>();
  engine::Rigidbody* attached = other.GetAttachedRigidbody();
  // The object chosen here is the one whose tags later pick the animation and the limits of the
  // positional rows.
  damage->Damager = _colliderChecker.GetCheckTargetColliderRigidbody() && attached
                        ? &attached->GetSceneObject()
                        : &other.GetSceneObject();
  // The damage value uses only the length of v, while the force keeps its direction for the push
  // and the positional rows.
  damage->DamageValue = glm::length(v) * valueMultiplier.GetValue();
  damage->DamageForce = v * forceMultiplier.GetValue();
  damage->DamageForceMode = _forceMode;
  damage->DamagePosition = contactPoint;
  // The qualified name calls this class's TakeDamage even if a derived class overrides it.
  DamageAbility::TakeDamage(damage);
  OnCollision.Invoke(collision);
}

void DamagableLink::Describe(engine::TypeBuilder<DamagableLink>& type) {
  using L = DamagableLink;
  type.Base<engine::Component>()
      .Field("_damagableSender", &L::_damagableSender)
      .Note("The damagable whose damage is passed on; empty passes nothing.")
      .Field("_damagableGetter", &L::_damagableGetter)
      .Note("The damagable that takes the passed damage; an invincible sender passes damage of 0.")
      .Field("_listenToEventType", &L::_listenToEventType)
      .Note("Passes damage on before the sender takes it (PreDamage) or after (PostDamage).")
      .Field("_invokeKillMethodOnDeath", &L::_invokeKillMethodOnDeath)
      .Note("Kills the getter when the sender dies.")
      .Operation("GetDamagable", &L::GetDamagable)
      .Note("Takes the damagable on this object as the sender.");
}

// Keeps the current sender when this object has no damagable. An existing subscription is not
// moved; a new sender is listened to from the next enable.
void DamagableLink::GetDamagable() {
  if (auto* own = GetSceneObject().GetComponent<items::IDamagable>()) _damagableSender = own;
}

// Subscribes according to the fields as they are now, so the sender must be set before this runs.
// Later changes to the sender, event type or kill flag don't alter the subscription until the link
// is disabled and enabled again.
void DamagableLink::OnOnEnable() {
  items::IDamagable* sender = _damagableSender.Get();
  if (!sender) return;
  items::DamagableInfo& info = sender->GetDamagableInfo();
  (_listenToEventType == EventType::PreDamage ? info.OnPreDamage : info.OnPostDamage)
      .AddListener(engine::Bind(this, &DamagableLink::OnDamage));
  // The flag, sender and event type are copied so that OnOnDisable removes exactly the listeners
  // added here, even if the fields have changed since.
  _subscribedDeath = _invokeKillMethodOnDeath;
  if (_subscribedDeath) info.OnDeath.AddListener(engine::Bind(this, &DamagableLink::OnDeath));
  _subscribed = _damagableSender;
  _subscribedType = _listenToEventType;
}

// Works from the recorded sender, not the current field. If that sender is gone there is nothing
// to remove, and clearing the record makes a repeated disable do nothing.
void DamagableLink::OnOnDisable() {
  items::IDamagable* sender = _subscribed.Get();
  if (!sender) return;
  items::DamagableInfo& info = sender->GetDamagableInfo();
  (_subscribedType == EventType::PreDamage ? info.OnPreDamage : info.OnPostDamage)
      .RemoveListener(engine::Bind(this, &DamagableLink::OnDamage));
  if (_subscribedDeath) info.OnDeath.RemoveListener(engine::Bind(this, &DamagableLink::OnDeath));
  _subscribed = nullptr;
}

// The getter is called even for an invincible sender, so it still receives the force and position
// along with a damage of 0. The 0 is written into the shared info, so everyone holding the same
// info sees it.
void DamagableLink::OnDamage(items::DamageInfoPtr damageInfo) {
  items::IDamagable* sender = _damagableSender.Get();
  items::IDamagable* getter = _damagableGetter.Get();
  if (!damageInfo || !getter) return;
  if (sender && sender->GetDamagableInfo().IsInvincible()) damageInfo->DamageValue = 0;
  getter->TakeDamage(damageInfo);
}

// Passes on the info that came with the death event; from a DamageAbility that dies through its
// health, this is the fresh one made in Die.
void DamagableLink::OnDeath(items::DamageInfoPtr damageInfo) {
  if (items::IDamagable* getter = _damagableGetter.Get()) getter->Kill(damageInfo);
}

}  // namespace characters
