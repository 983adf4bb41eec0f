// PuppetAbility: couples a RagdollRig of powered muscles to the character body.
//
// A small state machine (Normal, Unpinned, GetUp, Dead). Each change tweens the rig's pin,
// mapping and muscle weights to per-state targets (in physics steps), switches the muscles'
// layer and tag set, and switches the body off (the ragdoll falls and the body follows the hips)
// or back on (the body stands where the ragdoll lies and plays a get-up clip). It unpins on a
// strong enough damage from the DamageAbility, on a body touching the character hard enough
// toward it, on falling, uneven ground or tilt, and on an input action; it goes Dead when the
// DamageAbility reports death, and Dead is final. It refers to the rig, the damage ability and
// the animations; it owns the weight tweens and its routines. Timers run under per-instance tags.
#pragma once

#include <array>
#include <vector>

#include "characters/abilities/ability_base.h"
#include "core/animation/animation_info.h"
#include "core/detection/collider_checker.h"
#include "core/tags/tag.h"
#include "core/tags/tags_component.h"
#include "core/timers/timer_info.h"
#include "engine/animation/ragdoll_preset.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/base/routine.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/streams.h"
#include "engine/tweening/tween.h"
#include "items/damage/damage_info.h"
#include "items/definitions/equippable_info.h"

namespace characters {

class DamageAbility;

// The usual cycle is Normal, Unpinned, GetUp and back to Normal. A fresh trigger may ask for
// Unpinned during GetUp as well, which drops the doll again before it has stood up.
enum class PuppetStates : int32_t { Normal = 0, Unpinned = 1, GetUp = 2, Dead = 3 };
enum class WeightTypes : int32_t { Pinning = 0, Mapping = 1, Muscle = 2 };

// One target for one weight in one puppet state. Entries for different states sit side by side in
// WeightBehaviour, told apart by PuppetState.
struct WeightState {
  static void Describe(engine::TypeBuilder<WeightState>& type);
  engine::Ease GetTweenEase() const { return _tweenEase; }
  float _targetWeight = 0;
  float _tweenTime = 0;  // seconds
  engine::Ease _tweenEase = engine::Ease::Linear;
  PuppetStates PuppetState = PuppetStates::Normal;
};

// All per-state targets of a single rig weight, together with its tween. The tween is stored by
// value inside the element, so reallocating the list that holds these objects relocates a running
// tween too.
struct WeightBehaviour {
  static void Describe(engine::TypeBuilder<WeightBehaviour>& type);
  bool GetSaveOnHumanoidConfigChange() const { return _saveOnHumanoidConfigChange; }
  std::vector<WeightState> _weightStates;
  bool _saveOnHumanoidConfigChange = true;
  WeightTypes WeightType = WeightTypes::Pinning;
  engine::Tween Tween;  // the running tween of this weight
};

struct PuppetStateIndex {
  static void Describe(engine::TypeBuilder<PuppetStateIndex>& type);
  PuppetStates GetPuppetState() const { return _puppetState; }
  int GetStateIndex() const { return _stateIndex; }
  PuppetStates _puppetState = PuppetStates::Normal;
  int _stateIndex = 0;  // a physics layer or a tag-set index
};

// Control moves through routines and timers rather than one update method. LoseBalance starts the
// ground watch; once the hips are slow and over ground it asks for GetUp; that starts
// BalanceRegainRoutine, which waits for the weights and the clip and ends in OnRegainBalance,
// where Normal is requested. The fall, uneven ground and tilt routines run beside this and request
// Unpinned. The members they share, such as _groundHit and _isDead, are written in one step and
// read in a later one, so the order of the steps matters.
class PuppetAbility final : public AbilityBase, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<PuppetAbility>& type);
  PuppetAbility();

  engine::RagdollRig* GetRagdollRig() const { return _ragdollRig.Get(); }
  bool GetCanGetUp() const { return _canGetUp; }
  void SetCanGetUp(bool canGetUp) { _canGetUp = canGetUp; }
  PuppetStates GetPuppetState() const { return PuppetState; }
  // Used for the ray under the hips as well as the standing rays, so a change of mask affects
  // getting up, fall detection and the uneven ground test together.
  uint32_t GetGroundLayerMask() const;
  engine::Vector3 GetHipsForwardDirection() const { return _hipsForwardDirection; }
  engine::Vector3 GetHipsUpwardDirection() const { return _hipsUpwardDirection; }

  // The callback lets a caller delay work that needs the new weights. OnPostDamage uses it to push
  // the hit muscle after the change instead of at the moment of the hit.
  void SetPuppetState(PuppetStates state, engine::Delegate<> onWeightsChangedCallback = {});
  void SetPuppetStateNormal() { SetPuppetState(PuppetStates::Normal); }
  void SetPuppetStateUnpinned() { SetPuppetState(PuppetStates::Unpinned); }
  void SetPuppetStateGetUp() { SetPuppetState(PuppetStates::GetUp); }
  void SetPuppetStateDead() { SetPuppetState(PuppetStates::Dead); }
  void SetPuppetMode(engine::RagdollRig::Mode mode, bool immediately, engine::Delegate<> callback = {});
  void Kill();
  void Freeze();
  void ApplyHumanoidConfig(engine::RagdollPreset* preset);
  void ChangePuppetCollidersLayer(PuppetStates state);
  void ChangePuppetCollidersTag(PuppetStates state);
  void FixMusclePositionsAndRotations();
  // Polled once per frame by the ground watch and by BalanceRegainRoutine, both of which hold back
  // until it returns true.
  bool IsAllWeightTweensCompleted() const;

  void OnAbilityAwake() override;
  void OnAbilityEnable() override;
  void OnAbilityDisable() override;
  void OnAbilityStart() override;
  void OnInitPlayerInput() override;
  void OnDeinitPlayerInput() override;
  void OnInputAction(const engine::InputActionEventData& data) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  engine::Ref<engine::RagdollRig> _ragdollRig;
  PuppetStates _defaultState = PuppetStates::Normal;
  std::vector<WeightBehaviour> _weightBehaviours;
  float _maxRigidbodiesVelocity = 10;
  bool _useControllerGroundLayerMask = true;
  uint32_t _customGroundLayerMask = 0;
  // Length of the ray cast down from the hips. With 2, ground 1.5 below counts as lying on the
  // ground, while ground 3 below is missed and gives the in-air reaction.
  float _groundDistanceToFallState = 2;
  engine::Ref<engine::RagdollPreset> _onGroundHumanoidConfig;
  engine::Ref<engine::RagdollPreset> _inAirHumanoidConfig;
  bool _canGetUp = false;
  // Axis in the local space of the hips that points out of the front of the body. GetUp compares
  // it with the ground normal to tell face up from face down.
  engine::Vector3 _hipsForwardDirection{0, 0, 1};
  // Axis in the local space of the hips that runs along the spine. It gives the heading of the
  // character when it stands up.
  engine::Vector3 _hipsUpwardDirection{0, 1, 0};
  // Restarted at each loss of balance; its end sets _isGetUpDelayEnded.
  core::TimerInfo _minGetUpDelay;
  // Works as an upper limit: getting up is requested when the hips move at this speed or slower.
  // At 0 they must be completely at rest.
  float _minVelocityToGetUp = 0;
  // Seconds added to the clip's duration before the clip counts as finished. A clip of 2 s with
  // -0.5 is done after 1.5 s.
  float _getUpAnimationEndTimeOffset = 0;
  bool _canBeUnpinnedWhileGetUp = false;
  // Compared with the damage force in OnPostDamage, and with the contact speed (times mass if
  // _multiplySpeedByMass is set) in OnCollisionEnter, so one number has to suit both scales.
  float _minForceToUnpinWhileGetUp = 0;
  std::vector<core::TagPair<float>> _minForceToUnpinWhileGetUpOverrideByTag;
  bool _unpinOnFall = false;
  // Limit for the fall check. The standing ray is twice as long, and the uneven ground check uses
  // that same ray, so this value sets its reach too.
  float _unpinOnFallDistanceToGround = 0;
  engine::Vector3 _unpinOnFallOriginOffset{0, 0.5f, 0};
  // When true the ray follows the container's own down direction and tilts with it; otherwise
  // _unpinOnFallCheckGroundDirection is used as given.
  bool _unpinOnFallCheckTransformDownDirection = true;
  engine::Vector3 _unpinOnFallCheckGroundDirection{0};
  bool _unpinOnUnevenGround = false;
  engine::Vector3 _unpinOnUnevenGroundMainAxis{0};
  float _unpinOnUnevenGroundMaxAngle = 0;
  bool _unpinOnRotation = false;
  engine::Vector3 _unpinOnRotationMainAxis{0};
  // Local axis of the character. It is turned into world space and measured against
  // _unpinOnRotationMainAxis, which is already a world direction.
  engine::Vector3 _unpinOnRotationCharacterAxis{0};
  float _unpinOnRotationMaxAngle = 0;
  bool _unpinOnDamageForce = false;
  float _minForceToUnpin = 0;
  std::vector<core::TagPair<float>> _minForceOverrideByTag;
  // Candidates for receiving the push of a hit. With an empty list OnPostDamage returns early and
  // damage force does not unpin.
  std::vector<engine::Ref<engine::Collider>> _collidersToPushOnDamageForce;
  bool _unpinOnCharacterCollision = false;
  float _onCollisionStopMultiplier = 1;
  core::ColliderChecker _unpinColliderChecker;
  float _minSpeedToUnpin = 0;
  std::vector<core::TagPair<float>> _minSpeedToUnpinOverrideByTag;
  bool _multiplySpeedByMass = false;
  // Lowest accepted cosine between the contact velocity and the flat direction toward the
  // character. 1 demands a head-on hit, 0 also accepts a sideways one.
  float _unpinMinCoDirection = 0;
  // Objects with any of these tags unpin on touch, with no test of speed or direction and without
  // needing a rigidbody.
  core::TagList _instantUnpinTags;
  bool _changeLayerOfPuppetColliders = false;
  std::vector<PuppetStateIndex> _layerStates;
  bool _changeTagSetOfPuppetColliders = false;
  std::vector<PuppetStateIndex> _tagStates;
  bool _hideEquipmentOnLoseBalance = false;
  std::vector<items::EquipmentSlots> _equipmentSlotsToHide;
  bool _fixMusclesOnLoseBalance = true;
  bool _fixMusclesOnRegainBalance = true;
  bool _killPuppetOnDeath = false;
  bool _freezePuppetOnDeath = false;
  engine::Ref<engine::RagdollPreset> _onDeathHumanoidConfig;
  core::AnimationInfo _loseBalanceOnGroundAnimation;
  core::AnimationInfo _loseBalanceInAirAnimation;
  core::AnimationInfo _getUpFromFrontAnimation;
  core::AnimationInfo _getUpFromBackAnimation;
  core::InputInfo _loseBalanceInputInfo;
  engine::Event<> OnLoseBalance;
  engine::Event<> OnGetUp;
  engine::Event<> OnBalanceRegain;
  // Raised for contacts that passed the speed and direction tests. A contact that unpins through
  // _instantUnpinTags returns before this event.
  engine::Event<engine::Collision> OnContactUnpin;
  bool _showSetPuppetStateInfo = false;

  PuppetStates PuppetState = PuppetStates::Normal;
  // Stops the lose-balance clips in ReactOn; the get-up clips still play.
  bool DisableFallingAnimations = false;
  // Stops the ground and air presets in ReactOn. GetUp still applies the default preset.
  bool DisableFallingHumanoidConfigs = false;

 private:
  void ApplyState(PuppetStates state, engine::Delegate<> callback);
  void UpdateWeights();
  float& WeightOf(WeightTypes type);
  void SetWeight(WeightTypes type, float value);
  float GetWeight(WeightTypes type) const;
  void LoseBalance();
  void SwitchBodyOff();
  void GetUp();
  void OnRegainBalance();
  void RestorePlatformFlags();
  void OnDeath();
  /// Shows or hides the held items of `_equipmentSlotsToHide` while the doll lies, when asked to.
  void SwitchEquipmentVisibility(bool visible);
  // A killed or frozen doll lies like an unpinned one, so its colliders take the layer of the
  // Unpinned state.
  void OnRigDeathOrFreeze() { ChangePuppetCollidersLayer(PuppetStates::Unpinned); }
  // The guard keeps a repeated death report from requesting Dead again once OnDeath has run.
  void OnDamageDeath(items::DamageInfoPtr) {
    if (!_isDead) SetPuppetState(PuppetStates::Dead);
  }
  void OnPostDamage(items::DamageInfoPtr damageInfo);
  void GetUpDelayEnded() { _isGetUpDelayEnded = true; }
  void GetUpAnimationEnded() { _getUpAnimationDone = true; }
  void WatchWeights();
  void ReactOn(bool onGround);
  engine::Routine GroundCheckingRoutine();
  engine::Routine BalanceRegainRoutine(const core::AnimationInfo* animation);
  engine::Routine FallCheckRoutine();
  engine::Routine UnevenGroundCheckRoutine();
  engine::Routine RotationCheckRoutine();
  engine::Routine ModeSwitchRoutine(engine::Delegate<> callback);
  bool StandingCheckAllowed() const;
  int CastStandingRay(engine::Vector3& origin);
  engine::Transform* ContainerTransform() const;

  engine::Ref<DamageAbility> _damageAbility;
  engine::RoutineHandle _waitForBalanceRegainRoutine;
  engine::RoutineHandle _groundCheckingRoutine;
  int _groundHitsCount = 0;
  // Reused every frame to avoid allocation. At most 5 hits are kept, and only the first
  // _groundHitsCount entries belong to the latest cast.
  std::array<engine::RaycastHit, 5> _groundHits{};
  std::array<engine::RaycastHit, 10> _standingHits{};
  // Nearest ground under the hips, stored just before GetUp is requested. GetUp takes the standing
  // position and the ground normal from it.
  engine::RaycastHit _groundHit;
  engine::Ref<engine::RagdollMuscle> _hipsMuscle;
  engine::Ref<engine::RagdollPreset> _defaultHumanoidConfig;
  std::vector<engine::Ref<core::TagsComponent>> _puppetColliderTags;
  // The rotation mode and platform flags to give back after the fall. SwitchBodyOff overwrites the
  // host's live values, so these copies are what OnRegainBalance and RestorePlatformFlags rely on.
  RotationMode _cachedRotationMode = RotationMode::None;
  bool _cachedImpartPlatformMovement = false;
  bool _cachedImpartPlatformRotation = false;
  bool _cachedImpartPlatformVelocity = false;
  int _getUpAnimationTimerTag = 0;
  int _getUpDelayTimerTag = 0;
  bool _isGetUpDelayEnded = false;
  bool _isDead = false;
  // Second condition for regaining balance, beside finished weight tweens. It starts out true when
  // there is no clip to wait for.
  bool _getUpAnimationDone = false;
  engine::Delegate<> _weightsCallback;
  engine::Subscription _weightsWatch;
  bool _subscribedToPostDamage = false;
};

}  // namespace characters
