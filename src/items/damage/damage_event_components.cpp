#include "items/damage/damage_event_components.h"

#include "core/assets/fast_asset_reference_serde.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace items {

engine::Quaternion LookAlong(engine::Vector3 force) {
  const engine::Vector3 direction = engine::math::Normalized(force);
  if (direction == engine::Vector3(0)) return engine::Quaternion(1, 0, 0, 0);
  return engine::math::LookRotation(direction);
}

namespace {

engine::Event<DamageInfoPtr>* SourceOf(const engine::Ref<IDamagable>& damagable, DamagableEventType type) {
  if (!damagable) return nullptr;
  DamagableInfo& info = damagable->GetDamagableInfo();
  if (type == DamagableEventType::PreDamage) return &info.OnPreDamage;
  if (type == DamagableEventType::PostDamage) return &info.OnPostDamage;
  return nullptr;
}

void Play(const engine::Ref<engine::FeedbackPlayer>& player, engine::Vector3 position) {
  if (player) player->PlayFeedbacks(position, 1);
}

}  // namespace

void OnDamageEvents::Describe(engine::TypeBuilder<OnDamageEvents>& type) {
  using T = OnDamageEvents;
  type.Field("_damagable", &T::_damagable)
      .Field("_listenToEventType", &T::_listenToEventType)
      .Field("InvokeOnTaggedObject", &T::InvokeOnTaggedObject)
      .Field("TaggedObjectConditionsEvent", &T::TaggedObjectConditionsEvent)
      .Field("TaggedObjectDefaultEvent", &T::TaggedObjectDefaultEvent)
      .Field("InvokeDamagePositionEvent", &T::InvokeDamagePositionEvent)
      .Field("DamagePositionEventConditions", &T::DamagePositionEventConditions)
      .Field("DamagePositionEvent", &T::DamagePositionEvent)
      .Field("DamagePositionFeedbackPlayer", &T::DamagePositionFeedbackPlayer)
      .Field("InvokeDamageDirectionEvent", &T::InvokeDamageDirectionEvent)
      .Field("DamageDirectionEventConditions", &T::DamageDirectionEventConditions)
      .Field("DamageDirectionEvent", &T::DamageDirectionEvent)
      .Field("DamageDirectionFeedbackPlayer", &T::DamageDirectionFeedbackPlayer)
      .Field("InvokeDamageRotationDirectionEvent", &T::InvokeDamageRotationDirectionEvent)
      .Field("DamageRotationDirectionEventConditions", &T::DamageRotationDirectionEventConditions)
      .Field("DamageRotationDirectionEvent", &T::DamageRotationDirectionEvent)
      .Field("DamageRotationDirectionFeedbackPlayer", &T::DamageRotationDirectionFeedbackPlayer)
      .Field("InvokeDamageForceEvent", &T::InvokeDamageForceEvent)
      .Field("DamageForceEventConditions", &T::DamageForceEventConditions)
      .Field("DamageForceEvent", &T::DamageForceEvent)
      .Field("DamageForceFeedbackPlayer", &T::DamageForceFeedbackPlayer)
      .Field("InvokeDamageValueEvent", &T::InvokeDamageValueEvent)
      .Field("DamageValueEventConditions", &T::DamageValueEventConditions)
      .Field("DamageValueRoundToInt", &T::DamageValueRoundToInt)
      .Field("DamageValueFloatEvent", &T::DamageValueFloatEvent)
      .Field("DamageValueIntEvent", &T::DamageValueIntEvent)
      .Field("DamageValueFeedbackPlayer", &T::DamageValueFeedbackPlayer)
      .Field("InvokeHealthValueEvent", &T::InvokeHealthValueEvent)
      .Field("HealthValueEventConditions", &T::HealthValueEventConditions)
      .Field("HealthValueRoundToInt", &T::HealthValueRoundToInt)
      .Field("HealthValueFloatEvent", &T::HealthValueFloatEvent)
      .Field("HealthValueIntEvent", &T::HealthValueIntEvent)
      .Field("HealthValueFeedbackPlayer", &T::HealthValueFeedbackPlayer)
      .Field("InvokeHealthDeltaEvent", &T::InvokeHealthDeltaEvent)
      .Field("HealthDeltaEventConditions", &T::HealthDeltaEventConditions)
      .Field("HealthDeltaRoundToInt", &T::HealthDeltaRoundToInt)
      .Field("HealthDeltaFloatEvent", &T::HealthDeltaFloatEvent)
      .Field("HealthDeltaIntEvent", &T::HealthDeltaIntEvent)
      .Field("HealthDeltaFeedbackPlayer", &T::HealthDeltaFeedbackPlayer);
}

void OnDamageEvents::OnAwake() {
  if (!_damagable) _damagable = GetComponent<IDamagable>();
  auto* own = GetComponent<engine::FeedbackPlayer>();
  if (!own) return;
  auto fill = [own](bool enabled, engine::Ref<engine::FeedbackPlayer>& player) {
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

void OnDamageEvents::OnOnEnable() {
  if (auto* source = Source()) source->AddListener(engine::Bind(this, &OnDamageEvents::OnDamage));
}

void OnDamageEvents::OnOnDisable() {
  if (auto* source = Source()) source->RemoveListener(engine::Bind(this, &OnDamageEvents::OnDamage));
}

void OnDamageEvents::Number(bool enabled, const InvokeDamageConditions& conditions, const DamageInfo& d,
                            float value, bool round, const engine::Event<float>& floatEvent,
                            const engine::Event<int32_t>& intEvent,
                            const engine::Ref<engine::FeedbackPlayer>& player) {
  if (!enabled || !conditions.IsPassed(d, Health())) return;
  if (round) {
    intEvent.Invoke(engine::math::SaturatingCast<int32_t>(engine::math::RoundHalfEven(value)));
  } else {
    floatEvent.Invoke(value);
  }
  if (player) player->PlayFeedbacks();
}

void OnDamageEvents::OnDamage(DamageInfoPtr record) {
  const DamageInfo& d = *record;
  if (InvokeOnTaggedObject) {
    bool any = false;
    for (const core::EventPair<InvokeDamageConditions>& row : TaggedObjectConditionsEvent) {
      if (!row.GetValue().IsPassed(d, Health())) continue;
      any = true;
      row.GetEvent().Invoke();
    }
    if (!any) TaggedObjectDefaultEvent.Invoke();
  }
  if (InvokeDamagePositionEvent && DamagePositionEventConditions.IsPassed(d, Health())) {
    DamagePositionEvent.Invoke(d.DamagePosition);
    Play(DamagePositionFeedbackPlayer, d.DamagePosition);
  }
  const engine::Vector3 direction = engine::math::Normalized(d.DamageForce);
  if (InvokeDamageDirectionEvent && DamageDirectionEventConditions.IsPassed(d, Health())) {
    DamageDirectionEvent.Invoke(direction);
    Play(DamageDirectionFeedbackPlayer, direction);
  }
  if (InvokeDamageRotationDirectionEvent && DamageRotationDirectionEventConditions.IsPassed(d, Health())) {
    DamageRotationDirectionEvent.Invoke(LookAlong(d.DamageForce));
    if (DamageRotationDirectionFeedbackPlayer) DamageRotationDirectionFeedbackPlayer->PlayFeedbacks();
  }
  if (InvokeDamageForceEvent && DamageForceEventConditions.IsPassed(d, Health())) {
    DamageForceEvent.Invoke(d.DamageForce);
    Play(DamageForceFeedbackPlayer, d.DamageForce);
  }
  Number(InvokeDamageValueEvent, DamageValueEventConditions, d, d.DamageValue, DamageValueRoundToInt,
         DamageValueFloatEvent, DamageValueIntEvent, DamageValueFeedbackPlayer);
  Number(InvokeHealthValueEvent, HealthValueEventConditions, d, Health(), HealthValueRoundToInt,
         HealthValueFloatEvent, HealthValueIntEvent, HealthValueFeedbackPlayer);
  const float delta = _damagable ? _damagable->GetLastHealthDelta() : 0;
  Number(InvokeHealthDeltaEvent, HealthDeltaEventConditions, d, delta, HealthDeltaRoundToInt,
         HealthDeltaFloatEvent, HealthDeltaIntEvent, HealthDeltaFeedbackPlayer);
}

void InstantiateOnDamageEvent::Describe(engine::TypeBuilder<InstantiateOnDamageEvent>& type) {
  using T = InstantiateOnDamageEvent;
  type.Field("_objectToInstantiate", &T::_objectToInstantiate)
      .Field("_parent", &T::_parent)
      .Field("_instantiationConditions", &T::_instantiationConditions)
      .Field("_instantiateOnlyOnce", &T::_instantiateOnlyOnce)
      .Field("_damagable", &T::_damagable)
      .Field("_listenToEventType", &T::_listenToEventType)
      .Field("_instantiateInDamagePosition", &T::_instantiateInDamagePosition)
      .Field("_rotateInDamageDirection", &T::_rotateInDamageDirection);
}

void InstantiateOnDamageEvent::OnAwake() {
  if (!_damagable) _damagable = GetComponent<IDamagable>();
}

engine::Event<DamageInfoPtr>* InstantiateOnDamageEvent::Source() const {
  return SourceOf(_damagable, _listenToEventType);
}

void InstantiateOnDamageEvent::OnOnEnable() {
  if (auto* source = Source()) source->AddListener(engine::Bind(this, &InstantiateOnDamageEvent::OnDamage));
}

void InstantiateOnDamageEvent::OnOnDisable() {
  if (auto* source = Source())
    source->RemoveListener(engine::Bind(this, &InstantiateOnDamageEvent::OnDamage));
}

void InstantiateOnDamageEvent::OnDamage(DamageInfoPtr record) {
  if (!_canInstantiate) return;
  if (!_instantiationConditions.IsPassed(*record, _damagable ? _damagable->GetHealth() : 0)) return;
  // Placing the instance belongs to the instance: it runs even when this component is gone,
  // and reads the record as the damage pipeline left it.
  const bool place = _instantiateInDamagePosition, turn = _rotateInDamageDirection;
  _objectToInstantiate.InstantiateAsync(_parent.Get(),
                                        engine::Unowned([record, place, turn](engine::SceneObject* made) {
                                          if (!made) return;
                                          if (place) made->GetTransform().SetPosition(record->DamagePosition);
                                          if (turn)
                                            made->GetTransform().SetRotation(LookAlong(record->DamageForce));
                                        }));
  if (_instantiateOnlyOnce) _canInstantiate = false;
}

}  // namespace items
