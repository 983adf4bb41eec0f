#include "characters/abilities/puppet_ability.h"

#include <fmt/format.h>

#include <limits>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damage_ability.h"
#include "core/tags/tag_extensions.h"
#include "core/tags/tag_pair_helper.h"
#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace characters {

using engine::Vector3;

namespace {
WeightBehaviour Row(WeightTypes type, std::initializer_list<std::tuple<PuppetStates, float, float>> cells) {
  WeightBehaviour row;
  row.WeightType = type;
  for (auto [state, target, time] : cells) {
    WeightState cell;
    cell.PuppetState = state;
    cell._targetWeight = target;
    cell._tweenTime = time;
    row._weightStates.push_back(cell);
  }
  return row;
}
std::vector<PuppetStateIndex> DefaultIndexRows() {
  std::vector<PuppetStateIndex> rows;
  for (PuppetStates s :
       {PuppetStates::Unpinned, PuppetStates::GetUp, PuppetStates::Normal, PuppetStates::Dead})
    rows.push_back({s, 0});
  return rows;
}
}  // namespace

void WeightState::Describe(engine::TypeBuilder<WeightState>& type) {
  type.Field("_targetWeight", &WeightState::_targetWeight)
      .Field("_tweenTime", &WeightState::_tweenTime)
      .Field("_tweenEase", &WeightState::_tweenEase)
      .Field("PuppetState", &WeightState::PuppetState)
      .Property("TargetWeight", &WeightState::GetTargetWeight, &WeightState::SetTargetWeight,
                engine::FieldFlags::Runtime)
      .Property("TweenTime", &WeightState::GetTweenTime, &WeightState::SetTweenTime,
                engine::FieldFlags::Runtime)
      .Property("TweenEase", &WeightState::GetTweenEase);
}

void WeightBehaviour::Describe(engine::TypeBuilder<WeightBehaviour>& type) {
  type.Field("_weightStates", &WeightBehaviour::_weightStates)
      .Field("_saveOnHumanoidConfigChange", &WeightBehaviour::_saveOnHumanoidConfigChange)
      .Field("WeightType", &WeightBehaviour::WeightType)
      .Property("WeightStates", &WeightBehaviour::GetWeightStates, &WeightBehaviour::SetWeightStates,
                engine::FieldFlags::Runtime)
      .Property("SaveOnHumanoidConfigChange", &WeightBehaviour::GetSaveOnHumanoidConfigChange);
}

void PuppetStateIndex::Describe(engine::TypeBuilder<PuppetStateIndex>& type) {
  type.Field("_puppetState", &PuppetStateIndex::_puppetState)
      .Field("_stateIndex", &PuppetStateIndex::_stateIndex)
      .Property("PuppetState", &PuppetStateIndex::GetPuppetState)
      .Property("StateIndex", &PuppetStateIndex::GetStateIndex);
}

PuppetAbility::PuppetAbility() {
  using S = PuppetStates;
  _weightBehaviours = {
      Row(WeightTypes::Pinning,
          {{S::Unpinned, 0, 0}, {S::GetUp, 1, 0.25f}, {S::Normal, 1, 0}, {S::Dead, 0, 0}}),
      Row(WeightTypes::Mapping,
          {{S::Unpinned, 1, 0}, {S::GetUp, 0, 0.25f}, {S::Normal, 0, 0}, {S::Dead, 1, 0}}),
      Row(WeightTypes::Muscle,
          {{S::Unpinned, 0, 0}, {S::GetUp, 1, 0.25f}, {S::Normal, 1, 0}, {S::Dead, 0, 0.25f}})};
  _layerStates = DefaultIndexRows();
  _tagStates = DefaultIndexRows();
}

void PuppetAbility::Describe(engine::TypeBuilder<PuppetAbility>& type) {
  using P = PuppetAbility;
  type.Base<AbilityBase>()
      .Field("_ragdollRig", &P::_ragdollRig)
      .Field("_defaultState", &P::_defaultState)
      .Field("_weightBehaviours", &P::_weightBehaviours)
      .Field("_maxRigidbodiesVelocity", &P::_maxRigidbodiesVelocity)
      .Field("_useControllerGroundLayerMask", &P::_useControllerGroundLayerMask)
      .Field("_customGroundLayerMask", &P::_customGroundLayerMask)
      .Field("_groundDistanceToFallState", &P::_groundDistanceToFallState)
      .Field("_onGroundHumanoidConfig", &P::_onGroundHumanoidConfig)
      .Field("_inAirHumanoidConfig", &P::_inAirHumanoidConfig)
      .Field("_canGetUp", &P::_canGetUp)
      .Field("_hipsForwardDirection", &P::_hipsForwardDirection)
      .Field("_hipsUpwardDirection", &P::_hipsUpwardDirection)
      .Field("_minGetUpDelay", &P::_minGetUpDelay)
      .Field("_minVelocityToGetUp", &P::_minVelocityToGetUp)
      .Field("_getUpAnimationEndTimeOffset", &P::_getUpAnimationEndTimeOffset)
      .Field("_canBeUnpinnedWhileGetUp", &P::_canBeUnpinnedWhileGetUp)
      .Field("_minForceToUnpinWhileGetUp", &P::_minForceToUnpinWhileGetUp)
      .Field("_minForceToUnpinWhileGetUpOverrideByTag", &P::_minForceToUnpinWhileGetUpOverrideByTag)
      .Field("_unpinOnFall", &P::_unpinOnFall)
      .Field("_unpinOnFallDistanceToGround", &P::_unpinOnFallDistanceToGround)
      .Field("_unpinOnFallOriginOffset", &P::_unpinOnFallOriginOffset)
      .Field("_unpinOnFallCheckTransformDownDirection", &P::_unpinOnFallCheckTransformDownDirection)
      .Field("_unpinOnFallCheckGroundDirection", &P::_unpinOnFallCheckGroundDirection)
      .Field("_unpinOnUnevenGround", &P::_unpinOnUnevenGround)
      .Field("_unpinOnUnevenGroundMainAxis", &P::_unpinOnUnevenGroundMainAxis)
      .Field("_unpinOnUnevenGroundMaxAngle", &P::_unpinOnUnevenGroundMaxAngle)
      .Field("_unpinOnRotation", &P::_unpinOnRotation)
      .Field("_unpinOnRotationMainAxis", &P::_unpinOnRotationMainAxis)
      .Field("_unpinOnRotationCharacterAxis", &P::_unpinOnRotationCharacterAxis)
      .Field("_unpinOnRotationMaxAngle", &P::_unpinOnRotationMaxAngle)
      .Field("_unpinOnDamageForce", &P::_unpinOnDamageForce)
      .Field("_minForceToUnpin", &P::_minForceToUnpin)
      .Field("_minForceOverrideByTag", &P::_minForceOverrideByTag)
      .Field("_collidersToPushOnDamageForce", &P::_collidersToPushOnDamageForce)
      .Field("_unpinOnCharacterCollision", &P::_unpinOnCharacterCollision)
      .Field("_onCollisionStopMultiplier", &P::_onCollisionStopMultiplier)
      .Field("_unpinColliderChecker", &P::_unpinColliderChecker)
      .Field("_minSpeedToUnpin", &P::_minSpeedToUnpin)
      .Field("_minSpeedToUnpinOverrideByTag", &P::_minSpeedToUnpinOverrideByTag)
      .Field("_multiplySpeedByMass", &P::_multiplySpeedByMass)
      .Field("_unpinMinCoDirection", &P::_unpinMinCoDirection)
      .Field("_instantUnpinTags", &P::_instantUnpinTags)
      .Field("_changeLayerOfPuppetColliders", &P::_changeLayerOfPuppetColliders)
      .Field("_layerStates", &P::_layerStates)
      .Field("_changeTagSetOfPuppetColliders", &P::_changeTagSetOfPuppetColliders)
      .Field("_tagStates", &P::_tagStates)
      .Field("_hideEquipmentOnLoseBalance", &P::_hideEquipmentOnLoseBalance)
      .Field("_equipmentSlotsToHide", &P::_equipmentSlotsToHide)
      .Field("_fixMusclesOnLoseBalance", &P::_fixMusclesOnLoseBalance)
      .Field("_fixMusclesOnRegainBalance", &P::_fixMusclesOnRegainBalance)
      .Field("_killPuppetOnDeath", &P::_killPuppetOnDeath)
      .Field("_freezePuppetOnDeath", &P::_freezePuppetOnDeath)
      .Field("_onDeathHumanoidConfig", &P::_onDeathHumanoidConfig)
      .Field("_loseBalanceOnGroundAnimation", &P::_loseBalanceOnGroundAnimation)
      .Field("_loseBalanceInAirAnimation", &P::_loseBalanceInAirAnimation)
      .Field("_getUpFromFrontAnimation", &P::_getUpFromFrontAnimation)
      .Field("_getUpFromBackAnimation", &P::_getUpFromBackAnimation)
      .Field("_loseBalanceInputInfo", &P::_loseBalanceInputInfo)
      .Field("OnLoseBalance", &P::OnLoseBalance)
      .Field("OnGetUp", &P::OnGetUp)
      .Field("OnBalanceRegain", &P::OnBalanceRegain)
      .Field("OnContactUnpin", &P::OnContactUnpin)
      .Field("_showSetPuppetStateInfo", &P::_showSetPuppetStateInfo)
      .Property("CanGetUp", &P::GetCanGetUp, &P::SetCanGetUp)
      .Property("PuppetState", &P::GetPuppetState, &P::SetPuppetStateProperty)
      .Property("HipsForwardDirection", &P::GetHipsForwardDirection)
      .Property("HipsUpwardDirection", &P::GetHipsUpwardDirection)
      .Operation("SetPuppetStateNormal", &P::SetPuppetStateNormal)
      .Operation("SetPuppetStateUnpinned", &P::SetPuppetStateUnpinned)
      .Operation("SetPuppetStateGetUp", &P::SetPuppetStateGetUp)
      .Operation("SetPuppetStateDead", &P::SetPuppetStateDead)
      .Operation("Kill", &P::Kill)
      .Operation("Freeze", &P::Freeze)
      .Operation("FixMusclePositionsAndRotations", &P::FixMusclePositionsAndRotations);
}

uint32_t PuppetAbility::GetGroundLayerMask() const {
  if (!_useControllerGroundLayerMask) return _customGroundLayerMask;
  const int layer = GetSceneObject().GetLayer();
  uint32_t mask = 0;
  for (int other = 0; other < 32; ++other)
    if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1u << other;
  return mask;
}

engine::Transform* PuppetAbility::ContainerTransform() const {
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host ? host->GetCharacterContainer() : nullptr;
  return container ? &container->GetTransform() : &GetTransform();
}

void PuppetAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  AbilityController* host = GetAbilityController();
  DamageAbility* damage = nullptr;
  if (!host || !host->TryGetAbility(damage))
    engine::Log::Error("[PuppetAbility]: {} carries no DamageAbility", GetPath());
  _damageAbility = damage;
  if (engine::RagdollRig* rig = _ragdollRig.Get()) _defaultHumanoidConfig = rig->GetPreset();
  if (host) {
    _cachedRotationMode = host->GetRotationMode();
    _cachedImpartPlatformMovement = host->GetImpartPlatformMovement();
    _cachedImpartPlatformRotation = host->GetImpartPlatformRotation();
    _cachedImpartPlatformVelocity = host->GetImpartPlatformVelocity();
  }
  _getUpAnimationTimerTag = engine::StableHash(fmt::format("{0}_GetUpAnimationTimer", GetInstanceID()));
  _getUpDelayTimerTag = engine::StableHash(fmt::format("{0}_GetUpDelayTimer", GetInstanceID()));
}

void PuppetAbility::OnAbilityEnable() {
  if (engine::RagdollRig* rig = _ragdollRig.Get()) {
    rig->OnDeath.AddListener(engine::Bind(this, &PuppetAbility::OnRigDeathOrFreeze));
    rig->OnFreeze.AddListener(engine::Bind(this, &PuppetAbility::OnRigDeathOrFreeze));
  }
  DamageAbility* damage = _damageAbility.Get();
  if (!damage) return;
  _subscribedToPostDamage = _unpinOnDamageForce;
  if (_subscribedToPostDamage)
    damage->_damagableInfo.OnPostDamage.AddListener(engine::Bind(this, &PuppetAbility::OnPostDamage));
  damage->_damagableInfo.OnDeath.AddListener(engine::Bind(this, &PuppetAbility::OnDamageDeath));
}

void PuppetAbility::OnAbilityDisable() {
  if (engine::RagdollRig* rig = _ragdollRig.Get()) {
    rig->OnDeath.RemoveListener(engine::Bind(this, &PuppetAbility::OnRigDeathOrFreeze));
    rig->OnFreeze.RemoveListener(engine::Bind(this, &PuppetAbility::OnRigDeathOrFreeze));
  }
  DamageAbility* damage = _damageAbility.Get();
  if (!damage) return;
  if (_subscribedToPostDamage)
    damage->_damagableInfo.OnPostDamage.RemoveListener(engine::Bind(this, &PuppetAbility::OnPostDamage));
  _subscribedToPostDamage = false;
  damage->_damagableInfo.OnDeath.RemoveListener(engine::Bind(this, &PuppetAbility::OnDamageDeath));
}

void PuppetAbility::OnAbilityStart() {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!rig) {
    engine::Log::Error("[PuppetAbility]: {} has no ragdoll rig", GetPath());
    return;
  }
  _hipsMuscle = rig->GetHipsMuscle();
  // The body's capsule stands inside the ragdoll: neither may push the other.
  if (AbilityController* host = GetAbilityController())
    if (engine::CharacterMover* mover = host->GetCharacterMovement()) {
      if (engine::CapsuleCollider* capsule = mover->GetCapsule()) rig->IgnoreCollisionWith(*capsule);
      for (int i = 0; i < rig->GetMuscleCount(); ++i)
        for (const auto& collider : rig->GetMuscle(i)->GetColliders())
          if (collider) mover->IgnoreCollision(*collider);
    }
  if (_changeTagSetOfPuppetColliders) {
    _puppetColliderTags.clear();
    for (int i = 0; i < rig->GetMuscleCount(); ++i) {
      engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody();
      _puppetColliderTags.emplace_back(body ? body->GetSceneObject().GetComponent<core::TagsComponent>()
                                            : nullptr);
    }
  }
  if (_unpinOnFall) StartRoutine(FallCheckRoutine());
  if (_unpinOnUnevenGround) StartRoutine(UnevenGroundCheckRoutine());
  if (_unpinOnRotation) StartRoutine(RotationCheckRoutine());
  FixMusclePositionsAndRotations();
  SetPuppetState(_defaultState);
}

void PuppetAbility::OnInitPlayerInput() {
  SubscribeToInputEvents(_loseBalanceInputInfo);
}
void PuppetAbility::OnDeinitPlayerInput() {
  UnsubscribeFromInputEvents(_loseBalanceInputInfo);
}

void PuppetAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (_isActive && SameInput(_loseBalanceInputInfo, data, false)) SetPuppetState(PuppetStates::Unpinned);
}

void PuppetAbility::SetPuppetState(PuppetStates state, engine::Delegate<> callback) {
  if (_isDead || state == PuppetState) {
    callback.Invoke();
    return;
  }
  engine::RagdollRig* rig = _ragdollRig.Get();
  switch (state) {
    case PuppetStates::Normal:
      UnblockOtherAbilities();
      ApplyState(state, std::move(callback));
      OnBalanceRegain.Invoke();
      break;
    case PuppetStates::Unpinned:
      if (PuppetState == PuppetStates::GetUp && !_canBeUnpinnedWhileGetUp) return;
      BlockOtherAbilities();
      if (rig && _maxRigidbodiesVelocity != std::numeric_limits<float>::infinity()) {
        for (int i = 0; i < rig->GetMuscleCount(); ++i) {
          engine::RagdollMuscle* muscle = rig->GetMuscle(i);
          auto clamp = [this](Vector3 v) {
            const float length = glm::length(v);
            return length > _maxRigidbodiesVelocity ? v * (_maxRigidbodiesVelocity / length) : v;
          };
          if (engine::Rigidbody* body = muscle->GetRigidbody()) body->SetVelocity(clamp(body->GetVelocity()));
          muscle->SetMappedVelocity(clamp(muscle->GetMappedVelocity()));
        }
      }
      ApplyState(state, std::move(callback));
      if (rig && rig->GetMode() != engine::RagdollRig::Mode::Active)
        SetPuppetMode(engine::RagdollRig::Mode::Active, true,
                      engine::Bind(this, &PuppetAbility::LoseBalance));
      else
        LoseBalance();
      OnLoseBalance.Invoke();
      break;
    case PuppetStates::GetUp:
      if (!_canGetUp || !_isGetUpDelayEnded) return;
      ApplyState(state, std::move(callback));
      GetUp();
      OnGetUp.Invoke();
      break;
    case PuppetStates::Dead:
      BlockOtherAbilities();
      ApplyState(state, std::move(callback));
      OnDeath();
      break;
  }
}

void PuppetAbility::ApplyState(PuppetStates state, engine::Delegate<> callback) {
  if (_showSetPuppetStateInfo)
    engine::Log::Info("[PuppetAbility]: SetPuppetState | State = {0} | Previous state = {1}",
                      engine::EnumToString(state), engine::EnumToString(PuppetState));
  PuppetState = state;
  UpdateWeights();
  ChangePuppetCollidersLayer(state);
  if (!callback) return;
  auto subscription = std::make_shared<engine::Subscription>();
  *subscription = Every(engine::StreamKind::Frame, engine::Bind(this, [this, subscription, callback] {
                          if (!IsAllWeightTweensCompleted()) return;
                          subscription->Dispose();
                          callback.Invoke();
                        }));
}

float PuppetAbility::GetWeight(WeightTypes type) const {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!rig) return 0;
  switch (type) {
    case WeightTypes::Pinning:
      return rig->GetPinWeight();
    case WeightTypes::Mapping:
      return rig->GetMappingWeight();
    default:
      return rig->GetMuscleWeight();
  }
}

void PuppetAbility::SetWeight(WeightTypes type, float value) {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!rig) return;
  switch (type) {
    case WeightTypes::Pinning:
      rig->SetPinWeight(value);
      break;
    case WeightTypes::Mapping:
      rig->SetMappingWeight(value);
      break;
    default:
      rig->SetMuscleWeight(value);
      break;
  }
}

void PuppetAbility::UpdateWeights() {
  for (WeightBehaviour& behaviour : _weightBehaviours) {
    if (behaviour.Tween.IsActive() && behaviour.Tween.IsPlaying()) behaviour.Tween.Kill();
    const WeightState* row = nullptr;
    for (const WeightState& cell : behaviour._weightStates)
      if (!row && cell.PuppetState == PuppetState) row = &cell;
    if (!row || row->_targetWeight == GetWeight(behaviour.WeightType)) continue;
    const WeightTypes type = behaviour.WeightType;
    behaviour.Tween =
        engine::Tweens::To(
            this, [this, type] { return GetWeight(type); },
            [this, type](float value) { SetWeight(type, value); }, row->_targetWeight, row->_tweenTime)
            .SetEase(row->_tweenEase)
            .SetUpdate(engine::UpdateType::Fixed);
    behaviour.Tween.ForceInit();
  }
}

bool PuppetAbility::IsAllWeightTweensCompleted() const {
  for (const WeightBehaviour& behaviour : _weightBehaviours)
    if (behaviour.Tween.IsActive() && behaviour.Tween.IsPlaying()) return false;
  return true;
}

void PuppetAbility::SetPuppetMode(engine::RagdollRig::Mode mode, bool immediately,
                                  engine::Delegate<> callback) {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!rig) return;
  if (immediately) {
    rig->SetMode(mode, true);
    StartRoutine(ModeSwitchRoutine(std::move(callback)));
    return;
  }
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, [this, mode, callback] {
      if (engine::RagdollRig* r = _ragdollRig.Get()) r->SetMode(mode, true);
      StartRoutine(ModeSwitchRoutine(callback));
    }));
}

engine::Routine PuppetAbility::ModeSwitchRoutine(engine::Delegate<> callback) {
  while (_ragdollRig && _ragdollRig->IsSwitchingMode()) co_yield nullptr;
  callback.Invoke();
}

void PuppetAbility::Kill() {
  SetPuppetState(PuppetStates::Dead);
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, [this] {
      if (engine::RagdollRig* rig = _ragdollRig.Get()) rig->Kill();
      ChangePuppetCollidersLayer(PuppetStates::Dead);
    }));
}

void PuppetAbility::Freeze() {
  SetPuppetState(PuppetStates::Dead);
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, [this] {
      if (engine::RagdollRig* rig = _ragdollRig.Get()) rig->Freeze();
      ChangePuppetCollidersLayer(PuppetStates::Dead);
    }));
}

void PuppetAbility::ApplyHumanoidConfig(engine::RagdollPreset* preset) {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!preset || !rig) return;
  const float mapping = rig->GetMappingWeight(), pin = rig->GetPinWeight(), muscle = rig->GetMuscleWeight();
  rig->ApplyPreset(preset);
  for (auto [type, saved] : {std::pair{WeightTypes::Pinning, pin}, std::pair{WeightTypes::Mapping, mapping},
                             std::pair{WeightTypes::Muscle, muscle}}) {
    for (const WeightBehaviour& behaviour : _weightBehaviours) {
      if (behaviour.WeightType != type) continue;
      if (behaviour._saveOnHumanoidConfigChange) SetWeight(type, saved);
      break;
    }
  }
}

void PuppetAbility::ChangePuppetCollidersLayer(PuppetStates state) {
  ChangePuppetCollidersTag(state);
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!_changeLayerOfPuppetColliders || !rig) return;
  for (const PuppetStateIndex& row : _layerStates) {
    if (row._puppetState != state) continue;
    for (int i = 0; i < rig->GetMuscleCount(); ++i)
      if (engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody())
        body->GetSceneObject().SetLayer(row._stateIndex);
    return;
  }
}

void PuppetAbility::ChangePuppetCollidersTag(PuppetStates state) {
  if (!_changeTagSetOfPuppetColliders) return;
  for (const PuppetStateIndex& row : _tagStates) {
    if (row._puppetState != state) continue;
    for (const auto& tags : _puppetColliderTags)
      if (tags) tags->SwitchSet(row._stateIndex);
    return;
  }
}

void PuppetAbility::FixMusclePositionsAndRotations() {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!rig) return;
  const int count = rig->GetMuscleCount();
  std::vector<std::pair<Vector3, Vector3>> velocities(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody())
      velocities[static_cast<size_t>(i)] = {body->GetVelocity(), body->GetAngularVelocity()};
  rig->FixMusclePositionsAndRotations();
  for (int i = 0; i < count; ++i)
    if (engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody()) {
      body->SetVelocity(velocities[static_cast<size_t>(i)].first);
      body->SetAngularVelocity(velocities[static_cast<size_t>(i)].second);
    }
}

}  // namespace characters
