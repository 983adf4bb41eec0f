/*
 * Takes a character into a seat of a nearby IDrivable, passes its input on while seated and gets
 * it out again. IsAccessibleVehicleNearby stores a vehicle, EnterVehicle claims the seat and
 * starts the way in, and TakeSeat completes it and starts the synchronisation with the seat point.
 * There are four ways out: ExitVehicle, LetOutWhereItStands, OnVehicleDestroyed and
 * OnThrowOutFromVehicle. The entering, in-vehicle and exiting flags decide which steps may run,
 * and late callbacks check them. What EnterVehicle switches off (ground constraint, collisions,
 * ragdoll, platform settings, other abilities), each way out has to switch on again.
 */
#include "characters/abilities/drivable_ability.h"

#include <fmt/format.h>

#include <memory>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/jump_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace characters {

void VehicleAbilityInputInfo::Describe(engine::TypeBuilder<VehicleAbilityInputInfo>& type) {
  type.Field("_vehicleAbilityIndex", &VehicleAbilityInputInfo::_vehicleAbilityIndex)
      .Note("The index of the vehicle ability that the button uses.")
      .Field("_useAbilityInputInfo", &VehicleAbilityInputInfo::_useAbilityInputInfo)
      .Note("The button that uses the vehicle ability while held.")
      .Property("VehicleAbilityIndex", &VehicleAbilityInputInfo::GetVehicleAbilityIndex)
      .Note("The index of the vehicle ability that the button uses.")
      .Property("UseAbilityInputInfo", &VehicleAbilityInputInfo::GetUseAbilityInputInfo)
      .Note("The button that uses the vehicle ability.");
}

void VehicleSeatInputInfo::Describe(engine::TypeBuilder<VehicleSeatInputInfo>& type) {
  type.Field("_vehicleSeatIndex", &VehicleSeatInputInfo::_vehicleSeatIndex)
      .Note("The seat, from 0 (the driver's), that the button enters and leaves.")
      .Field("_enterInputInfo", &VehicleSeatInputInfo::_enterInputInfo)
      .Note("The button that enters the seat of a nearby vehicle, and leaves it again.")
      .Property("VehicleSeatIndex", &VehicleSeatInputInfo::GetVehicleSeatIndex)
      .Note("The seat that the button enters and leaves.")
      .Property("EnterInputInfo", &VehicleSeatInputInfo::GetEnterInputInfo)
      .Note("The button that enters and leaves the seat.");
}

void VehicleSeatAnimationInfo::Describe(engine::TypeBuilder<VehicleSeatAnimationInfo>& type) {
  type.Field("_vehicleSeatIndex", &VehicleSeatAnimationInfo::_vehicleSeatIndex)
      .Note("The seat, from 0 (the driver's), that the animation is for.")
      .Field("_seatAnimationInfo", &VehicleSeatAnimationInfo::_seatAnimationInfo)
      .Note("The animation played for the seat.")
      .Property("VehicleSeatIndex", &VehicleSeatAnimationInfo::GetVehicleSeatIndex)
      .Note("The seat that the animation is for.")
      .Property("SeatAnimationInfo", &VehicleSeatAnimationInfo::GetSeatAnimationInfo)
      .Note("The animation played for the seat.");
}

void DrivableAbility::Describe(engine::TypeBuilder<DrivableAbility>& type) {
  using D = DrivableAbility;
  type.Base<AbilityBase>()
      .Field("_checkNearbyVehicleRaycaster", &D::_checkNearbyVehicleRaycaster)
      .Note(
          "The cast that finds a vehicle nearby, on the hit collider's object, its children or its parents.")
      .Field("_checkNearbyVehicleCollider", &D::_checkNearbyVehicleCollider)
      .Note("Which colliders the vehicle cast may take.")
      .Field("_syncUpdateType", &D::_syncUpdateType)
      .Note(
          "When the seated character is moved to its seat point: every frame, every physics step or after "
          "each frame; another value does not move it.")
      .Field("_moveTweenOnEnter", &D::_moveTweenOnEnter)
      .Note("Glides the character to the enter point on entering (without an enter point, it sits at once).")
      .Field("_vehicleEnterMoveDuration", &D::_vehicleEnterMoveDuration)
      .Note("How long the glide to the enter point takes, in seconds.")
      .Field("_jumpTweenOnEnter", &D::_jumpTweenOnEnter)
      .Note("Jumps the character to the enter point on entering, when it does not glide.")
      .Field("_vehicleEnterJumpHeight", &D::_vehicleEnterJumpHeight)
      .Note("How high the jump to the enter point goes, in metres.")
      .Field("_vehicleEnterJumpDuration", &D::_vehicleEnterJumpDuration)
      .Note("How long the jump to the enter point takes, in seconds.")
      .Field("_rotateAccordingEnterTransform", &D::_rotateAccordingEnterTransform)
      .Note("Turns the character to the enter point's rotation during the glide or jump.")
      .Field("_scaleAccordingEnterTransform", &D::_scaleAccordingEnterTransform)
      .Note(
          "Scales the character to the enter point's scale during the glide or jump, and back to its own on "
          "leaving.")
      .Field("_hideCharacterRenderersOnEnter", &D::_hideCharacterRenderersOnEnter)
      .Note("Hides the character's renderers while it sits in the vehicle.")
      .Field("_hideEquipmentRenderersOnEnter", &D::_hideEquipmentRenderersOnEnter)
      .Note("Hides the held items of the slots to hide while the character sits in the vehicle.")
      .Field("_equipmentSlotsToHide", &D::_equipmentSlotsToHide)
      .Note("The slots whose held items are hidden while seated.")
      .Field("_jumpOnExit", &D::_jumpOnExit)
      .Note("Leaves the vehicle with a jump of the character's jump ability, in place of a glide.")
      .Field("_jumpOnExitHoldTime", &D::_jumpOnExitHoldTime)
      .Note(
          "How long the jump on leaving is held before it stops (0.5 seconds of physics time unless given).")
      .Field("_moveTweenOnExit", &D::_moveTweenOnExit)
      .Note("Glides the character to the exit point on leaving.")
      .Field("_vehicleExitMoveDuration", &D::_vehicleExitMoveDuration)
      .Note("How long the glide to the exit point takes, in seconds.")
      .Field("_jumpTweenOnExit", &D::_jumpTweenOnExit)
      .Note("Jumps the character to the exit point on leaving, when it does not glide.")
      .Field("_vehicleExitJumpHeight", &D::_vehicleExitJumpHeight)
      .Note("How high the jump to the exit point goes, in metres.")
      .Field("_vehicleExitJumpDuration", &D::_vehicleExitJumpDuration)
      .Note("How long the jump to the exit point takes, in seconds.")
      .Field("_unpinOnExit", &D::_unpinOnExit)
      .Note(
          "Turns the character into a ragdoll carried on by the vehicle's velocity, when it leaves faster "
          "than the unpin speed.")
      .Field("_vehicleExitSpeedToUnpin", &D::_vehicleExitSpeedToUnpin)
      .Note("The vehicle speed above which leaving it ragdolls the character, in metres a second.")
      .Field("_throwOutDamageValueMultiplier", &D::_throwOutDamageValueMultiplier)
      .Note("The damage done per unit of the throw-out force when the vehicle throws the character out.")
      .Field("_throwOutDamageForceMultiplier", &D::_throwOutDamageForceMultiplier)
      .Note("Multiplies the throw-out force given to the ragdoll's muscles.")
      .Field("_throwOutForceMode", &D::_throwOutForceMode)
      .Note("The force mode of the throw-out push on the ragdoll's muscles.")
      .Field("_unpinOnVehicleDestroy", &D::_unpinOnVehicleDestroy)
      .Note(
          "Ragdolls the character when its vehicle is destroyed; off (or with the instant death flag) kills "
          "it.")
      .Field("_instantDeathOnVehicleDestroy", &D::_instantDeathOnVehicleDestroy)
      .Note("Kills the character when its vehicle is destroyed, ragdolled or not.")
      .Field("_vehicleEntersAnimations", &D::_vehicleEntersAnimations)
      .Note("The animations played on entering, by seat.")
      .Field("_vehicleSeatsAnimations", &D::_vehicleSeatsAnimations)
      .Note("The animations played while seated, by seat.")
      .Field("_vehicleExitsAnimations", &D::_vehicleExitsAnimations)
      .Note("The animations played on leaving, by seat; without one, locomotion plays again.")
      .Field("_vehicleThrowOutAnimation", &D::_vehicleThrowOutAnimation)
      .Note("The animation played when the vehicle throws the character out.")
      .Field("_vehicleEnterExitInputInfos", &D::_vehicleEnterExitInputInfos)
      .Note("The buttons that enter and leave each seat.")
      .Field("_useMovementInputForMotor", &D::_useMovementInputForMotor)
      .Note(
          "Drives with the movement input (forward for the motor, sideways for steering); off drives the "
          "motor with the gas and brake buttons.")
      .Field("_gasInputInfo", &D::_gasInputInfo)
      .Note("The button that gives full motor while held, without movement input driving.")
      .Field("_brakeInputInfo", &D::_brakeInputInfo)
      .Note("The button that gives full reverse motor while held, without movement input driving.")
      .Field("_handbrakeInputInfo", &D::_handbrakeInputInfo)
      .Note("The button that holds the handbrake.")
      .Field("_vehicleAbilityInputInfos", &D::_vehicleAbilityInputInfos)
      .Note("The buttons that use the vehicle's abilities.")
      .Field("_onVehicleEnter", &D::_onVehicleEnter)
      .Note("Raised when the character starts entering a vehicle.")
      .Field("_onVehicleExit", &D::_onVehicleExit)
      .Note("Raised when the character is out of its vehicle, whichever way it left.")
      .Property("IsEnteringVehicle", &D::_isEnteringVehicle)
      .Note("Whether the character is on its way into a seat.")
      .Property("IsExitingVehicle", &D::_isExitingVehicle)
      .Note("Whether the character is on its way out of a vehicle.")
      .Property("IsInVehicle", &D::_isInVehicle)
      .Note("Whether the character sits in a vehicle.")
      .Property("SeatIndex", &D::_seatIndex)
      .Note("The seat the character takes or holds, from 0 (the driver's).")
      .Operation("IsAccessibleVehicleNearby", &D::IsAccessibleVehicleNearby)
      .Note(
          "Casts for a vehicle whose given seat the character may take, and keeps it for entering; true when "
          "one is found.")
      .Operation("EnterVehicle", &D::EnterVehicle)
      .Note(
          "Enters the given seat of the vehicle found nearby, if the ability is active and the character is "
          "not in or moving to a vehicle; true when it starts entering.")
      .Operation("ExitVehicle", &D::ExitVehicle)
      .Note("Leaves the vehicle the character sits in, by a jump, glide or at once.")
      .Operation("SetMotor", &D::SetMotor)
      .Note(
          "Gives the vehicle the motor value, -1 to 1 (0 while the ability is off), if the character sits in "
          "one.")
      .Operation("SetSteering", &D::SetSteering)
      .Note(
          "Gives the vehicle the steering value, -1 to 1 (0 while the ability is off), if the character sits "
          "in one.")
      .Operation("SetHandbrake", &D::SetHandbrake)
      .Note(
          "Puts the vehicle's handbrake on or off (off while the ability is off), if the character sits in "
          "one.")
      .Operation("StartUseVehicleAbility", &D::StartUseVehicleAbility)
      .Note("Starts the vehicle's ability of the given index, if the character sits in a vehicle.")
      .Operation("StopUseVehicleAbility", &D::StopUseVehicleAbility)
      .Note("Stops the vehicle's ability of the given index, if the character sits in a vehicle.")
      .Operation("OnVehicleDestroyed", &D::OnVehicleDestroyed)
      .Note(
          "Takes the character out of a vehicle that is gone: lays it down at the first exit point, then "
          "ragdolls or kills it.")
      .Operation("SwitchMeshRenderers", &D::SwitchMeshRenderers)
      .Note("Shows or hides the held items of every slot.");
}

DrivableAbility::DrivableAbility() {
  _jumpOnExitHoldTime.Time = core::DoubleValue(0.5);
  _jumpOnExitHoldTime.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
}

void DrivableAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  const std::string typeName = FullTypeName(*this);
  // The id is built from the instance and the type, so KillById stops this ability's tweens and
  // leaves those of other characters and abilities running.
  _tweensID = engine::StableHash(fmt::format("{0}_{1}_Tweens", GetInstanceID(), typeName));
  if (_jumpOnExit)
    _cachedJumpTimerTag = engine::StableHash(fmt::format("{0}_{1}_Jump", GetInstanceID(), typeName));
  AbilityController* host = GetAbilityController();
  if (!host) return;
  // These three are read once, here, and are what RestoreImpartPlatform puts back after a ride.
  // EnterVehicle overwrites them on the host, so they cannot be read back from it later.
  _cachedImpartPlatformMovement = host->GetImpartPlatformMovement();
  _cachedImpartPlatformRotation = host->GetImpartPlatformRotation();
  _cachedImpartPlatformVelocity = host->GetImpartPlatformVelocity();
  _puppetAbility = host->GetAbility<PuppetAbility>();
}

// --- Small pieces --------------------------------------------------------------------------

engine::Transform& DrivableAbility::Container() const {
  // The container is what gets parented to the vehicle's points; a character without one is
  // parented by its own transform. A controller must exist, which EnterVehicle checks before the
  // first use.
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host->GetCharacterContainer();
  return container ? container->GetTransform() : host->GetTransform();
}

engine::SceneObject& DrivableAbility::Owner() const {
  return GetAbilityController()->GetSceneObject();
}

// Looks up the current seat's point in any of the vehicle's lists and returns null when the list
// is too short or the entry is empty. With _seatIndex 2 and two points the result is null, and
// each caller has its own fallback: EnterVehicle sits down at once, ExitVehicle uses the
// container's place, and TakeSeat lets the character out.
engine::Transform* DrivableAbility::SeatPoint(
    const std::vector<engine::Ref<engine::Transform>>& points) const {
  if (_seatIndex < 0 || _seatIndex >= static_cast<int>(points.size())) return nullptr;
  return points[static_cast<size_t>(_seatIndex)].Get();
}

// The first row for the seat wins. The pointer goes into the list itself, so it holds only while
// that list is not changed.
const core::AnimationInfo* DrivableAbility::SeatAnimation(
    const std::vector<VehicleSeatAnimationInfo>& rows) const {
  for (const VehicleSeatAnimationInfo& row : rows)
    if (row._vehicleSeatIndex == _seatIndex) return &row._seatAnimationInfo;
  return nullptr;
}

// Null and empty animations are ignored, so the result of SeatAnimation can be passed in
// unchecked.
void DrivableAbility::PlayAnimation(const core::AnimationInfo* info) {
  AnimationMonitor* monitor = GetAbilityController()->GetAnimationMonitor();
  if (monitor && info && info->IsExist()) monitor->PlayAnimation(*info);
}

// _seatIndex must be set before this runs, because it selects the throw-out row to join. A vehicle
// may have fewer rows than seats; _listenedThrowOutRow then stays at -1 and only the destroyed
// event is heard.
void DrivableAbility::ListenToVehicle(IDrivable& vehicle) {
  vehicle.GetOnVehicleDestroyed().AddListener(engine::Bind(this, &DrivableAbility::OnVehicleDestroyed));
  auto& rows = vehicle.GetThrowOutPointsObjects();
  _listenedThrowOutRow = -1;
  if (_seatIndex >= 0 && _seatIndex < static_cast<int>(rows.size())) {
    rows[static_cast<size_t>(_seatIndex)].OnThrowOut().AddListener(
        engine::Bind(this, &DrivableAbility::OnThrowOutFromVehicle));
    _listenedThrowOutRow = _seatIndex;
  }
  _listenedVehicle = engine::Ref<IDrivable>(&vehicle);
}

// Leaves the vehicle and row that were joined, whatever _vehicleController and _seatIndex hold by
// now. A second call does no harm, as the first one empties _listenedVehicle.
void DrivableAbility::StopListeningToVehicle() {
  if (IDrivable* vehicle = _listenedVehicle.Get()) {
    vehicle->GetOnVehicleDestroyed().RemoveListener(engine::Bind(this, &DrivableAbility::OnVehicleDestroyed));
    auto& rows = vehicle->GetThrowOutPointsObjects();
    // The range is checked again because the vehicle's list may have become shorter since the row
    // was joined.
    if (_listenedThrowOutRow >= 0 && _listenedThrowOutRow < static_cast<int>(rows.size()))
      rows[static_cast<size_t>(_listenedThrowOutRow)].OnThrowOut().RemoveListener(
          engine::Bind(this, &DrivableAbility::OnThrowOutFromVehicle));
  }
  _listenedVehicle = {};
  _listenedThrowOutRow = -1;
}

// A vehicle keeps the last values it was given: with BaseDrivable, a motor of 1 stays 1 after the
// driver is gone. This has to come before the seat is given up, while the owner is still its
// occupant.
void DrivableAbility::ReleaseControls(IDrivable& vehicle) {
  engine::SceneObject& owner = Owner();
  vehicle.SetHandbrake(owner, false);
  vehicle.SetMotor(owner, 0);
  vehicle.SetSteering(owner, 0);
}

// Hangs the container back under the parent it had before EnterVehicle; left under a vehicle
// point, it would go on moving with the vehicle. Any point or velocity needed from the vehicle
// must be read before this, since _vehicleController is empty afterwards. An empty stored parent
// puts the container at the root.
void DrivableAbility::ForgetVehicle() {
  _vehicleController = {};
  Container().SetParent(_containerParent.Get(), true);
  _containerParent = {};
}

// Reverses the ground constraint and collision changes of EnterVehicle, and drops the forces that
// the mover has gathered so that they do not act on the freed body.
void DrivableAbility::FreeBody() {
  AbilityController* host = GetAbilityController();
  SetGroundConstraint(*host, true);
  host->DetectCollisions(true);
  if (engine::CharacterMover* mover = host->GetCharacterMovement()) mover->ClearAccumulatedForces();
}

void DrivableAbility::RestoreImpartPlatform() {
  ImpartPlatformSettings{_cachedImpartPlatformMovement, _cachedImpartPlatformRotation,
                         _cachedImpartPlatformVelocity}
      .ApplyTo(*GetAbilityController());
}

// Each half depends on its own option, so nothing is shown again on leaving that this ability was
// not set to hide.
void DrivableAbility::HideWhileSeated(bool hide) {
  AbilityController* host = GetAbilityController();
  if (_hideCharacterRenderersOnEnter)
    for (const auto& renderer : host->GetCharacterRenderers())
      if (renderer) renderer->SetEnabled(!hide);
  if (_hideEquipmentRenderersOnEnter) ShowHeldItems(_equipmentSlotsToHide, !hide);
}

// Covers all slots and ignores _equipmentSlotsToHide, unlike HideWhileSeated.
void DrivableAbility::SwitchMeshRenderers(bool enable) {
  ShowHeldItems(items::EquipmentSlots::All, enable);
}

void DrivableAbility::ShowHeldItems(items::EquipmentSlots slots, bool show) {
  if (InventoryAbility* inventory = GetAbilityController()->GetAbility<InventoryAbility>())
    inventory->SwitchItemsMeshesVisibility(slots, show);
}

// --- Finding and entering -----------------------------------------------------------------

bool DrivableAbility::IsAccessibleVehicleNearby(int seatIndex) {
  // The vehicle in use is kept while in it: losing it would leave the character seated.
  const bool occupied = _isInVehicle || _isEnteringVehicle || _isExitingVehicle;
  // While a vehicle is in use, the search starts empty and its result is only returned, not
  // stored.
  engine::Ref<IDrivable> candidate = occupied ? engine::Ref<IDrivable>() : _vehicleController;
  const int count = _checkNearbyVehicleRaycaster.Cast();
  const auto hits = _checkNearbyVehicleRaycaster.GetRaycastHits();
  bool accessible = false;
  // Hits are tried in order until one leads to a vehicle with the seat free. If the first car's
  // seat is taken and the second car's is free, the second is chosen.
  for (int i = 0; i < count && !accessible; ++i) {
    engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (!collider || !_checkNearbyVehicleCollider.IsColliderPassed(*collider, &GetTransform())) continue;
    engine::SceneObject& object = collider->GetSceneObject();
    // The collider may sit on the vehicle's root or on a part below it, so the search goes down
    // from the hit object first and then up.
    IDrivable* found = object.GetComponentInChildren<IDrivable>();
    if (!found) found = object.GetComponentInParent<IDrivable>();
    if (found) candidate = engine::Ref<IDrivable>(found);
    accessible = candidate && candidate->CanEnter(Owner(), seatIndex);
  }
  // A failed search also clears the stored vehicle, so that EnterVehicle cannot use one found by
  // an earlier cast.
  if (!occupied) _vehicleController = accessible ? candidate : engine::Ref<IDrivable>();
  return accessible;
}

// Needs a vehicle stored by IsAccessibleVehicleNearby. Every refusal comes before the first change
// to the character, so a result of false means that it is exactly as it was.
bool DrivableAbility::EnterVehicle(int seatIndex) {
  IDrivable* vehicle = _vehicleController.Get();
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || !vehicle || _isExitingVehicle || _isInVehicle || _isEnteringVehicle)
    return false;
  // The vehicle has the last word, as the seat may have been taken since the cast. From here on
  // the seat is held and has to be freed on the way out.
  if (!vehicle->EnterVehicle(Owner(), seatIndex)) return false;
  BlockOtherAbilities();
  _isEnteringVehicle = true;
  // Set before ListenToVehicle, SeatPoint and SeatAnimation, which all read it.
  _seatIndex = seatIndex;
  ListenToVehicle(*vehicle);

  // Default settings replace the host's own for the ride; RestoreImpartPlatform brings back the
  // cached ones.
  ImpartPlatformSettings{}.ApplyTo(*host);
  if (PuppetAbility* puppet = _puppetAbility.Get())
    puppet->SetPuppetMode(engine::RagdollRig::Mode::Disabled, true);
  // With the constraint, collisions and movement all off, the character's own mover does not work
  // against the tween or the seat.
  SetGroundConstraint(*host, false);
  host->DetectCollisions(false);
  host->SetMovementMode(MovementMode::None, 0);

  engine::Transform& container = Container();
  // The scale and the parent are read before SetParent below, which replaces the parent and can
  // change the local scale.
  _cachedScale = container.GetLocalScale();
  _containerParent = container.GetParent();
  engine::Transform* enterPoint = SeatPoint(vehicle->GetEnterPoints());
  // As a child of the enter point, the container reaches it at local zero, even if the vehicle
  // drives on during the glide.
  if (enterPoint) container.SetParent(enterPoint, true);
  PlayAnimation(SeatAnimation(_vehicleEntersAnimations));

  // Without an enter point there is nothing to glide to: local zero would be the world's origin.
  float tweenTime = -1;
  // Gliding takes precedence when both options are on. TakeSeat follows only when the tween
  // completes, so the character counts as entering until then and losing the vehicle in between
  // has to stop the tween.
  if (enterPoint && _moveTweenOnEnter) {
    tweenTime = _vehicleEnterMoveDuration;
    engine::Tweens::MoveLocal(container, engine::Vector3(0), tweenTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_tweensID)
        .OnComplete(engine::Bind(this, &DrivableAbility::TakeSeat));
  } else if (enterPoint && _jumpTweenOnEnter) {
    tweenTime = _vehicleEnterJumpDuration;
    engine::Tweens::LocalJump(container, engine::Vector3(0), _vehicleEnterJumpHeight, 1, tweenTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_tweensID)
        .OnComplete(engine::Bind(this, &DrivableAbility::TakeSeat));
  } else {
    // Without a tween the seat is taken within this call, and the enter event follows it; with a
    // tween, the event is raised at the start of the way in.
    TakeSeat();
    _onVehicleEnter.Invoke();
    return true;
  }
  // Local zero is the enter point's own rotation. The branch without a tween has already returned,
  // so tweenTime is a real duration here and the turn ends together with the move.
  if (_rotateAccordingEnterTransform)
    engine::Tweens::RotateLocal(container, engine::Vector3(0), tweenTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_tweensID);
  // A local scale of 1 matches the enter point's scale. The character's own is kept in
  // _cachedScale.
  if (_scaleAccordingEnterTransform)
    engine::Tweens::Scale(container, engine::Vector3(1), tweenTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_tweensID);
  _onVehicleEnter.Invoke();
  return true;
}

void DrivableAbility::TakeSeat() {
  // Guards against a completion that arrives after the way in was broken off, when the flag is
  // already cleared.
  if (!_isEnteringVehicle) return;
  IDrivable* vehicle = _vehicleController.Get();
  engine::Transform* seat = vehicle ? SeatPoint(vehicle->GetSeatPoints()) : nullptr;
  // Without a seat point there is nowhere to sit, yet the seat is already claimed and the body
  // switched off, so the whole way out has to run.
  if (!seat) {
    LetOutWhereItStands();
    return;
  }
  HideWhileSeated(true);
  Container().SetParent(seat, true);
  PlayAnimation(SeatAnimation(_vehicleSeatsAnimations));
  // Both flags change before Synchronise, because its callback ends the subscription as soon as it
  // finds _isInVehicle false.
  _isEnteringVehicle = false;
  _isInVehicle = true;
  Synchronise();
}

// Drops an earlier subscription first, so at most one callback moves the character. The seat point
// is looked up anew on every run, which is how a vehicle or point that disappears during the ride
// is noticed.
void DrivableAbility::Synchronise() {
  StopSynchronising();
  engine::StreamKind kind;
  switch (_syncUpdateType) {
    case core::UpdateTypes::Frame:
      kind = engine::StreamKind::Frame;
      break;
    case core::UpdateTypes::PhysicsStep:
      kind = engine::StreamKind::PhysicsStep;
      break;
    case core::UpdateTypes::AfterFrame:
      kind = engine::StreamKind::AfterFrame;
      break;
    default:
      return;  // the end of the frame sets up no synchronisation
  }
  // Each run ends in one of three ways: it unsubscribes when the ride is over, lets the character
  // out when the seat point is gone, or copies the point's position and rotation to the host.
  _sync = engine::Streams::Subscribe(GetWorld(), kind, engine::Bind(this, [this] {
                                       if (!_isInVehicle) return StopSynchronising();
                                       IDrivable* vehicle = _vehicleController.Get();
                                       engine::Transform* seat =
                                           vehicle ? SeatPoint(vehicle->GetSeatPoints()) : nullptr;
                                       if (!seat) return LetOutWhereItStands();
                                       AbilityController* host = GetAbilityController();
                                       host->SetPosition(seat->GetPosition(), false);
                                       host->SetRotation(seat->GetRotation());
                                     }));
}

// May be called without a subscription, as Synchronise does on a first ride.
void DrivableAbility::StopSynchronising() {
  _sync.Dispose();
  _sync = {};
}

// --- Leaving ---------------------------------------------------------------------------------

void DrivableAbility::ExitVehicle() {
  // Works only once seated; a character still on its way in cannot leave by this method.
  if (!_isInVehicle) return;
  // FinishExit runs only while this flag is set. During an exit tween it also makes EnterVehicle
  // refuse, so a new ride cannot start halfway out.
  _isExitingVehicle = true;
  _isInVehicle = false;
  StopSynchronising();
  IDrivable* vehicle = _vehicleController.Get();
  engine::Transform& container = Container();
  engine::Transform* exitPoint = vehicle ? SeatPoint(vehicle->GetExitPoints()) : nullptr;
  // The place, heading and velocity are copied now, because the vehicle is forgotten below while
  // FinishExit may run much later. The character therefore goes to where the exit point was at
  // this moment, even if the vehicle drives on.
  _exitPosition = exitPoint ? exitPoint->GetPosition() : container.GetPosition();
  // Only the heading is kept, so that a tilted vehicle still sets the character down upright: an
  // exit point at Euler angles (10, 90, 5) gives (0, 90, 0).
  const float yaw = (exitPoint ? exitPoint->GetEulerAngles() : container.GetEulerAngles()).y;
  _exitRotation = engine::math::Euler({0, yaw, 0});
  _exitVelocity = vehicle ? vehicle->GetCurrentVehicleVelocity() : engine::Vector3(0);
  StopListeningToVehicle();
  if (vehicle) {
    // Only the driver resets the controls; a passenger getting out must not take the motor away
    // from whoever is driving.
    if (_seatIndex == 0) ReleaseControls(*vehicle);
    vehicle->ExitVehicle(Owner());
  }
  ForgetVehicle();

  engine::Transform& body = GetAbilityController()->GetTransform();
  if (_jumpOnExit) {
    if (_scaleAccordingEnterTransform) container.SetLocalScale(_cachedScale);
    // FinishExit goes first because it frees the body, sets the walking mode and unblocks the
    // other abilities, and the jump needs these. The character is thus already out, at the exit
    // position, when it jumps.
    FinishExit();
    if (JumpAbility* jump = GetAbilityController()->GetAbility<JumpAbility>()) {
      jump->Jump(-1);
      // Nobody holds a button for this jump, so a timer stands in for the release and stops it
      // after the hold time, half a second by default.
      if (core::TimersController* timers = core::TimersController::Instance())
        timers->StartTimer(_jumpOnExitHoldTime, _cachedJumpTimerTag,
                           engine::Bind(this, &DrivableAbility::EndExitJump));
    }
    return;
  }
  float tweenTime = 0;
  // The glide takes precedence over the tweened jump here as well. Both move the body in world
  // space, since the container no longer hangs on the vehicle.
  if (_moveTweenOnExit) {
    tweenTime = _vehicleExitMoveDuration;
    engine::Tweens::Move(body, _exitPosition, tweenTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_tweensID)
        .OnComplete(engine::Bind(this, &DrivableAbility::FinishExit));
  } else if (_jumpTweenOnExit) {
    tweenTime = _vehicleExitJumpDuration;
    engine::Tweens::Jump(body, _exitPosition, _vehicleExitJumpHeight, 1, tweenTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_tweensID)
        .OnComplete(engine::Bind(this, &DrivableAbility::FinishExit));
  } else {
    // With no tween to wait for, the exit completes within this call.
    FinishExit();
    return;
  }
  if (_scaleAccordingEnterTransform)
    engine::Tweens::Scale(body, _cachedScale, tweenTime).SetEase(engine::Ease::Linear).SetId(_tweensID);
}

void DrivableAbility::EndExitJump() {
  if (JumpAbility* jump = GetAbilityController()->GetAbility<JumpAbility>()) jump->StopJumping();
}

// The common last part of ExitVehicle and LetOutWhereItStands. They must have set _exitPosition,
// _exitRotation, _exitVelocity and the exiting flag, and must have let go of the vehicle. The flag
// is cleared on the way, so a second call does nothing.
void DrivableAbility::FinishExit() {
  if (!_isExitingVehicle) return;
  AbilityController* host = GetAbilityController();
  host->SetPosition(_exitPosition, true);
  host->SetRotation(_exitRotation);
  FreeBody();
  host->SetMovementMode(MovementMode::Walking, 0);
  // The platform settings wait for the next fixed update here, while the destroyed and throw-out
  // ways restore them at once.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, &DrivableAbility::RestoreImpartPlatform));
  // Without an exit animation the seat's animation has to be replaced all the same, so locomotion
  // is reset.
  const core::AnimationInfo* exitAnimation = SeatAnimation(_vehicleExitsAnimations);
  if (exitAnimation && exitAnimation->IsExist())
    PlayAnimation(exitAnimation);
  else if (AnimationMonitor* monitor = host->GetAnimationMonitor())
    monitor->ResetLocomotionAnimation();
  HideWhileSeated(false);
  // Cleared before the exit event is raised, so its listeners see a character that is fully out.
  _isExitingVehicle = false;
  UnblockOtherAbilities();
  WakeRagdoll();
  // Comes after WakeRagdoll, which sets the puppet to its active mode. The speed must exceed the
  // limit: with a limit of 10, a velocity of (6, 0, 8) has length 10 and leaves the character on
  // its feet, while (9, 0, 12) has length 15 and unpins it. The callback then hands the vehicle's
  // velocity to the muscles, so that the ragdoll flies on.
  if (PuppetAbility* puppet = _puppetAbility.Get(); puppet && _unpinOnExit) {
    if (glm::length(_exitVelocity) > _vehicleExitSpeedToUnpin)
      puppet->SetPuppetState(PuppetStates::Unpinned, engine::Bind(this, [this] {
                               PushMuscles(_exitVelocity, engine::ForceMode::VelocityChange);
                             }));
  }
  _onVehicleExit.Invoke();
}

void DrivableAbility::LetOutWhereItStands() {
  // The vehicle or its points went away under the character: out, with nothing to tell it.
  StopSynchronising();
  // An enter tween may still be running and would go on moving the container after the character
  // is out.
  engine::Tweens::KillById(_tweensID);
  const engine::Transform& container = Container();
  // Read before ForgetVehicle changes the parent. There is no exit point to rely on, so the
  // character stays where it is and only its tilt is removed.
  _exitPosition = container.GetPosition();
  _exitRotation = engine::math::Euler({0, container.GetEulerAngles().y, 0});
  // Zero is not above any limit of 0 or more, so FinishExit does not ragdoll the character in this
  // case.
  _exitVelocity = engine::Vector3(0);
  // The vehicle can still be there when just its seat point is missing, and its seat must then be
  // freed.
  if (IDrivable* vehicle = _vehicleController.Get()) vehicle->ExitVehicle(Owner());
  StopListeningToVehicle();
  ForgetVehicle();
  // Puts the flags into the state that ExitVehicle leaves behind, which is what FinishExit
  // expects.
  _isEnteringVehicle = _isInVehicle = false;
  _isExitingVehicle = true;
  FinishExit();
}

void DrivableAbility::WakeRagdoll() {
  // Switched off on entering; it comes back on around the body wherever the ride left it, on
  // every way out (a ragdoll left off would let nothing hit the character again).
  PuppetAbility* puppet = _puppetAbility.Get();
  if (!puppet) return;
  // The muscles move to the bones before the mode changes; otherwise the ragdoll would become
  // active where it was switched off, at the place of entering.
  if (engine::RagdollRig* rig = puppet->GetRagdollRig()) rig->MoveMusclesToBones();
  puppet->SetPuppetMode(engine::RagdollRig::Mode::Active, true);
}

// Each muscle body gets the full force, not a share of it, so ten muscles take ten times the given
// force in total. Without a ragdoll nothing happens.
void DrivableAbility::PushMuscles(engine::Vector3 force, engine::ForceMode mode) {
  PuppetAbility* puppet = _puppetAbility.Get();
  engine::RagdollRig* rig = puppet ? puppet->GetRagdollRig() : nullptr;
  if (!rig) return;
  for (int i = 0; i < rig->GetMuscleCount(); ++i)
    if (engine::RagdollMuscle* muscle = rig->GetMuscle(i))
      if (engine::Rigidbody* body = muscle->GetRigidbody()) body->AddForce(force, mode);
}

// --- Losing the vehicle ----------------------------------------------------------------------

void DrivableAbility::OnVehicleDestroyed() {
  // An enter tween in flight counts too: the seat is taken and the container hangs on the vehicle.
  if (!_isInVehicle && !_isEnteringVehicle) return;
  AbilityController* host = GetAbilityController();
  // All three flags are cleared first, so that a repeated event or a late TakeSeat finds nothing
  // left to do.
  _isExitingVehicle = _isInVehicle = _isEnteringVehicle = false;
  StopSynchronising();
  // Stops an enter tween whose target hangs on the lost vehicle.
  engine::Tweens::KillById(_tweensID);
  IDrivable* vehicle = _vehicleController.Get();
  engine::Transform& container = Container();
  const engine::Transform* reference = nullptr;
  // The first exit point serves for every seat here, unlike in ExitVehicle. If the vehicle or the
  // point is already gone, the container's own place and facing are used.
  if (vehicle && !vehicle->GetExitPoints().empty()) reference = vehicle->GetExitPoints().front().Get();
  const engine::Vector3 position = reference ? reference->GetPosition() : container.GetPosition();
  _referenceForward = reference ? reference->GetForward() : container.GetForward();

  StopListeningToVehicle();
  // The reference can already be empty by the time the event arrives; the character's side of the
  // clean-up below runs either way.
  if (vehicle) {
    ReleaseControls(*vehicle);
    if (_puppetAbility && _unpinOnVehicleDestroy) vehicle->ExitVehicle(Owner());
  }
  ForgetVehicle();
  if (_scaleAccordingEnterTransform) container.SetLocalScale(_cachedScale);

  host->SetPosition(position, true);
  SetForwardAndLieDown(_referenceForward);
  // The body lies only for a moment: StandUpFacing is put on the fixed-frame scheduler with a time
  // of 3 and turns it upright again.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->StartTimer(3, 0, core::TimersController::Scheduler::FixedFrame,
                       engine::Bind(this, &DrivableAbility::StandUpFacing));
  FreeBody();
  RestoreImpartPlatform();
  HideWhileSeated(false);
  UnblockOtherAbilities();
  WakeRagdoll();
  // The unpinned state is set after WakeRagdoll, because a puppet in disabled mode has no active
  // ragdoll to fall with.
  if (PuppetAbility* puppet = _puppetAbility.Get(); puppet && _unpinOnVehicleDestroy)
    puppet->SetPuppetState(PuppetStates::Unpinned);
  // The character survives only with _unpinOnVehicleDestroy on and _instantDeathOnVehicleDestroy
  // off; the other three combinations kill it. The kill carries no damage record, and a character
  // without a DamageAbility is not affected.
  if (DamageAbility* damage = host->GetAbility<DamageAbility>();
      damage && (_instantDeathOnVehicleDestroy || !_unpinOnVehicleDestroy))
    damage->GetDamagableInfo().Kill(nullptr);
  _onVehicleExit.Invoke();
}

void DrivableAbility::SetForwardAndLieDown(engine::Vector3 forward) {
  engine::Transform& body = GetAbilityController()->GetTransform();
  // A forward vector of almost no length cannot be normalized, so the present rotation is kept and
  // only the tilt is added.
  if (glm::length(forward) > 1e-5f) body.SetRotation(engine::math::LookRotation(glm::normalize(forward)));
  engine::Vector3 angles = body.GetLocalEulerAngles();
  // Lying down is a quarter turn about the local x axis: a forward of (0, 0, 1) gives angles of
  // (0, 0, 0) and then (90, 0, 0).
  angles.x += 90;
  body.SetLocalEulerAngles(angles);
}

// Sets the whole rotation from the stored forward, which removes the 90 degrees added by
// SetForwardAndLieDown. Without a usable forward the rotation is left as it is.
void DrivableAbility::StandUpFacing() {
  if (glm::length(_referenceForward) <= 1e-5f) return;
  GetAbilityController()->GetTransform().SetRotation(
      engine::math::LookRotation(glm::normalize(_referenceForward)));
}

void DrivableAbility::OnThrowOutFromVehicle(engine::Ref<engine::Transform> throwOutTransform,
                                            engine::Vector3 throwOutForce) {
  // A character on its way in can be thrown out too, since ListenToVehicle has joined the event
  // before the tween starts.
  if (!_isInVehicle && !_isEnteringVehicle) return;
  AbilityController* host = GetAbilityController();
  _isExitingVehicle = _isInVehicle = _isEnteringVehicle = false;
  StopSynchronising();
  engine::Tweens::KillById(_tweensID);
  StopListeningToVehicle();
  if (IDrivable* vehicle = _vehicleController.Get()) {
    ReleaseControls(*vehicle);
    // The seat is freed as on any other way out, or it would stay taken for good.
    vehicle->ExitVehicle(Owner());
  }
  ForgetVehicle();

  // Taken after ForgetVehicle, so the local angles below are relative to the character's own
  // parent and not to a point of the vehicle.
  engine::Transform& container = Container();
  // Turns the body along the throw; a force of almost no length has no direction and leaves the
  // rotation alone.
  if (glm::length(throwOutForce) > 1e-5f)
    container.SetRotation(engine::math::LookRotation(glm::normalize(throwOutForce)));
  // The angles, the position and the force are kept in fields because ThrowOutAgain needs them a
  // frame later.
  _throwOutAngles = container.GetLocalEulerAngles() + engine::Vector3(90, 0, 0);
  container.SetLocalEulerAngles(_throwOutAngles);
  // An empty point throws the character from where it is.
  _throwOutPosition = throwOutTransform ? throwOutTransform->GetPosition() : container.GetPosition();
  _throwOutForce = throwOutForce;
  host->SetPosition(_throwOutPosition, true);
  if (_scaleAccordingEnterTransform) container.SetLocalScale(_cachedScale);
  FreeBody();
  RestoreImpartPlatform();

  PlayAnimation(&_vehicleThrowOutAnimation);
  HideWhileSeated(false);
  UnblockOtherAbilities();
  WakeRagdoll();
  // The throw spreads over two frames: unpin now, put the body back after one frame and push the
  // muscles after another. Without a puppet there is no push, only the new position and the
  // damage.
  if (PuppetAbility* puppet = _puppetAbility.Get()) {
    puppet->SetPuppetState(PuppetStates::Unpinned);
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->WaitForOneFrame(engine::Bind(this, &DrivableAbility::ThrowOutAgain));
  }
  if (DamageAbility* damage = host->GetAbility<DamageAbility>()) {
    auto record = std::make_shared<items::DamageInfo>();
    // The damage grows with the length of the force: (0, 30, 40) has length 50, and a multiplier
    // of 0.5 makes it 25. The record names no damager.
    record->DamageValue = glm::length(throwOutForce) * _throwOutDamageValueMultiplier.GetValue();
    damage->TakeDamage(record);
  }
  _onVehicleExit.Invoke();
}

void DrivableAbility::ThrowOutAgain() {
  // The ragdoll takes a frame to let go of the body; put it back where the throw starts.
  GetAbilityController()->SetPosition(_throwOutPosition, true);
  Container().SetLocalEulerAngles(_throwOutAngles);
  // The push waits one more frame, so that it acts on a ragdoll that is already back at the
  // throw's start.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForOneFrame(engine::Bind(this, [this] {
      PushMuscles(_throwOutForce * _throwOutDamageForceMultiplier.GetValue(), _throwOutForceMode);
    }));
}

// --- Controls and input ----------------------------------------------------------------------

void DrivableAbility::SetMotor(float value) {
  // _isInVehicle is checked as well, because _vehicleController may hold a vehicle that was merely
  // found nearby. An inactive ability sends 0 and does not skip the call, as the vehicle would
  // otherwise keep its last value.
  if (IDrivable* vehicle = _vehicleController.Get(); vehicle && _isInVehicle)
    vehicle->SetMotor(Owner(), IsActive() ? value : 0);
}

void DrivableAbility::SetSteering(float value) {
  if (IDrivable* vehicle = _vehicleController.Get(); vehicle && _isInVehicle)
    vehicle->SetSteering(Owner(), IsActive() ? value : 0);
}

void DrivableAbility::SetHandbrake(bool value) {
  // An inactive ability can still release the handbrake but not pull it, which SetActive relies
  // on.
  if (IDrivable* vehicle = _vehicleController.Get(); vehicle && _isInVehicle)
    vehicle->SetHandbrake(Owner(), value && IsActive());
}

void DrivableAbility::StartUseVehicleAbility(int abilityIndex) {
  // Not tied to IsActive, unlike the motor, steering and handbrake; input is already held back by
  // OnInputAction.
  if (IDrivable* vehicle = _vehicleController.Get(); vehicle && _isInVehicle)
    vehicle->StartUseVehicleAbility(Owner(), abilityIndex);
}

void DrivableAbility::StopUseVehicleAbility(int abilityIndex) {
  if (IDrivable* vehicle = _vehicleController.Get(); vehicle && _isInVehicle)
    vehicle->StopUseVehicleAbility(Owner(), abilityIndex);
}

void DrivableAbility::SetActive(bool isActive) {
  // The base goes first, so that IsActive has its new value when the calls below read it. Nothing
  // here takes the character out: it stays seated, and ExitVehicle still works.
  AbilityBase::SetActive(isActive);
  if (isActive) return;
  SetHandbrake(false);
  for (int i = 0; i < static_cast<int>(_vehicleAbilityInputInfos.size()); ++i) StopUseVehicleAbility(i);
}

void DrivableAbility::OnHandleInput() {
  AbilityController* host = GetAbilityController();
  // Without movement input driving, the motor is set by the button events in OnInputAction, and a
  // write from here would override them.
  if (!host || !_isInVehicle || !_useMovementInputForMotor) return;
  const engine::Vector2 input = host->GetMovementInput();
  // Forward input drives and sideways input steers: {0.5, 1} gives a motor of 1 and a steering of
  // 0.5.
  SetMotor(input.y);
  SetSteering(input.x);
}

// Handles the seat buttons first and the driving buttons after them. While an exit tween runs,
// EnterVehicle refuses and the driving part is not reached.
void DrivableAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (!IsActive()) return;
  for (const VehicleSeatInputInfo& row : _vehicleEnterExitInputInfos) {
    if (!SameInput(row._enterInputInfo, data, false)) continue;
    const int seat = row._vehicleSeatIndex;
    // Several seats may share one button; a seat that cannot be taken passes the press on to the
    // next row. With rows for seats 0 and 1 and the driver's seat taken, the character gets seat
    // 1.
    if (!_isInVehicle && !_isEnteringVehicle) {
      // The loop ends after a successful entry. Entering without a tween seats the character at
      // once, and a later row for the same seat and button would make it leave on the same press.
      if (IsAccessibleVehicleNearby(seat) && EnterVehicle(seat)) break;
    } else if (_isInVehicle && _seatIndex == seat) {
      // The break matters here too: after an instant exit, the next row with this button could
      // enter again on the same press.
      ExitVehicle();
      break;
    }
  }
  if (!_isInVehicle) return;
  if (!_useMovementInputForMotor) {
    // The value comes from whether the button is held when its event arrives, so a press gives
    // full motor and the release gives 0.
    if (SameInput(_gasInputInfo, data, true)) SetMotor(IsButtonHeld(*this, _gasInputInfo) ? 1.0f : 0.0f);
    if (SameInput(_brakeInputInfo, data, true)) SetMotor(IsButtonHeld(*this, _brakeInputInfo) ? -1.0f : 0.0f);
  }
  if (SameInput(_handbrakeInputInfo, data, true)) SetHandbrake(IsButtonHeld(*this, _handbrakeInputInfo));
  // There is no break in this loop, so one button can start and stop several vehicle abilities
  // together.
  for (const VehicleAbilityInputInfo& row : _vehicleAbilityInputInfos) {
    if (!SameInput(row._useAbilityInputInfo, data, true)) continue;
    if (IsButtonHeld(*this, row._useAbilityInputInfo))
      StartUseVehicleAbility(row._vehicleAbilityIndex);
    else
      StopUseVehicleAbility(row._vehicleAbilityIndex);
  }
}

// The gas and brake buttons are joined only when movement input does not drive.
// OnDeinitPlayerInput makes the same check, so _useMovementInputForMotor and the button lists must
// stay the same between the two calls, or the subscriptions will not match.
void DrivableAbility::OnInitPlayerInput() {
  if (!_useMovementInputForMotor) {
    SubscribeToInputEvents(_gasInputInfo);
    SubscribeToInputEvents(_brakeInputInfo);
  }
  SubscribeToInputEvents(_handbrakeInputInfo);
  for (VehicleSeatInputInfo& row : _vehicleEnterExitInputInfos) SubscribeToInputEvents(row._enterInputInfo);
  for (VehicleAbilityInputInfo& row : _vehicleAbilityInputInfos)
    SubscribeToInputEvents(row._useAbilityInputInfo);
}

// Mirrors OnInitPlayerInput row by row; a button added there has to be removed here as well.
void DrivableAbility::OnDeinitPlayerInput() {
  if (!_useMovementInputForMotor) {
    UnsubscribeFromInputEvents(_gasInputInfo);
    UnsubscribeFromInputEvents(_brakeInputInfo);
  }
  UnsubscribeFromInputEvents(_handbrakeInputInfo);
  for (VehicleSeatInputInfo& row : _vehicleEnterExitInputInfos)
    UnsubscribeFromInputEvents(row._enterInputInfo);
  for (VehicleAbilityInputInfo& row : _vehicleAbilityInputInfos)
    UnsubscribeFromInputEvents(row._useAbilityInputInfo);
}

}  // namespace characters
