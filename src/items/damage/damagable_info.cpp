/*
 * Carries a hit from its arrival to its effect on health and body, and repeats it while a damage
 * duration runs. `Damage` works on one shared record: listeners before the hit see the values as
 * they arrived, and listeners after it see them rewritten. Multipliers and thresholds use one
 * lookup by the damager's tags. A repetition is a routine that calls `Damage` again and reaches
 * its owner only through a shared link, which the owner cuts when it is destroyed or assigned to.
 */
#include "items/damage/damagable_info.h"

#include <fmt/format.h>

#include "core/routines/routine_controller.h"
#include "core/tags/tag_pair_helper.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace items {

void DamagableInfo::Describe(engine::TypeBuilder<DamagableInfo>& type) {
  // `_previousHealthValue` and `_isEventsInvoking` are left out of this list: they are running
  // state, not settings.
  type.Field("_isInvincible", &DamagableInfo::_isInvincible)
      .Note(
          "Takes no health from damage, though it is still pushed and its events are raised; also set when "
          "there are no attributes.")
      .Field("_minValueToDamage", &DamagableInfo::_minValueToDamage)
      .Note("The least damage, after the multiplier, that takes health; smaller hits take none.")
      .Field("_minValueToDamageTags", &DamagableInfo::_minValueToDamageTags)
      .Note("The least damage that takes health from damagers with these tags, first matching row first.")
      .Field("_attributes", &DamagableInfo::_attributes)
      .Note("The attributes that hold the health; none: invincible.")
      .Field("_healthName", &DamagableInfo::_healthName)
      .Note("The name of the attribute that is the health.")
      .Field("_pushOnDamage", &DamagableInfo::_pushOnDamage)
      .Note("Pushes `_rigidbody` with the damage's force, at the damage's position.")
      .Field("_minForceToPush", &DamagableInfo::_minForceToPush)
      .Note("The least force, in newtons after the multiplier, that pushes; weaker hits push nothing.")
      .Field("_minForceToPushTags", &DamagableInfo::_minForceToPushTags)
      .Note("The least force that pushes, for damagers with these tags.")
      .Field("_rigidbody", &DamagableInfo::_rigidbody)
      .Note("The body pushed by damage; none: nothing is pushed.")
      .Field("_damageValueMultiplier", &DamagableInfo::_damageValueMultiplier)
      .Note("What each damage value is multiplied by; 0 takes no health, 1 takes it as given.")
      .Field("_damageForceMultiplier", &DamagableInfo::_damageForceMultiplier)
      .Note("What each damage force is multiplied by; 0 pushes nothing.")
      .Field("_damageDurationMultiplier", &DamagableInfo::_damageDurationMultiplier)
      .Note("What the length of damage over time is multiplied by.")
      .Field("_damageValueMultiplierOverridesByTag", &DamagableInfo::_damageValueMultiplierOverridesByTag)
      .Note("The damage multiplier for damagers with these tags, in place of `_damageValueMultiplier`.")
      .Field("_damageForceMultiplierOverridesByTag", &DamagableInfo::_damageForceMultiplierOverridesByTag)
      .Note("The force multiplier for damagers with these tags, in place of `_damageForceMultiplier`.")
      .Field("_damageDurationMultiplierOverridesTag", &DamagableInfo::_damageDurationMultiplierOverridesTag)
      .Note("The duration multiplier for damagers with these tags, in place of `_damageDurationMultiplier`.")
      .Field("_stopSendEventsAfterDeath", &DamagableInfo::_stopSendEventsAfterDeath)
      .Note("Ignores every damage once the health is 0 or less.")
      .Field("_sendEventsOnlyOnce", &DamagableInfo::_sendEventsOnlyOnce)
      .Note("Ignores every damage after the first.")
      .Field("OnDamageCheckerEvents", &DamagableInfo::OnDamageCheckerEvents)
      .Note(
          "Rows of conditions and events; before and after each damage the first row whose conditions pass "
          "is raised.")
      .Field("OnPreDamage", &DamagableInfo::OnPreDamage)
      .Note("Raised with the damage as it arrives, before multipliers and thresholds.")
      .Field("OnPostDamage", &DamagableInfo::OnPostDamage)
      .Note(
          "Raised with the damage as applied: the value taken (0 below the threshold) and the force that "
          "pushed.")
      .Field("OnHealthAdd", &DamagableInfo::OnHealthAdd)
      .Note("Raised with the health added.")
      .Field("OnDeath", &DamagableInfo::OnDeath)
      .Note("Raised when the health falls to 0 or less.")
      .Field("_showDamageInfo", &DamagableInfo::_showDamageInfo)
      .Note("Logs each damage as it arrives.");
}

// A copy takes the settings, never a running repetition of its source.
DamagableInfo::DamagableInfo(const DamagableInfo& other) {
  *this = other;
}

// Written by hand because a default copy would share `_link`, which points at the source record. A
// field added to the class must be added here too, or copies silently miss it.
DamagableInfo& DamagableInfo::operator=(const DamagableInfo& other) {
  // Self-assignment returns early, so a running repetition goes on.
  if (this == &other) return *this;
  Link keep;
  // The old link is taken out first, so a repetition started later on this record gets a new one.
  // The link of the source is not touched, and its repetitions go on hitting the source.
  std::swap(keep, _link);
  CutLink();
  _isInvincible = other._isInvincible;
  _minValueToDamage = other._minValueToDamage;
  _minValueToDamageTags = other._minValueToDamageTags;
  // This copies a reference, not the attributes: both records then act on the same health.
  _attributes = other._attributes;
  _healthName = other._healthName;
  _pushOnDamage = other._pushOnDamage;
  _minForceToPush = other._minForceToPush;
  _minForceToPushTags = other._minForceToPushTags;
  _rigidbody = other._rigidbody;
  _damageValueMultiplier = other._damageValueMultiplier;
  _damageForceMultiplier = other._damageForceMultiplier;
  _damageDurationMultiplier = other._damageDurationMultiplier;
  _damageValueMultiplierOverridesByTag = other._damageValueMultiplierOverridesByTag;
  _damageForceMultiplierOverridesByTag = other._damageForceMultiplierOverridesByTag;
  _damageDurationMultiplierOverridesTag = other._damageDurationMultiplierOverridesTag;
  _stopSendEventsAfterDeath = other._stopSendEventsAfterDeath;
  _sendEventsOnlyOnce = other._sendEventsOnlyOnce;
  OnDamageCheckerEvents = other.OnDamageCheckerEvents;
  OnPreDamage = other.OnPreDamage;
  OnPostDamage = other.OnPostDamage;
  OnHealthAdd = other.OnHealthAdd;
  OnDeath = other.OnDeath;
  _showDamageInfo = other._showDamageInfo;
  _previousHealthValue = other._previousHealthValue;
  // The switch is copied as well, so the copy of a record that has used up its single hit ignores
  // damage too.
  _isEventsInvoking = other._isEventsInvoking;
  // Repetitions begun before the assignment hold this same pointer and stop when they next read
  // null.
  if (keep) *keep = nullptr;
  return *this;
}

DamagableInfo::~DamagableInfo() {
  CutLink();
}

void DamagableInfo::CutLink() {
  // Running routines hold their own copies of the shared pointer. Writing null through it reaches
  // all of them; the reset alone would only drop this holder and leave them with a dangling
  // address.
  if (_link) *_link = nullptr;
  _link.reset();
}

float DamagableInfo::GetHealth() const {
  // Being far above 0, this value also lets an invincible record pass the death test in `Damage`,
  // so its events still go out.
  if (_isInvincible || !_attributes) return kInvincibleHealth;
  return _attributes->GetAttributeValue(_healthName);
}

float DamagableInfo::GetMaxHealth() const {
  // Equal to what `GetHealth` gives in the same case, so maximum minus current is 0 and a revive
  // adds nothing.
  if (_isInvincible || !_attributes) return kInvincibleHealth;
  return _attributes->GetAttributeMaxValue(_healthName);
}

engine::Event<float>* DamagableInfo::HealthChangeEvent() const {
  return _attributes ? _attributes->GetOnAttributeChange(_healthName) : nullptr;
}

float DamagableInfo::Multiplier(const std::vector<core::TagPair<float>>& rows, float plain,
                                const DamageInfo& d) const {
  // Without a damager there are no tags to match, and the plain value stands.
  float value = plain;
  if (d.Damager) core::TagPairHelper::GetValueFromArray(rows, d.Damager.Get(), value, plain);
  return value;
}

float DamagableInfo::Threshold(const std::vector<core::TagPair<float>>& rows, float plain,
                               const DamageInfo& d) const {
  return Multiplier(rows, plain, d);
}

float DamagableInfo::GetDamageValueMultiplied(const DamageInfo& d) const {
  // A matching row replaces the plain multiplier and is not combined with it: damage 10 with plain
  // 2 and a row of 0.5 gives 5.
  return d.DamageValue * Multiplier(_damageValueMultiplierOverridesByTag, _damageValueMultiplier, d);
}

engine::Vector3 DamagableInfo::GetDamageForceMultiplied(const DamageInfo& d) const {
  return d.DamageForce * Multiplier(_damageForceMultiplierOverridesByTag, _damageForceMultiplier, d);
}

double DamagableInfo::GetDamageDurationMultiplier(const DamageInfo& d) const {
  if (!d.DamageDuration) return 0;
  return d.DamageDuration->Time.GetValue() *
         Multiplier(_damageDurationMultiplierOverridesTag, _damageDurationMultiplier, d);
}

void DamagableInfo::LogDamage(const DamageInfo& d) const {
  engine::Log::Info("[DamagableInfo]: Damager name = {} {}{}{}{}", d.Damager ? d.Damager->GetName() : "Empty",
                    fmt::format("| DamageValue = {0} ", d.DamageValue),
                    fmt::format("| DamageForce = {0} ", engine::math::VectorText(d.DamageForce)),
                    fmt::format("| ForceMode = {0} ", engine::EnumToString(d.DamageForceMode)),
                    fmt::format("| DamagePosition = {0}", engine::math::VectorText(d.DamagePosition)));
}

// Runs twice for a full hit. The second pass sees the rewritten record and the lowered health, so
// a different row may win. Rows after the first that passes are not tried.
void DamagableInfo::CheckAndInvokeDamageConditionEvents(const DamageInfo& d) {
  for (const core::EventPair<InvokeDamageConditions>& row : OnDamageCheckerEvents) {
    if (row.GetValue().IsPassed(d, GetHealth())) {
      row.GetEvent().Invoke();
      return;
    }
  }
}

void DamagableInfo::Damage(const DamageInfoPtr& d) {
  // Written as "not above 0" so that a health that is not a number also counts as dead. A hit
  // refused here raises no events at all.
  if (!_isEventsInvoking || (_stopSendEventsAfterDeath && !(GetHealth() > 0))) return;
  if (_showDamageInfo) LogDamage(*d);
  // The values are read from the record only after this, so a listener can still change the hit.
  OnPreDamage.Invoke(d);
  CheckAndInvokeDamageConditionEvents(*d);
  // A negative value ends the hit here: `OnPreDamage` has been raised, `OnPostDamage` is not, and
  // `_sendEventsOnlyOnce` is not used up.
  if (d->DamageValue < 0) return;

  const float value = GetDamageValueMultiplied(*d);
  const engine::Vector3 force = GetDamageForceMultiplied(*d);
  if (d->DamageDuration) {
    // The timer settings are copied before scaling because others may hold the same object. Scaled
    // in place by 0.5, a shared 4 seconds would become 2 on the first hit and 1 on the next.
    auto duration = std::make_shared<core::TimerInfo>(*d->DamageDuration);
    duration->Time = core::DoubleValue(GetDamageDurationMultiplier(*d));
    d->DamageDuration = std::move(duration);
  }
  const float damageThreshold = Threshold(_minValueToDamageTags, _minValueToDamage, *d);
  const float pushThreshold = Threshold(_minForceToPushTags, _minForceToPush, *d);
  // Compared after the multiplier, and equal is enough: 10 times 0.5 is 5, which passes a minimum
  // of 5 but not of 6. With the default minimum of 0, a hit of 0 passes too.
  const bool damages = value >= damageThreshold;
  const bool pushes = glm::length(force) >= pushThreshold;

  // The health test matters when `_stopSendEventsAfterDeath` is off: hits on a dead target still
  // raise events and push, but take no more health.
  if (!_isInvincible && _attributes && damages && GetHealth() > 0) {
    // Stored before the change, so that `GetLastHealthDelta` can subtract: 100 before and 70 after
    // gives 30.
    _previousHealthValue = _attributes->GetAttributeValue(_healthName);
    _attributes->ChangeAttributeByValue(_healthName, -value);
  }
  // Without a body there is nothing to push; the record still shows the force that passed.
  if (_pushOnDamage && pushes && _rigidbody)
    _rigidbody->AddForceAtPosition(force, d->DamagePosition, d->DamageForceMode);
  // The repetition uses this same record and clears its duration, so the timer is kept here and
  // put back below for the `OnPostDamage` listeners.
  const std::shared_ptr<core::TimerInfo> duration = d->DamageDuration;
  if (duration) StartDamageDuration(d);

  // This tells whether the threshold was passed, not what left the health: an invincible target
  // hit for 5 still shows 5.
  d->DamageValue = damages ? value : 0;
  d->DamageForce = pushes ? force : engine::Vector3(0);
  d->DamageDuration = duration;
  OnPostDamage.Invoke(d);
  CheckAndInvokeDamageConditionEvents(*d);
  // `SwitchEventsInvoking(true)` lets the next hit through again.
  if (_sendEventsOnlyOnce) _isEventsInvoking = false;
}

void DamagableInfo::Kill(DamageInfoPtr d) {
  // A record passed in is reused and its damage value overwritten; only null gets a new one.
  if (!d) d = std::make_shared<DamageInfo>();
  d->DamageValue = GetHealth();
  Damage(d);
}

void DamagableInfo::AddHealth(float healthValue) {
  if (!_isInvincible && _attributes) _attributes->ChangeAttributeByValue(_healthName, healthValue);
  // Raised even when nothing changed, as while invincible, and with the amount asked for, not the
  // difference the attribute really made.
  OnHealthAdd.Invoke(healthValue);
}

void DamagableInfo::StartDamageDuration(const DamageInfoPtr& d) {
  core::RoutineController* controller = core::RoutineController::Instance();
  if (!controller) return;
  // All repetitions of this record share one link, so a single cut stops them all. The `ended`
  // flag is made new for each, so overlapping ones run out separately.
  if (!_link) _link = std::make_shared<DamagableInfo*>(this);
  controller->RoutineStart(DamageDurationRoutine(_link, d, std::make_shared<bool>(false)));
}

// Static, with its arguments taken by value, because the routine can outlive the record; a member
// routine would keep a bare `this`.
engine::Routine DamagableInfo::DamageDurationRoutine(Link link, DamageInfoPtr d,
                                                     std::shared_ptr<bool> ended) {
  core::TimersController* timers = core::TimersController::Instance();
  // Without timers nothing would ever set `ended`, and the loop would run as long as the record
  // lives.
  if (!timers || !d->DamageDuration) co_return;
  timers->StartTimer(*d->DamageDuration, 0, engine::Bind(ended, [ended] { *ended = true; }));
  for (;;) {
    // Read again on every turn, since the record may have been destroyed or assigned to while the
    // routine was waiting.
    DamagableInfo* self = *link;
    if (*ended || !self) co_return;
    // With a duration still set, each `Damage` call would start another repetition. It is cleared
    // on every turn because the call that started this one may put the timer back after the first.
    d->DamageDuration = nullptr;
    self->Damage(d);
    co_yield nullptr;
  }
}

}  // namespace items
