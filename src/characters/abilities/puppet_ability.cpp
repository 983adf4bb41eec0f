/*
 * Drives a ragdoll puppet between standing, fallen, getting up and dead. SetPuppetState decides
 * whether a change is allowed, blocks or unblocks the character's other abilities, and has
 * ApplyState record the state, start the weight tweens and switch the muscles' layers and tag
 * sets. What each state does to weights, layers and tags comes from tables that the constructor
 * fills and the Describe methods expose. Awake looks up the damage ability and caches settings,
 * enabling adds the listeners, and start needs a rig before it can prepare the muscles and set the
 * first state. Waits for tweens and mode switches run across frames and end in a callback, while
 * Kill and Freeze leave the rig itself to the next physics step.
 */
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
#include "engine/base/serde.h"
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
// Builds one weight's table from (state, target weight, tween seconds) tuples, so {GetUp, 1,
// 0.25f} becomes a row that tweens the weight to 1 in a quarter of a second. The two floats are
// easy to swap unnoticed. The easing is not part of the tuple and keeps WeightState's own default.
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
// Gives each of the four states a row with index 0. Used for layers this means physics layer 0,
// used for tags it means tag set 0, so until the rows are edited the muscles get the same index in
// each of these states.
std::vector<PuppetStateIndex> DefaultIndexRows() {
  std::vector<PuppetStateIndex> rows;
  for (PuppetStates s :
       {PuppetStates::Unpinned, PuppetStates::GetUp, PuppetStates::Normal, PuppetStates::Dead})
    rows.push_back({s, 0});
  return rows;
}
}  // namespace

// TargetWeight and TweenTime name the same members as the underscored fields, so there is one
// value behind both names. In these chains a Note belongs to the entry just before it; a new entry
// must go after the previous entry's Note, not between the two.
void WeightState::Describe(engine::TypeBuilder<WeightState>& type) {
  type.Field("_targetWeight", &WeightState::_targetWeight)
      .Note("The weight, from 0 to 1, that the ragdoll's weight is tweened to in this state.")
      .Field("_tweenTime", &WeightState::_tweenTime)
      .Note("How long the tween to the target weight takes, in seconds; 0 sets it at once.")
      .Field("_tweenEase", &WeightState::_tweenEase)
      .Note("The easing of the tween.")
      .Field("PuppetState", &WeightState::PuppetState)
      .Note("The puppet state that this row is for.")
      .Property("TargetWeight", &WeightState::_targetWeight, engine::FieldFlags::Runtime)
      .Property("TweenTime", &WeightState::_tweenTime, engine::FieldFlags::Runtime)
      .Property("TweenEase", &WeightState::GetTweenEase)
      .Note("The easing of the tween.");
}

// Row order matters in _weightStates, because UpdateWeights takes the first match. The Tween that
// UpdateWeights keeps in each behaviour is run-time state and is not registered here.
void WeightBehaviour::Describe(engine::TypeBuilder<WeightBehaviour>& type) {
  type.Field("_weightStates", &WeightBehaviour::_weightStates)
      .Note(
          "The weight's target in each puppet state; the first row for a state is used, and a state without "
          "a row leaves the weight alone.")
      .Field("_saveOnHumanoidConfigChange", &WeightBehaviour::_saveOnHumanoidConfigChange)
      .Note("Keeps this weight's value when a ragdoll preset is applied, rather than taking the preset's.")
      .Field("WeightType", &WeightBehaviour::WeightType)
      .Note(
          "Which of the ragdoll's weights this is: pinning (how hard the muscles hold the animation's "
          "position), mapping (how much the bones follow the ragdoll) or muscle strength.")
      .Property("WeightStates", &WeightBehaviour::_weightStates, engine::FieldFlags::Runtime)
      .Property("SaveOnHumanoidConfigChange", &WeightBehaviour::GetSaveOnHumanoidConfigChange)
      .Note("Whether the weight survives a preset change.");
}

// One row type serves two tables. In _layerStates the index is passed to SetLayer, in _tagStates
// to SwitchSet, so an index copied from one table to the other changes its meaning.
void PuppetStateIndex::Describe(engine::TypeBuilder<PuppetStateIndex>& type) {
  type.Field("_puppetState", &PuppetStateIndex::_puppetState)
      .Note("The puppet state that this row is for.")
      .Field("_stateIndex", &PuppetStateIndex::_stateIndex)
      .Note(
          "The physics layer (for the layer rows) or the tag set index (for the tag rows) that the puppet's "
          "colliders take in the state.")
      .Property("PuppetState", &PuppetStateIndex::GetPuppetState)
      .Note("The puppet state that this row is for.")
      .Property("StateIndex", &PuppetStateIndex::GetStateIndex)
      .Note("The layer or tag set index of the state.");
}

// Sets the default tables. Pinning and muscle strength are 1 while standing and 0 while fallen,
// and mapping is the reverse, so the bones follow the ragdoll just when the muscles no longer hold
// the animation.
PuppetAbility::PuppetAbility() {
  using S = PuppetStates;
  // Each cell is {state, target, seconds}. A fall is instant, since all Unpinned times are 0.
  // Getting up blends over 0.25 s: pinning 0 to 1, mapping 1 to 0, muscle 0 to 1. On death from
  // standing, pinning drops and mapping rises at once, while muscle strength fades from 1 to 0
  // over 0.25 s.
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

// Settings differ in when they are read. The fall, uneven ground and rotation switches are looked
// at in OnAbilityStart to start their routines, and _unpinOnDamageForce in OnAbilityEnable to add
// its listener. The weight, layer and tag rows are read again at each state change, so edits to
// them show from the next change on.
void PuppetAbility::Describe(engine::TypeBuilder<PuppetAbility>& type) {
  using P = PuppetAbility;
  type.Base<AbilityBase>()
      .Field("_ragdollRig", &P::_ragdollRig)
      .Note("The ragdoll rig that the puppet drives; without one, it does nothing.")
      .Field("_defaultState", &P::_defaultState)
      .Note("The state the puppet takes when it starts.")
      .Field("_weightBehaviours", &P::_weightBehaviours)
      .Note("How each of the ragdoll's weights changes with the puppet state.")
      .Field("_maxRigidbodiesVelocity", &P::_maxRigidbodiesVelocity)
      .Note(
          "The fastest any muscle may move as the puppet loses balance, in metres a second; faster muscles "
          "are slowed to it.")
      .Field("_useControllerGroundLayerMask", &P::_useControllerGroundLayerMask)
      .Note(
          "Takes as ground every layer that the character's own layer collides with; off uses the custom "
          "mask.")
      .Field("_customGroundLayerMask", &P::_customGroundLayerMask)
      .Note("The layers that count as ground, one bit a layer, when the character's layer is not used.")
      .Field("_groundDistanceToFallState", &P::_groundDistanceToFallState)
      .Note(
          "How far below the hips ground is looked for while the puppet lies, in metres; further counts as "
          "in the air.")
      .Field("_onGroundHumanoidConfig", &P::_onGroundHumanoidConfig)
      .Note("The ragdoll preset applied when the fallen puppet is on the ground.")
      .Field("_inAirHumanoidConfig", &P::_inAirHumanoidConfig)
      .Note("The ragdoll preset applied while the fallen puppet is in the air.")
      .Field("_canGetUp", &P::_canGetUp)
      .Note("Lets the fallen puppet get up once it lies still.")
      .Field("_hipsForwardDirection", &P::_hipsForwardDirection)
      .Note(
          "The hips' forward, in the hips' own frame: facing the ground it gets up from its front, else from "
          "its back.")
      .Field("_hipsUpwardDirection", &P::_hipsUpwardDirection)
      .Note(
          "The hips' up, in the hips' own frame (toward the head): getting up from the front turns the "
          "character along it, from the back against it.")
      .Field("_minGetUpDelay", &P::_minGetUpDelay)
      .Note("The least time the puppet lies before it may get up.")
      .Field("_minVelocityToGetUp", &P::_minVelocityToGetUp)
      .Note("The hips' speed at or below which the fallen puppet gets up, in metres a second.")
      .Field("_getUpAnimationEndTimeOffset", &P::_getUpAnimationEndTimeOffset)
      .Note(
          "Added to the get-up animation's length before balance is regained, in seconds; negative regains "
          "it sooner.")
      .Field("_canBeUnpinnedWhileGetUp", &P::_canBeUnpinnedWhileGetUp)
      .Note("Lets the puppet fall again while it is getting up.")
      .Field("_minForceToUnpinWhileGetUp", &P::_minForceToUnpinWhileGetUp)
      .Note("The least damage force, or contact speed, that makes the puppet fall while getting up.")
      .Field("_minForceToUnpinWhileGetUpOverrideByTag", &P::_minForceToUnpinWhileGetUpOverrideByTag)
      .Note("The least forces while getting up by the other object's tag, in place of the plain one.")
      .Field("_unpinOnFall", &P::_unpinOnFall)
      .Note(
          "Makes the puppet fall when it is off the ground with no ground within the fall distance below it.")
      .Field("_unpinOnFallDistanceToGround", &P::_unpinOnFallDistanceToGround)
      .Note(
          "How far below the check point ground must be for the puppet to keep standing in the air, in "
          "metres.")
      .Field("_unpinOnFallOriginOffset", &P::_unpinOnFallOriginOffset)
      .Note("Where the ground checks start, in metres in the character container's frame.")
      .Field("_unpinOnFallCheckTransformDownDirection", &P::_unpinOnFallCheckTransformDownDirection)
      .Note(
          "Casts the ground checks down along the container's own down; off casts along the ground direction "
          "below.")
      .Field("_unpinOnFallCheckGroundDirection", &P::_unpinOnFallCheckGroundDirection)
      .Note("The world direction of the ground checks when the container's down is not used.")
      .Field("_unpinOnUnevenGround", &P::_unpinOnUnevenGround)
      .Note("Makes the puppet fall when the ground under it is too steep.")
      .Field("_unpinOnUnevenGroundMainAxis", &P::_unpinOnUnevenGroundMainAxis)
      .Note("The up that the ground's slope is measured from, in world space.")
      .Field("_unpinOnUnevenGroundMaxAngle", &P::_unpinOnUnevenGroundMaxAngle)
      .Note("The slope, in degrees from the main axis, at which the puppet falls.")
      .Field("_unpinOnRotation", &P::_unpinOnRotation)
      .Note("Makes the puppet fall when the character tilts too far.")
      .Field("_unpinOnRotationMainAxis", &P::_unpinOnRotationMainAxis)
      .Note("The world direction that the tilt is measured from.")
      .Field("_unpinOnRotationCharacterAxis", &P::_unpinOnRotationCharacterAxis)
      .Note("The character's own axis whose tilt is measured.")
      .Field("_unpinOnRotationMaxAngle", &P::_unpinOnRotationMaxAngle)
      .Note("The tilt, in degrees, at which the puppet falls.")
      .Field("_unpinOnDamageForce", &P::_unpinOnDamageForce)
      .Note("Makes the puppet fall from damage whose force reaches the least force, pushing the hit muscle.")
      .Field("_minForceToUnpin", &P::_minForceToUnpin)
      .Note("The least damage force that makes the standing puppet fall.")
      .Field("_minForceOverrideByTag", &P::_minForceOverrideByTag)
      .Note("The least damage forces by the damager's tag, in place of the plain one.")
      .Field("_collidersToPushOnDamageForce", &P::_collidersToPushOnDamageForce)
      .Note(
          "The muscle colliders that damage can push: the one nearest the hit takes the force; empty lets no "
          "damage fell the puppet.")
      .Field("_unpinOnCharacterCollision", &P::_unpinOnCharacterCollision)
      .Note("Makes the puppet fall when a body hits the character hard enough.")
      .Field("_onCollisionStopMultiplier", &P::_onCollisionStopMultiplier)
      .Note(
          "Below 1, a body that fells the puppet keeps only 1 minus this share of its speed; 1 leaves it "
          "alone.")
      .Field("_unpinColliderChecker", &P::_unpinColliderChecker)
      .Note("Which colliders can fell the puppet by contact.")
      .Field("_minSpeedToUnpin", &P::_minSpeedToUnpin)
      .Note(
          "The least contact speed that fells the standing puppet, in metres a second (times the mass when "
          "multiplied).")
      .Field("_minSpeedToUnpinOverrideByTag", &P::_minSpeedToUnpinOverrideByTag)
      .Note("The least contact speeds by the other object's tag, in place of the plain one.")
      .Field("_multiplySpeedByMass", &P::_multiplySpeedByMass)
      .Note("Multiplies the contact speed by the hitting body's mass before comparing it.")
      .Field("_unpinMinCoDirection", &P::_unpinMinCoDirection)
      .Note(
          "How squarely a hit must come at the character to fell it: the least dot product of the hit's "
          "direction and the direction to the character, from -1 (any) to 1 (head-on).")
      .Field("_instantUnpinTags", &P::_instantUnpinTags)
      .Note("Objects carrying any of these tags fell the puppet on any contact.")
      .Field("_changeLayerOfPuppetColliders", &P::_changeLayerOfPuppetColliders)
      .Note("Moves the muscles' objects to the layer of each puppet state.")
      .Field("_layerStates", &P::_layerStates)
      .Note("The layer of the muscles' objects in each puppet state.")
      .Field("_changeTagSetOfPuppetColliders", &P::_changeTagSetOfPuppetColliders)
      .Note("Switches the muscles' tag sets with the puppet state.")
      .Field("_tagStates", &P::_tagStates)
      .Note("The tag set index of the muscles in each puppet state.")
      .Field("_hideEquipmentOnLoseBalance", &P::_hideEquipmentOnLoseBalance)
      .Note("Hides the held items of the slots to hide while the puppet lies or is dead.")
      .Field("_equipmentSlotsToHide", &P::_equipmentSlotsToHide)
      .Note("The slots whose held items are hidden.")
      .Field("_fixMusclesOnLoseBalance", &P::_fixMusclesOnLoseBalance)
      .Note("Snaps the muscles to the animated bones as the puppet falls, keeping their velocities.")
      .Field("_fixMusclesOnRegainBalance", &P::_fixMusclesOnRegainBalance)
      .Note("Snaps the muscles to the animated bones as the puppet stands again.")
      .Field("_killPuppetOnDeath", &P::_killPuppetOnDeath)
      .Note("Kills the ragdoll (it goes limp for good) when the character dies.")
      .Field("_freezePuppetOnDeath", &P::_freezePuppetOnDeath)
      .Note("Freezes the ragdoll when the character dies, unless it is killed.")
      .Field("_onDeathHumanoidConfig", &P::_onDeathHumanoidConfig)
      .Note("The ragdoll preset applied when the character dies.")
      .Field("_loseBalanceOnGroundAnimation", &P::_loseBalanceOnGroundAnimation)
      .Note("The animation played when the fallen puppet reaches the ground.")
      .Field("_loseBalanceInAirAnimation", &P::_loseBalanceInAirAnimation)
      .Note("The animation played while the fallen puppet is in the air.")
      .Field("_getUpFromFrontAnimation", &P::_getUpFromFrontAnimation)
      .Note("The animation played getting up from the front.")
      .Field("_getUpFromBackAnimation", &P::_getUpFromBackAnimation)
      .Note("The animation played getting up from the back.")
      .Field("_loseBalanceInputInfo", &P::_loseBalanceInputInfo)
      .Note("The button that makes the puppet fall.")
      .Field("OnLoseBalance", &P::OnLoseBalance)
      .Note("Raised when the puppet falls.")
      .Field("OnGetUp", &P::OnGetUp)
      .Note("Raised when the puppet starts getting up.")
      .Field("OnBalanceRegain", &P::OnBalanceRegain)
      .Note("Raised when the puppet stands again.")
      .Field("OnContactUnpin", &P::OnContactUnpin)
      .Note("Raised with the contact when a hit fells the puppet.")
      .Field("_showSetPuppetStateInfo", &P::_showSetPuppetStateInfo)
      .Note("Logs each change of the puppet state.")
      .Property("CanGetUp", &P::_canGetUp)
      .Property("PuppetState", &P::PuppetState)
      .Note("The puppet's state: standing (Normal), fallen (Unpinned), getting up, or dead.")
      .Property("HipsForwardDirection", &P::GetHipsForwardDirection)
      .Note("The hips' forward, in the hips' frame.")
      .Property("HipsUpwardDirection", &P::GetHipsUpwardDirection)
      .Note("The hips' up, in the hips' frame.")
      .Operation("SetPuppetStateNormal", &P::SetPuppetStateNormal)
      .Note("Makes the puppet stand, unblocking other abilities.")
      .Operation("SetPuppetStateUnpinned", &P::SetPuppetStateUnpinned)
      .Note("Makes the puppet fall, unless it is getting up and may not fall then.")
      .Operation("SetPuppetStateGetUp", &P::SetPuppetStateGetUp)
      .Note("Makes the puppet get up, if it may and has lain long enough.")
      .Operation("SetPuppetStateDead", &P::SetPuppetStateDead)
      .Note("Makes the puppet dead: the body stops and the death rules apply.")
      .Operation("Kill", &P::Kill)
      .Note("Makes the puppet dead and kills the ragdoll on the next physics step.")
      .Operation("Freeze", &P::Freeze)
      .Note("Makes the puppet dead and freezes the ragdoll on the next physics step.")
      .Operation("FixMusclePositionsAndRotations", &P::FixMusclePositionsAndRotations)
      .Note("Snaps the muscles to the animated bones, keeping their velocities.");
}

// Returns a bit mask with one bit per layer. With the controller option on, it is rebuilt on each
// call from the collision matrix, so a change of the object's layer or of the matrix is picked up
// without further work.
uint32_t PuppetAbility::GetGroundLayerMask() const {
  if (!_useControllerGroundLayerMask) return _customGroundLayerMask;
  const int layer = GetSceneObject().GetLayer();
  uint32_t mask = 0;
  // Tests all 32 layers that fit the mask. If the object's layer ignores only layer 3, every bit
  // but bit 3 is set, giving 0xFFFFFFF7. The unsigned 1u keeps the shift to bit 31 well defined.
  for (int other = 0; other < 32; ++other)
    if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1u << other;
  return mask;
}

// Never returns null: without a controller or a container it falls back to this object's own
// transform, so callers can use the result unchecked.
engine::Transform* PuppetAbility::ContainerTransform() const {
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host ? host->GetCharacterContainer() : nullptr;
  return container ? &container->GetTransform() : &GetTransform();
}

// A missing DamageAbility is logged but does not stop the puppet. The reference stays null, and
// enabling and disabling then skip the damage listeners.
void PuppetAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  AbilityController* host = GetAbilityController();
  DamageAbility* damage = nullptr;
  if (!host || !host->TryGetAbility(damage))
    engine::Log::Error("[PuppetAbility]: {} carries no DamageAbility", GetPath());
  _damageAbility = damage;
  // Read in awake, ahead of the first state that OnAbilityStart sets, so it holds the rig's preset
  // from before any state change could apply another one.
  if (engine::RagdollRig* rig = _ragdollRig.Get()) _defaultHumanoidConfig = rig->GetPreset();
  if (host) {
    _cachedRotationMode = host->GetRotationMode();
    _cachedImpartPlatformMovement = host->GetImpartPlatformMovement();
    _cachedImpartPlatformRotation = host->GetImpartPlatformRotation();
    _cachedImpartPlatformVelocity = host->GetImpartPlatformVelocity();
  }
  // The instance ID keeps the timers of two puppets apart, and the suffix keeps this puppet's two
  // timers apart. Sharing a tag would let one timer be taken for the other.
  _getUpAnimationTimerTag = engine::StableHash(fmt::format("{0}_GetUpAnimationTimer", GetInstanceID()));
  _getUpDelayTimerTag = engine::StableHash(fmt::format("{0}_GetUpDelayTimer", GetInstanceID()));
}

// The rig listeners are added before the check for the damage ability, so a character without one
// still reacts when its rig dies or freezes.
void PuppetAbility::OnAbilityEnable() {
  if (engine::RagdollRig* rig = _ragdollRig.Get()) {
    rig->OnDeath.AddListener(engine::Bind(this, &PuppetAbility::OnRigDeathOrFreeze));
    rig->OnFreeze.AddListener(engine::Bind(this, &PuppetAbility::OnRigDeathOrFreeze));
  }
  DamageAbility* damage = _damageAbility.Get();
  if (!damage) return;
  // Remembers whether the listener was added, because _unpinOnDamageForce may change while the
  // ability is enabled. OnAbilityDisable goes by this copy and so removes exactly what was added.
  // Switching the option on while enabled adds no listener until the next enable.
  _subscribedToPostDamage = _unpinOnDamageForce;
  if (_subscribedToPostDamage)
    damage->_damagableInfo.OnPostDamage.AddListener(engine::Bind(this, &PuppetAbility::OnPostDamage));
  damage->_damagableInfo.OnDeath.AddListener(engine::Bind(this, &PuppetAbility::OnDamageDeath));
}

// Mirrors OnAbilityEnable. A listener added there must be removed here, or enabling again would
// add it a second time.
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

// Prepares the muscles and then sets the first state. Without a rig it logs an error and returns
// before any routine is started or any state is set.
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
      // The rig is told to ignore the capsule, and the mover to ignore each muscle collider. The
      // colliders are taken as they are now, so one added to a muscle later is not covered.
      for (int i = 0; i < rig->GetMuscleCount(); ++i)
        for (const auto& collider : rig->GetMuscle(i)->GetColliders())
          if (collider) mover->IgnoreCollision(*collider);
    }
  // Has to come before SetPuppetState below, which switches the tag sets through this list. A
  // muscle without a body or a TagsComponent leaves a null entry, which ChangePuppetCollidersTag
  // skips. The list is filled only if the option is on at this point.
  if (_changeTagSetOfPuppetColliders) {
    _puppetColliderTags.clear();
    for (int i = 0; i < rig->GetMuscleCount(); ++i) {
      engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody();
      _puppetColliderTags.emplace_back(body ? body->GetSceneObject().GetComponent<core::TagsComponent>()
                                            : nullptr);
    }
  }
  // Each check runs as its own routine, started only if its switch is on now; turning a switch on
  // later does not by itself start the routine.
  if (_unpinOnFall) StartRoutine(FallCheckRoutine());
  if (_unpinOnUnevenGround) StartRoutine(UnevenGroundCheckRoutine());
  if (_unpinOnRotation) StartRoutine(RotationCheckRoutine());
  // Snaps the muscles to the animated bones first, so that the first state's weights act on a
  // ragdoll that already matches the pose.
  FixMusclePositionsAndRotations();
  SetPuppetState(_defaultState);
}

void PuppetAbility::OnInitPlayerInput() {
  SubscribeToInputEvents(_loseBalanceInputInfo);
}
void PuppetAbility::OnDeinitPlayerInput() {
  UnsubscribeFromInputEvents(_loseBalanceInputInfo);
}

// Goes through SetPuppetState like any other fall, so the button has no effect on a dead or
// already fallen puppet, nor on one that is getting up while _canBeUnpinnedWhileGetUp is off.
void PuppetAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (_isActive && SameInput(_loseBalanceInputInfo, data, false)) SetPuppetState(PuppetStates::Unpinned);
}

// Entry point for a state change. The callback waits for the weight tweens, whereas the state's
// event is raised within this call, so OnBalanceRegain listeners may still see weights on the
// move. A refused change leaves everything as it was and runs neither the callback nor the event.
void PuppetAbility::SetPuppetState(PuppetStates state, engine::Delegate<> callback) {
  // Death is final: once _isDead is set, no later state is applied. Here, as when the puppet is
  // already in the wanted state, the callback runs at once, so a caller waiting for it is not left
  // hanging.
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
      // PuppetState still holds the old state here, since ApplyState overwrites it only further
      // down. The test must therefore stay above that call.
      if (PuppetState == PuppetStates::GetUp && !_canBeUnpinnedWhileGetUp) return;
      BlockOtherAbilities();
      // Slows muscles that are too fast before the weights let go, so the ragdoll does not start
      // its fall with extreme speeds. An infinite limit means no limit and skips the loop.
      if (rig && _maxRigidbodiesVelocity != std::numeric_limits<float>::infinity()) {
        for (int i = 0; i < rig->GetMuscleCount(); ++i) {
          engine::RagdollMuscle* muscle = rig->GetMuscle(i);
          auto clamp = [this](Vector3 v) {
            const float length = glm::length(v);
            // Scales the vector and so keeps its direction. With a limit of 10, (0, -20, 0) has
            // length 20 and is multiplied by 10/20, giving (0, -10, 0). A vector within the limit
            // is returned unchanged, and a zero vector is never divided by its length.
            return length > _maxRigidbodiesVelocity ? v * (_maxRigidbodiesVelocity / length) : v;
          };
          // Both velocities are limited: the body's own and the mapped one that the muscle keeps
          // beside it.
          if (engine::Rigidbody* body = muscle->GetRigidbody()) body->SetVelocity(clamp(body->GetVelocity()));
          muscle->SetMappedVelocity(clamp(muscle->GetMappedVelocity()));
        }
      }
      ApplyState(state, std::move(callback));
      // LoseBalance needs the rig in Active mode. If the rig is in another mode, the switch starts
      // now and LoseBalance runs once the rig reports it finished, which can be after
      // OnLoseBalance has been raised. Otherwise, or without a rig, it runs directly.
      if (rig && rig->GetMode() != engine::RagdollRig::Mode::Active)
        SetPuppetMode(engine::RagdollRig::Mode::Active, true,
                      engine::Bind(this, &PuppetAbility::LoseBalance));
      else
        LoseBalance();
      OnLoseBalance.Invoke();
      break;
    case PuppetStates::GetUp:
      // Both conditions must hold: getting up is allowed and the lying delay has run out. A call
      // that comes too early is dropped, not queued, so the caller has to ask again.
      if (!_canGetUp || !_isGetUpDelayEnded) return;
      ApplyState(state, std::move(callback));
      GetUp();
      OnGetUp.Invoke();
      break;
    case PuppetStates::Dead:
      // Other abilities are blocked again even when the puppet was already lying, because death
      // can also come straight from standing, where they are unblocked.
      BlockOtherAbilities();
      ApplyState(state, std::move(callback));
      OnDeath();
      break;
  }
}

// Does the part that all states share: log, record, weights, layers and tags, then the wait for
// the callback. It checks nothing itself; SetPuppetState has to decide first whether the change is
// allowed.
void PuppetAbility::ApplyState(PuppetStates state, engine::Delegate<> callback) {
  if (_showSetPuppetStateInfo)
    engine::Log::Info("[PuppetAbility]: SetPuppetState | State = {0} | Previous state = {1}",
                      engine::EnumToString(state), engine::EnumToString(PuppetState));
  // Stands after the log line, which prints the previous state, and before UpdateWeights, which
  // picks its rows by PuppetState.
  PuppetState = state;
  UpdateWeights();
  ChangePuppetCollidersLayer(state);
  if (!callback) return;
  // The lambda must dispose of the very subscription that Every is about to return, so the
  // subscription lives in a shared pointer created beforehand and captured by copy.
  auto subscription = std::make_shared<engine::Subscription>();
  *subscription = Every(engine::StreamKind::Frame, engine::Bind(this, [this, subscription, callback] {
                          // Looks at whichever tweens are playing now. If another state change
                          // replaces them before they finish, this callback waits for the new ones
                          // too.
                          if (!IsAllWeightTweensCompleted()) return;
                          // Disposed before the callback runs, so it fires only once even if it
                          // changes the state again.
                          subscription->Dispose();
                          callback.Invoke();
                        }));
}

// Reads 0 without a rig. The default branch stands for muscle strength; a new weight type needs
// its own case here and in SetWeight, or it would act on the muscle weight.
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

// Starts a tween for each weight that has to change in the current state. A tween still playing is
// killed first, or two would write the same weight. If the puppet is felled with pinning at 0.5 on
// its way to 1, that tween ends and a new one takes the weight to 0. The tweens run on the fixed
// update, in step with physics.
void PuppetAbility::UpdateWeights() {
  for (WeightBehaviour& behaviour : _weightBehaviours) {
    if (behaviour.Tween.IsActive() && behaviour.Tween.IsPlaying()) behaviour.Tween.Kill();
    const WeightState* row = nullptr;
    for (const WeightState& cell : behaviour._weightStates)
      if (!row && cell.PuppetState == PuppetState) row = &cell;
    // A state without a row leaves the weight where it is, and a weight already on target gets no
    // tween. Going from a finished GetUp to Normal, pinning is 1 and its target is 1, so nothing
    // starts.
    if (!row || row->_targetWeight == GetWeight(behaviour.WeightType)) continue;
    // Copied because the tween's lambdas outlive this loop; capturing the value leaves them
    // without a reference to the behaviour.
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

// Counts a tween as running only while it is both active and playing. Weights that UpdateWeights
// skipped therefore do not hold up a waiting callback.
bool PuppetAbility::IsAllWeightTweensCompleted() const {
  for (const WeightBehaviour& behaviour : _weightBehaviours)
    if (behaviour.Tween.IsActive() && behaviour.Tween.IsPlaying()) return false;
  return true;
}

// Switches the rig's mode now or on the next physics step, and in both cases calls back only when
// the rig has finished switching. Without a rig it returns and the callback is not run.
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
      // The rig is looked up again because it may be gone by the time the physics step comes.
      if (engine::RagdollRig* r = _ragdollRig.Get()) r->SetMode(mode, true);
      StartRoutine(ModeSwitchRoutine(callback));
    }));
}

// Takes the delegate by value so that the coroutine keeps its own copy while suspended. The rig is
// tested on each pass, so losing it ends the wait and the callback still runs.
engine::Routine PuppetAbility::ModeSwitchRoutine(engine::Delegate<> callback) {
  while (_ragdollRig && _ragdollRig->IsSwitchingMode()) co_yield nullptr;
  callback.Invoke();
}

// The state changes at once, while the rig is killed on the next physics step. SetPuppetState
// ignores a puppet that is already dead, but the rig call is queued all the same, so Kill still
// reaches the ragdoll of a character that died earlier.
void PuppetAbility::Kill() {
  SetPuppetState(PuppetStates::Dead);
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, [this] {
      if (engine::RagdollRig* rig = _ragdollRig.Get()) rig->Kill();
      // Applies the Dead rows once more after the rig call, so that they have the last word on the
      // muscles' layers and tag sets.
      ChangePuppetCollidersLayer(PuppetStates::Dead);
    }));
}

// Follows the same order as Kill: dead state first, then the rig on the next physics step, then
// the Dead layers and tags again.
void PuppetAbility::Freeze() {
  SetPuppetState(PuppetStates::Dead);
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, [this] {
      if (engine::RagdollRig* rig = _ragdollRig.Get()) rig->Freeze();
      ChangePuppetCollidersLayer(PuppetStates::Dead);
    }));
}

// Applies a preset but lets chosen weights survive it. A null preset changes nothing, so a preset
// field may be left empty.
void PuppetAbility::ApplyHumanoidConfig(engine::RagdollPreset* preset) {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!preset || !rig) return;
  // Must be read before ApplyPreset, which may overwrite all three weights.
  const float mapping = rig->GetMappingWeight(), pin = rig->GetPinWeight(), muscle = rig->GetMuscleWeight();
  rig->ApplyPreset(preset);
  for (auto [type, saved] : {std::pair{WeightTypes::Pinning, pin}, std::pair{WeightTypes::Mapping, mapping},
                             std::pair{WeightTypes::Muscle, muscle}}) {
    // The first behaviour of the type decides, and later ones are ignored. With pinning at 0.4 and
    // a preset that sets 1, the weight goes back to 0.4 if the behaviour saves it and stays 1 if
    // not. A type without a behaviour keeps the preset's value.
    for (const WeightBehaviour& behaviour : _weightBehaviours) {
      if (behaviour.WeightType != type) continue;
      if (behaviour._saveOnHumanoidConfigChange) SetWeight(type, saved);
      break;
    }
  }
}

// Switches the tag sets as well, and does so before its own checks, so tags change even when the
// layer option is off.
void PuppetAbility::ChangePuppetCollidersLayer(PuppetStates state) {
  ChangePuppetCollidersTag(state);
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!_changeLayerOfPuppetColliders || !rig) return;
  for (const PuppetStateIndex& row : _layerStates) {
    // Only the first row for the state counts. Without one the muscles keep the layer of the
    // previous state.
    if (row._puppetState != state) continue;
    for (int i = 0; i < rig->GetMuscleCount(); ++i)
      if (engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody())
        body->GetSceneObject().SetLayer(row._stateIndex);
    return;
  }
}

// Works on the list gathered in OnAbilityStart and not on the rig, so it needs no rig check. As
// with the layers, the first row for the state wins and a missing row changes nothing.
void PuppetAbility::ChangePuppetCollidersTag(PuppetStates state) {
  if (!_changeTagSetOfPuppetColliders) return;
  for (const PuppetStateIndex& row : _tagStates) {
    if (row._puppetState != state) continue;
    for (const auto& tags : _puppetColliderTags)
      if (tags) tags->SwitchSet(row._stateIndex);
    return;
  }
}

// Wraps the rig's own snap so that the jump to the animated pose does not cost the bodies their
// momentum, which matters when the puppet is snapped in the middle of a fall.
void PuppetAbility::FixMusclePositionsAndRotations() {
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!rig) return;
  const int count = rig->GetMuscleCount();
  // One (linear, angular) pair per muscle, stored under the muscle's index. Muscles without a body
  // keep their slot so that the indices still match when the values are restored.
  std::vector<std::pair<Vector3, Vector3>> velocities(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody())
      velocities[static_cast<size_t>(i)] = {body->GetVelocity(), body->GetAngularVelocity()};
  rig->FixMusclePositionsAndRotations();
  for (int i = 0; i < count; ++i)
    if (engine::Rigidbody* body = rig->GetMuscle(i)->GetRigidbody()) {
      // Restored only after the snap; set earlier, the velocities could be lost to it.
      body->SetVelocity(velocities[static_cast<size_t>(i)].first);
      body->SetAngularVelocity(velocities[static_cast<size_t>(i)].second);
    }
}

}  // namespace characters
