/*
 * Turns the damage events of one damagable into designer-set reactions: events and feedbacks in
 * OnDamageEvents, a spawned object in InstantiateOnDamageEvent. Both take the same path. OnAwake
 * settles which damagable to follow, enabling subscribes OnDamage to the event that SourceOf
 * picks, and disabling looks that event up again to unsubscribe. OnDamage then receives the shared
 * hit record and tests it, with the damagable's current health, against the conditions of each
 * reaction. Source is worked out anew at each call, so the damagable and the event type must stay
 * the same between enabling and disabling.
 */
#include "items/damage/damage_event_components.h"

#include "engine/base/math.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace items {

// A vector too short to normalise comes back as zero and has no direction to look along, so it is
// caught before LookRotation and answered with the identity (w = 1, the rest 0). Callers may
// therefore pass a raw force of any length, zero included.
engine::Quaternion LookAlong(engine::Vector3 force) {
  const engine::Vector3 direction = engine::math::Normalized(force);
  if (direction == engine::Vector3(0)) return engine::Quaternion(1, 0, 0, 0);
  return engine::math::LookRotation(direction);
}

namespace {

// The result points into the damagable's own record, so it is used at once and not kept. Null
// means there is nothing to follow, either because no damagable is set or because the type is
// neither of the two kinds; the callers then skip subscribing.
engine::Event<DamageInfoPtr>* SourceOf(const engine::Ref<IDamagable>& damagable, DamagableEventType type) {
  if (!damagable) return nullptr;
  DamagableInfo& info = damagable->GetDamagableInfo();
  if (type == DamagableEventType::PreDamage) return &info.OnPreDamage;
  if (type == DamagableEventType::PostDamage) return &info.OnPostDamage;
  return nullptr;
}

// A channel may have no player, so null is an ordinary case here. The vector need not be a place:
// OnDamage also sends the direction and the force through this argument.
void Play(const engine::Ref<engine::FeedbackPlayer>& player, engine::Vector3 position) {
  if (player) player->PlayFeedbacks(position, 1);
}

}  // namespace

// The channels stand in the order in which OnDamage raises them. A new channel needs its entries
// here, a fill call in OnAwake if it has a player, and its own step in OnDamage.
void OnDamageEvents::Describe(engine::TypeBuilder<OnDamageEvents>& type) {
  using T = OnDamageEvents;
  type.Field("_damagable", &T::_damagable)
      .Note("The damagable whose damage is answered; none: the one on this object.")
      .Field("_listenToEventType", &T::_listenToEventType)
      .Note("Whether damage is answered as it arrives (before multipliers) or as applied.")
      .Field("InvokeOnTaggedObject", &T::InvokeOnTaggedObject)
      .Note(
          "Raises every row of `TaggedObjectConditionsEvent` whose conditions the damage passes, or the "
          "default event when none does.")
      .Field("TaggedObjectConditionsEvent", &T::TaggedObjectConditionsEvent)
      .Note("Rows of damage conditions and the events they raise.")
      .Field("TaggedObjectDefaultEvent", &T::TaggedObjectDefaultEvent)
      .Note("Raised when no row's conditions pass.")
      .Field("InvokeDamagePositionEvent", &T::InvokeDamagePositionEvent)
      .Note("Raises `DamagePositionEvent` for damage that passes `DamagePositionEventConditions`.")
      .Field("DamagePositionEventConditions", &T::DamagePositionEventConditions)
      .Note("What the damage must meet to raise the position event.")
      .Field("DamagePositionEvent", &T::DamagePositionEvent)
      .Note("Raised with where the damage landed, in world space.")
      .Field("DamagePositionFeedbackPlayer", &T::DamagePositionFeedbackPlayer)
      .Note(
          "Feedbacks played at the damage's position; none: this object's feedback player, when the event is "
          "on.")
      .Field("InvokeDamageDirectionEvent", &T::InvokeDamageDirectionEvent)
      .Note("Raises `DamageDirectionEvent` for damage that passes `DamageDirectionEventConditions`.")
      .Field("DamageDirectionEventConditions", &T::DamageDirectionEventConditions)
      .Note("What the damage must meet to raise the direction event.")
      .Field("DamageDirectionEvent", &T::DamageDirectionEvent)
      .Note("Raised with the direction of the damage's force (zero without a force).")
      .Field("DamageDirectionFeedbackPlayer", &T::DamageDirectionFeedbackPlayer)
      .Note(
          "Feedbacks played with the direction as their position; none: this object's feedback player, when "
          "the event is on.")
      .Field("InvokeDamageRotationDirectionEvent", &T::InvokeDamageRotationDirectionEvent)
      .Note(
          "Raises `DamageRotationDirectionEvent` for damage that passes "
          "`DamageRotationDirectionEventConditions`.")
      .Field("DamageRotationDirectionEventConditions", &T::DamageRotationDirectionEventConditions)
      .Note("What the damage must meet to raise the rotation event.")
      .Field("DamageRotationDirectionEvent", &T::DamageRotationDirectionEvent)
      .Note("Raised with the rotation that looks along the damage's force (none without a force).")
      .Field("DamageRotationDirectionFeedbackPlayer", &T::DamageRotationDirectionFeedbackPlayer)
      .Note(
          "Feedbacks played along with the rotation event; none: this object's feedback player, when the "
          "event is on.")
      .Field("InvokeDamageForceEvent", &T::InvokeDamageForceEvent)
      .Note("Raises `DamageForceEvent` for damage that passes `DamageForceEventConditions`.")
      .Field("DamageForceEventConditions", &T::DamageForceEventConditions)
      .Note("What the damage must meet to raise the force event.")
      .Field("DamageForceEvent", &T::DamageForceEvent)
      .Note("Raised with the damage's force, in newtons, in world space.")
      .Field("DamageForceFeedbackPlayer", &T::DamageForceFeedbackPlayer)
      .Note(
          "Feedbacks played with the force as their position; none: this object's feedback player, when the "
          "event is on.")
      .Field("InvokeDamageValueEvent", &T::InvokeDamageValueEvent)
      .Note("Raises the damage value event for damage that passes `DamageValueEventConditions`.")
      .Field("DamageValueEventConditions", &T::DamageValueEventConditions)
      .Note("What the damage must meet to raise the damage value event.")
      .Field("DamageValueRoundToInt", &T::DamageValueRoundToInt)
      .Note("Raises `DamageValueIntEvent` with the value rounded, in place of `DamageValueFloatEvent`.")
      .Field("DamageValueFloatEvent", &T::DamageValueFloatEvent)
      .Note("Raised with the damage value.")
      .Field("DamageValueIntEvent", &T::DamageValueIntEvent)
      .Note("Raised with the damage value rounded to a whole number, with `DamageValueRoundToInt`.")
      .Field("DamageValueFeedbackPlayer", &T::DamageValueFeedbackPlayer)
      .Note(
          "Feedbacks played along with the damage value event; none: this object's feedback player, when the "
          "event is on.")
      .Field("InvokeHealthValueEvent", &T::InvokeHealthValueEvent)
      .Note("Raises the health event for damage that passes `HealthValueEventConditions`.")
      .Field("HealthValueEventConditions", &T::HealthValueEventConditions)
      .Note("What the damage must meet to raise the health event.")
      .Field("HealthValueRoundToInt", &T::HealthValueRoundToInt)
      .Note("Raises `HealthValueIntEvent` with the health rounded, in place of `HealthValueFloatEvent`.")
      .Field("HealthValueFloatEvent", &T::HealthValueFloatEvent)
      .Note("Raised with the damagable's health after the damage.")
      .Field("HealthValueIntEvent", &T::HealthValueIntEvent)
      .Note("Raised with the health rounded to a whole number, with `HealthValueRoundToInt`.")
      .Field("HealthValueFeedbackPlayer", &T::HealthValueFeedbackPlayer)
      .Note(
          "Feedbacks played along with the health event; none: this object's feedback player, when the event "
          "is on.")
      .Field("InvokeHealthDeltaEvent", &T::InvokeHealthDeltaEvent)
      .Note("Raises the health change event for damage that passes `HealthDeltaEventConditions`.")
      .Field("HealthDeltaEventConditions", &T::HealthDeltaEventConditions)
      .Note("What the damage must meet to raise the health change event.")
      .Field("HealthDeltaRoundToInt", &T::HealthDeltaRoundToInt)
      .Note("Raises `HealthDeltaIntEvent` with the change rounded, in place of `HealthDeltaFloatEvent`.")
      .Field("HealthDeltaFloatEvent", &T::HealthDeltaFloatEvent)
      .Note("Raised with the health the last damage took.")
      .Field("HealthDeltaIntEvent", &T::HealthDeltaIntEvent)
      .Note("Raised with the health change rounded to a whole number, with `HealthDeltaRoundToInt`.")
      .Field("HealthDeltaFeedbackPlayer", &T::HealthDeltaFeedbackPlayer)
      .Note(
          "Feedbacks played along with the health change event; none: this object's feedback player, when "
          "the event is on.");
}

void OnDamageEvents::OnAwake() {
  // OnOnEnable subscribes through this reference, so it has to be settled first. One that is
  // already set is kept.
  if (!_damagable) _damagable = GetComponent<IDamagable>();
  auto* own = GetComponent<engine::FeedbackPlayer>();
  // Without a player on this object the empty channels stay empty, and OnDamage raises their
  // events without feedbacks.
  if (!own) return;
  auto fill = [own](bool enabled, engine::Ref<engine::FeedbackPlayer>& player) {
    // Only channels that are on at this moment get the shared player; one switched on later has to
    // be given a player of its own. Channels left to the default share one player, so a damage
    // that passes two of them plays it twice.
    if (enabled && !player) player = own;
  };
  fill(InvokeDamagePositionEvent, DamagePositionFeedbackPlayer);
  fill(InvokeDamageDirectionEvent, DamageDirectionFeedbackPlayer);
  fill(InvokeDamageRotationDirectionEvent, DamageRotationDirectionFeedbackPlayer);
  fill(InvokeDamageForceEvent, DamageForceFeedbackPlayer);
  fill(InvokeDamageValueEvent, DamageValueFeedbackPlayer);
  fill(InvokeHealthValueEvent, HealthValueFeedbackPlayer);
  fill(InvokeHealthDeltaEvent, HealthDeltaFeedbackPlayer);
}

engine::Event<DamageInfoPtr>* OnDamageEvents::Source() const {
  return SourceOf(_damagable, _listenToEventType);
}

// Without a source the component stays idle: setting a damagable later has no effect until the
// next enabling.
void OnDamageEvents::OnOnEnable() {
  if (auto* source = Source()) source->AddListener(engine::Bind(this, &OnDamageEvents::OnDamage));
}

void OnDamageEvents::OnOnDisable() {
  // The listener is named by the same object and method as in OnOnEnable, which is what lets the
  // event find the one to drop.
  if (auto* source = Source()) source->RemoveListener(engine::Bind(this, &OnDamageEvents::OnDamage));
}

// Shared by the three channels that carry a single number. Exactly one of the two events is raised
// for a damage that passes, and the player runs after it whichever was chosen.
void OnDamageEvents::Number(bool enabled, const InvokeDamageConditions& conditions, const DamageInfo& d,
                            float value, bool round, const engine::Event<float>& floatEvent,
                            const engine::Event<int32_t>& intEvent,
                            const engine::Ref<engine::FeedbackPlayer>& player) {
  // The switch is tested first, so a channel that is off neither evaluates its conditions nor
  // writes their debug log.
  if (!enabled || !conditions.IsPassed(d, Health())) return;
  if (round) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The cast then holds the
    // result inside the int32 range: 3e9 becomes 2147483647, where a plain conversion would be
    // undefined.
    intEvent.Invoke(engine::math::SaturatingCast<int32_t>(engine::math::RoundHalfEven(value)));
  } else {
    floatEvent.Invoke(value);
  }
  if (player) player->PlayFeedbacks();
}

// The record is held by value as a shared pointer, so it outlives the listeners called here. It
// must not be null. Its content is still shared: a listener that rewrites it changes what the
// later channels test and send. Health is likewise read again for each check, so a listener that
// heals or hurts the damagable affects the channels after it.
void OnDamageEvents::OnDamage(DamageInfoPtr record) {
  const DamageInfo& d = *record;
  if (InvokeOnTaggedObject) {
    bool any = false;
    // There is no early exit: with three rows of which the first and third pass, both are raised
    // and the default is not. Listeners must not add or remove rows, as that would break the
    // running loop.
    for (const core::EventPair<InvokeDamageConditions>& row : TaggedObjectConditionsEvent) {
      if (!row.GetValue().IsPassed(d, Health())) continue;
      any = true;
      row.GetEvent().Invoke();
    }
    // An empty table also ends here, so with no rows the default event is raised for every damage.
    if (!any) TaggedObjectDefaultEvent.Invoke();
  }
  if (InvokeDamagePositionEvent && DamagePositionEventConditions.IsPassed(d, Health())) {
    DamagePositionEvent.Invoke(d.DamagePosition);
    Play(DamagePositionFeedbackPlayer, d.DamagePosition);
  }
  // Worked out once for the direction event and its feedback. A force of (3, 0, 4) has length 5
  // and gives (0.6, 0, 0.8); no force gives zero, and the event is still raised with it if the
  // conditions pass.
  const engine::Vector3 direction = engine::math::Normalized(d.DamageForce);
  if (InvokeDamageDirectionEvent && DamageDirectionEventConditions.IsPassed(d, Health())) {
    DamageDirectionEvent.Invoke(direction);
    Play(DamageDirectionFeedbackPlayer, direction);
  }
  if (InvokeDamageRotationDirectionEvent && DamageRotationDirectionEventConditions.IsPassed(d, Health())) {
    // Takes the raw force because LookAlong normalises it itself. The player gets no position
    // here, since a rotation cannot stand in for one.
    DamageRotationDirectionEvent.Invoke(LookAlong(d.DamageForce));
    if (DamageRotationDirectionFeedbackPlayer) DamageRotationDirectionFeedbackPlayer->PlayFeedbacks();
  }
  if (InvokeDamageForceEvent && DamageForceEventConditions.IsPassed(d, Health())) {
    // Unlike the direction channel this sends the full vector, so (3, 0, 4) arrives as it is and
    // its length still tells the strength.
    DamageForceEvent.Invoke(d.DamageForce);
    Play(DamageForceFeedbackPlayer, d.DamageForce);
  }
  Number(InvokeDamageValueEvent, DamageValueEventConditions, d, d.DamageValue, DamageValueRoundToInt,
         DamageValueFloatEvent, DamageValueIntEvent, DamageValueFeedbackPlayer);
  // Health is read here for the value to send and again inside Number for the conditions, because
  // the hit record itself carries no health.
  Number(InvokeHealthValueEvent, HealthValueEventConditions, d, Health(), HealthValueRoundToInt,
         HealthValueFloatEvent, HealthValueIntEvent, HealthValueFeedbackPlayer);
  // The change comes from the damagable and not from the record. If the reference is empty by now,
  // 0 is used, and the event can still be raised with it.
  const float delta = _damagable ? _damagable->GetLastHealthDelta() : 0;
  Number(InvokeHealthDeltaEvent, HealthDeltaEventConditions, d, delta, HealthDeltaRoundToInt,
         HealthDeltaFloatEvent, HealthDeltaIntEvent, HealthDeltaFeedbackPlayer);
}

// `_canInstantiate` is left out of the registered fields: it is the running state behind
// `_instantiateOnlyOnce`, not a setting.
void InstantiateOnDamageEvent::Describe(engine::TypeBuilder<InstantiateOnDamageEvent>& type) {
  using T = InstantiateOnDamageEvent;
  type.Field("_objectToInstantiate", &T::_objectToInstantiate)
      .Note("The template made when damage passes the conditions.")
      .Field("_parent", &T::_parent)
      .Note("Where the made object is placed; none: at the top of the scene.")
      .Field("_instantiationConditions", &T::_instantiationConditions)
      .Note("What the damage must meet to make the object.")
      .Field("_instantiateOnlyOnce", &T::_instantiateOnlyOnce)
      .Note("Makes the object for the first damage that passes, and never again.")
      .Field("_damagable", &T::_damagable)
      .Note("The damagable whose damage is answered; none: the one on this object.")
      .Field("_listenToEventType", &T::_listenToEventType)
      .Note("Whether damage is answered as it arrives (before multipliers) or as applied.")
      .Field("_instantiateInDamagePosition", &T::_instantiateInDamagePosition)
      .Note("Puts the made object where the damage landed.")
      .Field("_rotateInDamageDirection", &T::_rotateInDamageDirection)
      .Note("Turns the made object to look along the damage's force.");
}

void InstantiateOnDamageEvent::OnAwake() {
  // Has to come before OnOnEnable, which finds its event through this reference.
  if (!_damagable) _damagable = GetComponent<IDamagable>();
}

engine::Event<DamageInfoPtr>* InstantiateOnDamageEvent::Source() const {
  return SourceOf(_damagable, _listenToEventType);
}

void InstantiateOnDamageEvent::OnOnEnable() {
  if (auto* source = Source()) source->AddListener(engine::Bind(this, &InstantiateOnDamageEvent::OnDamage));
}

void InstantiateOnDamageEvent::OnOnDisable() {
  // Source has to give the event that was used on enabling, otherwise the listener would stay on
  // the other one.
  if (auto* source = Source())
    source->RemoveListener(engine::Bind(this, &InstantiateOnDamageEvent::OnDamage));
}

// Tests the damage at once but leaves the placing to a callback, since the object is made
// asynchronously and may not exist when this returns.
void InstantiateOnDamageEvent::OnDamage(DamageInfoPtr record) {
  // Tested before the conditions, so a component that has used up its one object does no further
  // checks and logs nothing.
  if (!_canInstantiate) return;
  // With no damagable the health counts as 0, which passes a health check only if 0 lies within
  // its bounds.
  if (!_instantiationConditions.IsPassed(*record, _damagable ? _damagable->GetHealth() : 0)) return;
  // Placing the instance belongs to the instance: it runs even when this component is gone,
  // and reads the record as the damage pipeline left it.
  const bool place = _instantiateInDamagePosition, turn = _rotateInDamageDirection;
  // The callback captures the shared record, which keeps it alive until the object is ready, and
  // copies of the two flags, so it needs nothing from this component. Changing the flags after
  // this point does not affect an object already on its way.
  _objectToInstantiate.InstantiateAsync(_parent.Get(),
                                        engine::Unowned([record, place, turn](engine::SceneObject* made) {
                                          // Null means no object came of the request, so there is
                                          // nothing to place.
                                          if (!made) return;
                                          if (place) made->GetTransform().SetPosition(record->DamagePosition);
                                          // A damage without force still sets a rotation, the
                                          // identity, in place of the one the object was made
                                          // with.
                                          if (turn)
                                            made->GetTransform().SetRotation(LookAlong(record->DamageForce));
                                        }));
  // Set when the object is requested, not when it is ready. A second damage that arrives while the
  // first object is still being made is therefore turned away. Nothing in this class sets it back,
  // so disabling and enabling again does not allow another object.
  if (_instantiateOnlyOnce) _canInstantiate = false;
}

}  // namespace items
