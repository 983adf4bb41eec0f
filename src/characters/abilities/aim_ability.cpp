/*
 * Aims the items a character holds, one equipment slot at a time, by fading the weight of an aim
 * IK solver and moving its target. Held buttons or aim axes reach StartAim and StopAim through
 * OnHandleInput, and other callers may use the two directly. A slot is aiming while it has an
 * entry in _aimingTweenIDs; _aimingEquipments also keeps it through the fade-out, until OnFadedOut
 * erases it and unblocks the other abilities. AimTargeting picks a target for each configured row
 * and SetAimIKPosition hands it to the solver and turns the body. OnAbilityAwake has to run first,
 * because it builds the slot lookup and caches the modes that StopAim restores.
 */
#include "characters/abilities/aim_ability.h"

#include <fmt/format.h>

#include <cmath>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "characters/animation_monitor.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/popups/popup_ui_manager.h"
#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"
#include "items/weapons/weapon.h"

namespace characters {

void EquipmentSlotAim::Describe(engine::TypeBuilder<EquipmentSlotAim>& type) {
  type.Field("EquipmentSlot", &EquipmentSlotAim::EquipmentSlot)
      .Note("The equipment slot that this row aims for.")
      .Field("AimIK", &EquipmentSlotAim::AimIK)
      .Note("The aim IK solver that points the slot's held item; a slot without one cannot aim.")
      .Field("Recoil", &EquipmentSlotAim::Recoil)
      .Note(
          "The recoil that each successful use of the held item kicks while fully aimed, by the item's "
          "recoil force; empty kicks none.");
}

// Which fields matter depends on AimTargetType: the two axes serve only the top-down input, and
// the offset only the mouse point. The raycaster and its checker serve the camera's forward cast,
// and also a mouse point when neither IsTopDown nor the ability's _is2D is set.
void EquipmentSlotAimTargetType::Describe(engine::TypeBuilder<EquipmentSlotAimTargetType>& type) {
  using R = EquipmentSlotAimTargetType;
  type.Field("EquipmentSlot", &R::EquipmentSlot)
      .Note("The equipment slot whose target this row sets.")
      .Field("AimTargetType", &R::AimTargetType)
      .Note(
          "Where the target comes from: nothing, the aim input axes (top-down), the camera's forward cast, "
          "or the mouse point.")
      .Field("HorizontalAimInputInfo", &R::HorizontalAimInputInfo)
      .Note(
          "The sideways aim axis of the top-down input type; any input on either axis starts aiming and none "
          "stops it.")
      .Field("VerticalAimInputInfo", &R::VerticalAimInputInfo)
      .Note("The forward aim axis of the top-down input type.")
      .Field("MousePointOffset", &R::MousePointOffset)
      .Note("Added to the mouse-point target, in metres.")
      .Field("IsTopDown", &R::IsTopDown)
      .Note(
          "Takes the mouse point on the horizontal plane through the aim origin, rather than by the camera's "
          "forward cast.")
      .Field("ObstacleRaycaster", &R::ObstacleRaycaster)
      .Note(
          "The cast along the camera's forward that finds the target; without a hit, the target is at the "
          "cast's length.")
      .Field("ObstacleColliderChecker", &R::ObstacleColliderChecker)
      .Note("Which colliders the camera cast may hit.");
}

// AimMoveSpeed exposes the same member as the _aimMoveSpeed field, so a change through either is
// seen by the next SetAimIKPosition.
void AimAbility::Describe(engine::TypeBuilder<AimAbility>& type) {
  using A = AimAbility;
  type.Base<AbilityBase>()
      .Field("_equipmentAims", &A::_equipmentAims)
      .Note("The slots that can aim, each with its aim IK solver and recoil.")
      .Field("_aimWeightTweenSpeed", &A::_aimWeightTweenSpeed)
      .Note(
          "How fast the aim weight fades in and out, in weight a second (1 goes from no aim to full aim in a "
          "second).")
      .Field("_aimMoveSpeed", &A::_aimMoveSpeed)
      .Note(
          "How fast the aim point follows its target, as the fraction of the gap closed a second (at most "
          "all of it in a step).")
      .Field("_minAimTargetDistance", &A::_minAimTargetDistance)
      .Note(
          "The least distance from the aim origin to the aim point, in metres; a nearer target is moved out "
          "to it.")
      .Field("_stopAimOnReloading", &A::_stopAimOnReloading)
      .Note("Refuses to aim with an item that is reloading, and stops aiming when it starts reloading.")
      .Field("_startAimWeightTweenAfterTimer", &A::_startAimWeightTweenAfterTimer)
      .Note("Waits for the before-aim timer before fading the aim weight in.")
      .Field("_beforeAimWeightTimerInfo", &A::_beforeAimWeightTimerInfo)
      .Note("How long to wait before fading the aim weight in, when the wait is on.")
      .Field("_stopAnimationAfterAimWeightTweenCompleted", &A::_stopAnimationAfterAimWeightTweenCompleted)
      .Note("Returns to the idle animation once the aim weight has faded out, rather than as the aim stops.")
      .Field("_equipmentAimTargetTypes", &A::_equipmentAimTargetTypes)
      .Note("For each slot, where its aim target comes from.")
      .Field("_equipmentAimTransformsByTags", &A::_equipmentAimTransformsByTags)
      .Note(
          "For a slot, the tag of the child of its held item that the aim IK points (the muzzle); none keeps "
          "the solver's own.")
      .Field("_aimOriginTransform", &A::_aimOriginTransform)
      .Note("The point that aim distances and turning are measured from; empty uses the ability's object.")
      .Field("_angleToStartTurning", &A::_angleToStartTurning)
      .Note(
          "The least angle, in degrees, between the origin's facing and the target that turns the body; 0 "
          "always turns.")
      .Field("_is2D", &A::_is2D)
      .Note(
          "Aims on the side-on plane: mouse targets on the plane facing the camera, top-down input on screen "
          "axes, and turning as a side-on character.")
      .Field("_changeMaxWalkSpeed", &A::_changeMaxWalkSpeed)
      .Note("Sets the body's top speed to the aim speed while aiming, and restores it after.")
      .Field("_maxWalkSpeed", &A::_maxWalkSpeed)
      .Note("The body's top speed while aiming, in metres a second.")
      .Field("_changeRotationRate", &A::_changeRotationRate)
      .Note("Sets the body's rotation rate to the aim rate while aiming, and restores it after.")
      .Field("_rotationRate", &A::_rotationRate)
      .Note("The body's rotation rate while aiming, in degrees a second.")
      .Field("_changeLocomotionClampMagnitude", &A::_changeLocomotionClampMagnitude)
      .Note("Sets the locomotion animation's clamp to the aim clamp while aiming, and restores it after.")
      .Field("_locomotionClampMagnitude", &A::_locomotionClampMagnitude)
      .Note("The locomotion animation's clamp while aiming, 1 at full speed.")
      .Field("_checkObstacles", &A::_checkObstacles)
      .Note(
          "Refuses to aim, and stops aiming, when the obstacle cast from the aim origin toward the aim point "
          "hits something.")
      .Field("_obstacleRaycaster", &A::_obstacleRaycaster)
      .Note("The cast from the aim origin toward the aim point that finds obstacles.")
      .Field("_obstacleColliderChecker", &A::_obstacleColliderChecker)
      .Note("Which colliders count as obstacles.")
      .Field("_switchCombatPopupCrosshairOnAim", &A::_switchCombatPopupCrosshairOnAim)
      .Note("Shows the crosshair while aiming and hides it otherwise (hidden once the combat popup opens).")
      .Field("_crosshairFadeDuration", &A::_crosshairFadeDuration)
      .Note("How long the crosshair takes to show or hide, in seconds.")
      .Field("_turnLeftAnimationInfo", &A::_turnLeftAnimationInfo)
      .Note("The animation played when aiming turns the body to the left.")
      .Field("_turnRightAnimationInfo", &A::_turnRightAnimationInfo)
      .Note("The animation played when aiming turns the body to the right.")
      .Field("_ignoreInputWhileMouseOnUI", &A::_ignoreInputWhileMouseOnUI)
      .Note("Ignores aim input while the mouse is over the UI.")
      .Field("_aimInputInfos", &A::_aimInputInfos)
      .Note(
          "The buttons that aim each slot while held; a slot stops aiming when none of its buttons is held.")
      .Field("OnAimed", &A::OnAimed)
      .Note("Raised with the slot once its aim weight has faded fully in, on the next physics step.")
      .Field("OnUnaimed", &A::OnUnaimed)
      .Note("Raised with the slot when it stops aiming.")
      .Field("CanTurningTowardsAim", &A::CanTurningTowardsAim)
      .Note("Turns the body toward the aim point while aiming; off leaves its facing alone.")
      .Property("AimMoveSpeed", &A::_aimMoveSpeed)
      .Property("IsAnyEquipmentAiming", &A::IsAnyEquipmentAiming)
      .Note("Whether any slot is aiming.")
      .Property("IsFacingRight", &A::IsFacingRight)
      .Note("Whether the character's container faces right (its yaw below 180 degrees).")
      .Operation("StartAim", &A::StartAim)
      .Note(
          "Starts aiming the given slot's held item, unless the ability is off, the slot has no item or aim "
          "IK, is in throw mode, is already aiming, is obstructed, or reloads.")
      .Operation("StopAim", &A::StopAim)
      .Note("Stops aiming the given slot: fades its aim weight out and restores the body's movement values.");
}

// ---- creation

void AimAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  AbilityController* host = GetAbilityController();
  if (host) {
    _inventoryAbility = engine::Ref<InventoryAbility>(host->GetAbility<InventoryAbility>());
    // The rotation mode and look-rotation flag are read once, here, and StopAim puts back these
    // values. The movement values differ: they are read afresh when an aim starts.
    _cachedRotationMode = host->GetRotationMode();
    _cachedMoveTowardsLookRotation = host->GetMoveTowardsLookRotation();
  }
  // The instance ID in the hashed text keeps the timers of two characters apart.
  _beforeAimWeightTweenTimerID =
      engine::StableHash(fmt::format("{0}_BeforeAimWeightTweenTimer", GetInstanceID()));
  // Every listed solver starts at weight 0, so the rig does not aim before StartAim. try_emplace
  // keeps the first row of a slot: a second row for it has its weight cleared but is never looked
  // up. Rows added to _equipmentAims after this point are not seen by AimOf.
  for (const EquipmentSlotAim& row : _equipmentAims) {
    if (engine::AimIK* solver = row.AimIK.Get()) solver->SetWeight(0);
    _equipmentAimsDictionary.try_emplace(row.EquipmentSlot, row);
  }
  if (_switchCombatPopupCrosshairOnAim) HideCrosshairWhenPopupOpens().Forget();
}

// Runs as a detached task from OnAbilityAwake and polls once a frame, since the popup may open
// long after the character wakes.
engine::Task<> AimAbility::HideCrosshairWhenPopupOpens() {
  InventoryAbility* inventory = Inventory();
  AbilityController* host = GetAbilityController();
  // Without a combat popup (none named, or none shown for this character) there is nothing to
  // wait for, and nothing to hide.
  if (!inventory || !inventory->GetCombatPopupInfo() || !inventory->_showCombatPopup || !host ||
      host->IsAICharacter())
    co_return;
  // The name is copied into the coroutine's frame, so the loop does not touch the inventory again
  // after a suspension.
  const std::string name = inventory->GetCombatPopupInfo()->GetPopupName();
  for (;;) {
    core::PopupUIManager* manager = core::PopupUIManager::Existing();
    if (manager && manager->IsPopupOpened(name)) break;
    co_await engine::NextFrame();
  }
  // One more frame passes after the popup reports open, so the message is sent after the frame in
  // which it opened. The duration of 0 hides the crosshair with no fade.
  co_await engine::NextFrame();
  SendCrosshair(false, 0);
}

// ---- start and stop

const EquipmentSlotAim* AimAbility::AimOf(Slot slot) const {
  // The pointer leads into a map that is filled only in OnAbilityAwake, and std::map nodes do not
  // move, so it stays valid for the ability's life.
  auto found = _equipmentAimsDictionary.find(slot);
  return found == _equipmentAimsDictionary.end() ? nullptr : &found->second;
}

// All refusals come before the first change of state, so a refused call leaves nothing to undo. A
// slot that is already aiming is refused too, which lets OnHandleInput call this on every pass
// while a button is held.
void AimAbility::StartAim(Slot slot) {
  InventoryAbility* inventory = Inventory();
  if (!IsActive() || !inventory || inventory->IsInThrowMode(slot) || _aimingTweenIDs.contains(slot)) return;
  items::Equippable* held = inventory->HeldInSlot(slot);
  if (!held) return;
  const EquipmentSlotAim* row = AimOf(slot);
  if (!row || !row->AimIK) return;
  // The test uses the target the solver has now, because the snap to a new target comes only at
  // the end of this method.
  if (_checkObstacles && IsObstructed(slot)) return;
  if (_stopAimOnReloading && held->IsReloading()) return;

  AbilityController* host = GetAbilityController();
  BlockOtherAbilities();
  host->SetRotationMode(RotationMode::None);
  host->SetMoveTowardsLookRotation(false);
  // The entry may still be there from a fade-out in progress, in which case try_emplace leaves it
  // alone.
  _aimingEquipments.try_emplace(slot, *row);
  // This entry is what marks the slot as aiming. It must exist before FadeIn and AimTargeting run:
  // FadeWeight refuses a slot without it, and SetAimIKPosition would not turn the body.
  _aimingTweenIDs[slot] = TweenId(slot);
  held->OnEquipmentUsed.AddListener(engine::Bind(this, &AimAbility::OnEquipmentUsed));
  // The item is remembered because the slot may hold another one, or none, by the time StopAim has
  // to remove the listener.
  _listenedItems[slot] = engine::Ref<items::Equippable>(held);

  AnimationMonitor* monitor = host->GetAnimationMonitor();
  // The values are read before the aim values are written, and only if none are cached. If a
  // second slot starts while the first is aiming, the body already has its aim speed; with 5 m/s
  // normally and 2 while aiming, reading again would store 2 as the value to restore.
  if (!_movementValueWasCached) {
    host->ReadMovementValues(_cachedMovementValues);
    _movementValueWasCached = true;
  }
  host->SetMovementValues({_maxWalkSpeed, _rotationRate, _locomotionClampMagnitude}, _changeMaxWalkSpeed,
                          _changeRotationRate, _changeLocomotionClampMagnitude);

  engine::SceneObject* heldObject = inventory->GetEquippedSceneObjects().at(slot).Get();
  // The first pair for this slot whose tag is found on a child wins. If none is found, the solver
  // keeps the aim transform it already has, including one set for an item aimed earlier.
  for (const auto& pair : _equipmentAimTransformsByTags) {
    engine::SceneObject* child = nullptr;
    if (pair.GetValue() == slot && heldObject &&
        core::TagExtensions::FindChildWithTag(heldObject, pair.GetTag(), child)) {
      row->AimIK->SetAimTransform(&child->GetTransform());
      break;
    }
  }
  // Only weapons that have an aim animation switch; for other items the current animation is left
  // running. The idle animation is stopped before the aim animation plays.
  if (auto* weaponInfo = dynamic_cast<items::WeaponInfo*>(held->Info());
      weaponInfo && weaponInfo->_aimAnimation.IsExist() && monitor) {
    if (weaponInfo->IdleAnimation().IsExist()) {
      monitor->StopAnimation(weaponInfo->IdleAnimation());
      monitor->RemoveCallback(weaponInfo->IdleAnimation().LayerIndex);
    }
    monitor->PlayAnimation(weaponInfo->_aimAnimation);
  }
  if (_switchCombatPopupCrosshairOnAim) SendCrosshair(true, _crosshairFadeDuration);

  core::TimersController* timers = core::TimersController::Instance();
  // With the wait on, the slot already counts as aiming while its weight is still unchanged.
  // Without a timers controller the fade starts at once instead of never.
  if (_startAimWeightTweenAfterTimer && timers)
    timers->StartTimer(_beforeAimWeightTimerInfo, _beforeAimWeightTweenTimerID,
                       engine::Bind(this, [this, slot] { FadeIn(slot); }));
  else
    FadeIn(slot);
  // The target is set without easing, so the fade-in starts on the current target and does not
  // sweep over from where the last aim ended.
  AimTargeting(true);
}

void AimAbility::FadeIn(Slot slot) {
  FadeWeight(slot, 1, engine::Bind(this, [this, slot] { OnFadedIn(slot); }));
}

// OnAimed is delayed to the next fixed update, and the aim can stop in between. The slot is
// therefore checked again inside the callback, so that listeners do not get OnAimed after
// OnUnaimed for an aim that has ended.
void AimAbility::OnFadedIn(Slot slot) {
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  timers->WaitForFixedUpdate(engine::Bind(this, [this, slot] {
    if (_aimingTweenIDs.contains(slot)) OnAimed.Invoke(slot);
  }));
}

// The tween belongs to this ability rather than to the solver, so that its completion (which
// releases the blocks) runs even when the rig goes first.
void AimAbility::FadeWeight(Slot slot, float end, engine::Delegate<> onComplete) {
  // Both entries are needed: one holds the solver and the other says the slot is aiming. A delayed
  // fade-in that arrives after the aim has stopped ends here.
  if (!_aimingEquipments.contains(slot) || !_aimingTweenIDs.contains(slot)) return;
  const int id = TweenId(slot);
  // Fades in and out share the slot's ID, so the running one is ended first; otherwise two tweens
  // would write opposite weights to the same solver.
  engine::Tweens::KillById(id);
  // The reference is copied so that the lambdas do not depend on the map entry, which is erased
  // after a fade-out. They test it each time because the solver may be destroyed during the fade.
  engine::Ref<engine::AimIK> solver = _aimingEquipments[slot].AimIK;
  // The tween starts from the current weight and its duration follows from the speed. At a speed
  // of 8, going from 0 to 1 takes 0.125 s, and a fade-out begun at weight 0.5 takes half of that.
  engine::Tweens::To(
      this, [solver] { return solver ? solver->GetWeight() : 0.0f; },
      [solver](float weight) {
        if (solver) solver->SetWeight(weight);
      },
      end, _aimWeightTweenSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(id)
      .OnComplete(std::move(onComplete));
}

// Does nothing for a slot that is not aiming, so input and update code can call it freely. It does
// not ask whether the ability is active, which SetActive relies on.
void AimAbility::StopAim(Slot slot) {
  if (!_aimingTweenIDs.contains(slot)) return;
  InventoryAbility* inventory = Inventory();
  items::Equippable* held = inventory ? inventory->HeldInSlot(slot) : nullptr;
  RestoreMovementValues();
  // A fade-in that is still waiting for its timer is cancelled, so it cannot raise the weight
  // after the stop.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(_beforeAimWeightTweenTimerID, false);
  // This must come before the _aimingTweenIDs entry is erased, because FadeWeight refuses a slot
  // without one; then the weight would stay up and OnFadedOut would never unblock the other
  // abilities.
  FadeWeight(slot, 0, engine::Bind(this, [this, slot] { OnFadedOut(slot); }));
  // The listener is taken off the item recorded by StartAim, not the one held now, since the two
  // may differ. The reference is empty if the item has been destroyed.
  if (items::Equippable* listened = _listenedItems[slot].Get())
    listened->OnEquipmentUsed.RemoveListener(engine::Bind(this, &AimAbility::OnEquipmentUsed));
  _listenedItems.erase(slot);
  _aimingTweenIDs.erase(slot);
  if (!_stopAnimationAfterAimWeightTweenCompleted) SwitchToIdleAnimation(held);
  if (AbilityController* host = GetAbilityController()) {
    host->SetRotationMode(_cachedRotationMode);
    host->SetMoveTowardsLookRotation(_cachedMoveTowardsLookRotation);
  }
  if (_switchCombatPopupCrosshairOnAim) SendCrosshair(false, _crosshairFadeDuration);
  // Raised while the weight is still fading out. IsAiming already returns false for the slot, but
  // the other abilities stay blocked until OnFadedOut.
  OnUnaimed.Invoke(slot);
}

void AimAbility::OnFadedOut(Slot slot) {
  // If the slot has begun aiming again, its entry and blocks belong to the new aim and must stay.
  if (_aimingTweenIDs.contains(slot)) return;
  _aimingEquipments.erase(slot);
  if (_stopAnimationAfterAimWeightTweenCompleted) {
    InventoryAbility* inventory = Inventory();
    SwitchToIdleAnimation(inventory ? inventory->HeldInSlot(slot) : nullptr);
  }
  UnblockOtherAbilities();
}

// Takes the item as a pointer that may be null: an emptied slot or an item that is not a weapon
// leaves the animations as they are.
void AimAbility::SwitchToIdleAnimation(items::Equippable* held) {
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  auto* weaponInfo = held ? dynamic_cast<items::WeaponInfo*>(held->Info()) : nullptr;
  if (!monitor || !weaponInfo) return;
  if (weaponInfo->_aimAnimation.IsExist()) {
    monitor->RemoveCallback(weaponInfo->_aimAnimation.LayerIndex);
    monitor->StopAnimation(weaponInfo->_aimAnimation);
  }
  monitor->PlayAnimation(weaponInfo->IdleAnimation());
}

void AimAbility::RestoreMovementValues() {
  AbilityController* host = GetAbilityController();
  if (!host) return;
  // The same three flags as in StartAim are passed, so only the values that aiming replaced are
  // written back. Clearing the cache flag makes the next aim read fresh values.
  host->SetMovementValues(_cachedMovementValues, _changeMaxWalkSpeed, _changeRotationRate,
                          _changeLocomotionClampMagnitude);
  _movementValueWasCached = false;
}

void AimAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (isActive) return;
  // The slots are copied first because StopAim starts fades whose completion erases from
  // _aimingEquipments, which must not happen while that map is being walked. Slots already fading
  // out are in the list too, and StopAim ignores them.
  std::vector<Slot> slots;
  for (const auto& [slot, row] : _aimingEquipments) slots.push_back(slot);
  for (Slot slot : slots) StopAim(slot);
}

bool AimAbility::IsAiming(Slot slot, bool checkWeightFullness) const {
  if (!_aimingTweenIDs.contains(slot)) return false;
  if (!checkWeightFullness) return true;
  auto row = _aimingEquipments.find(slot);
  // Full means a weight of exactly 1, so a slot in its fade-in is aiming without this check and
  // not aiming with it.
  return row != _aimingEquipments.end() && row->second.AimIK && row->second.AimIK->GetWeight() == 1;
}

bool AimAbility::IsFacingRight() const {
  return aim_targeting::IsFacingRight(GetAbilityController());
}

// ---- targets

void AimAbility::SetAimIKPosition(Slot slot, engine::Vector3 position, bool setPositionImmediately) {
  // The row comes from the configured slots, not the aiming ones, so the solver's target can be
  // moved before an aim starts. Only the body turning further down needs the slot to be aiming.
  const EquipmentSlotAim* row = AimOf(slot);
  if (!IsActive() || !row || !row->AimIK) return;
  engine::Vector3 origin =
      _aimOriginTransform ? _aimOriginTransform->GetPosition() : GetTransform().GetPosition();
  // With a least distance of 2, a target 0.5 m from the origin is moved to 2 m along the same
  // direction, which keeps the solver from being pointed at something almost inside the body.
  position = aim_targeting::PushOut(origin, position, _minAimTargetDistance);
  engine::AimIK& solver = *row->AimIK;
  // The eased step covers speed times frame time of the gap: at a speed of 10 and a frame of 0.02
  // s, a fifth of it.
  solver.SetTargetPosition(setPositionImmediately
                               ? position
                               : aim_targeting::Follow(solver.GetTargetPosition(), position, _aimMoveSpeed,
                                                       static_cast<float>(GetWorld().Time().deltaTime)));
  if (!_aimingTweenIDs.contains(slot)) return;
  AbilityController* host = GetAbilityController();
  if (!host) return;
  // Set again on every call, so a mode changed elsewhere during the aim does not last past the
  // next target update.
  host->SetRotationMode(RotationMode::None);
  host->SetMoveTowardsLookRotation(false);
  if (!CanTurningTowardsAim) return;
  // The body turns toward the full target, not the eased point the solver was given, so it does
  // not lag along with the IK.
  Turn(position);
}

void AimAbility::Turn(engine::Vector3 target) {
  AbilityController* host = GetAbilityController();
  const engine::Transform& origin = _aimOriginTransform ? *_aimOriginTransform : GetTransform();
  const engine::Vector3 direction = engine::math::Normalized(target - origin.GetPosition());
  const float angle = aim_targeting::SignedAngle(origin.GetForward(), direction, GetTransform().GetUp());
  // With a threshold of 30, a target 20 degrees to the side is left to the IK alone, while one at
  // 45 degrees on either side turns the body. At 0 no angle is below the threshold.
  if (std::abs(angle) < _angleToStartTurning) return;
  aim_targeting::TurnBody(*host, angle, direction, _is2D, IsFacingRight(), _turnLeftAnimationInfo,
                          _turnRightAnimationInfo);
}

// Sets skip when the row has no target to give, and the returned vector must then be ignored. The
// None type and a top-down row of a slot that is not in _aimingEquipments end that way.
engine::Vector3 AimAbility::TargetOf(EquipmentSlotAimTargetType& row, bool& skip) {
  engine::World& world = GetWorld();
  const engine::Transform& origin = _aimOriginTransform ? *_aimOriginTransform : GetTransform();
  skip = false;
  switch (row.AimTargetType) {
    case AimTargetTypes::MousePoint: {
      engine::Vector3 target(0);
      // _is2D takes precedence over IsTopDown: the plane faces along the z axis in 2D and is
      // horizontal otherwise, and in both cases passes through the aim origin.
      if (_is2D || row.IsTopDown) {
        engine::Vector3 hit;
        if (aim_targeting::MousePlanePoint(world, origin.GetPosition(),
                                           _is2D ? engine::Vector3(0, 0, -1) : engine::Vector3(0, 1, 0), hit))
          target = hit;
      } else {
        target = aim_targeting::CameraForwardPoint(world, row.ObstacleRaycaster, row.ObstacleColliderChecker);
      }
      return target + row.MousePointOffset;
    }
    case AimTargetTypes::CameraForward:
      return aim_targeting::CameraForwardPoint(world, row.ObstacleRaycaster, row.ObstacleColliderChecker);
    case AimTargetTypes::TopDownAimInput: {
      auto aiming = _aimingEquipments.find(row.EquipmentSlot);
      if (aiming == _aimingEquipments.end()) break;
      AbilityController* host = GetAbilityController();
      const engine::Vector2 v{AxisValue(*this, row.HorizontalAimInputInfo),
                              AxisValue(*this, row.VerticalAimInputInfo)};
      // The factor 100 turns a stick direction into a far point. From an origin at (1, 2, 0), an
      // input of (0.6, 0.8) gives (61, 82, 0).
      if (_is2D) return origin.GetPosition() + engine::Vector3(100 * v.x, 100 * v.y, 0);
      engine::Vector3 input(v.x, 0, v.y);
      if (engine::Transform* eye = host ? host->GetCameraTransform() : nullptr)
        input = core::MathHelpers::RelativeTo(input, *eye, GetTransform().GetUp(), true);
      engine::Vector3 target = origin.TransformPoint(100.0f * input);
      engine::AimIK* solver = aiming->second.AimIK.Get();
      // The target is put at the height of the solver's aim transform, so the item aims level
      // instead of tilting toward the height of the origin.
      if (solver && solver->GetAimTransform()) target.y = solver->GetAimTransform()->GetPosition().y;
      return target;
    }
    case AimTargetTypes::None:
      break;
  }
  skip = true;
  return engine::Vector3(0);
}

void AimAbility::AimTargeting(bool setPositionImmediately) {
  for (EquipmentSlotAimTargetType& row : _equipmentAimTargetTypes) {
    bool skip = false;
    const engine::Vector3 target = TargetOf(row, skip);
    // A skipped row leaves the solver's target untouched, so a slot of type None can be driven by
    // direct calls to SetAimIKPosition.
    if (!skip) SetAimIKPosition(row.EquipmentSlot, target, setPositionImmediately);
  }
}

bool AimAbility::IsObstructed(Slot slot) {
  const EquipmentSlotAim* row = AimOf(slot);
  if (!row || !row->AimIK) return false;
  const engine::Vector3 origin =
      _aimOriginTransform ? _aimOriginTransform->GetPosition() : GetTransform().GetPosition();
  // The origin and direction are overwritten on every call, so whatever was configured for them on
  // this raycaster has no effect. Only a direction is passed, not the distance to the target.
  _obstacleRaycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.SetDirectionType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.GetOriginVector().SetValue(origin);
  _obstacleRaycaster.GetDirectionVector().SetValue(
      engine::math::Normalized(row->AimIK->GetTargetPosition() - origin));
  return _obstacleRaycaster.CastAndGetNearestHit(_obstacleColliderChecker);
}

// ---- frames and input

void AimAbility::OnAbilityLateUpdate() {
  InventoryAbility* inventory = Inventory();
  // The stops are made after the loop because StopAim starts a fade that later erases from the map
  // being walked. The obstacle check below collects its slots for the same reason.
  if (_stopAimOnReloading && IsAnyEquipmentAiming() && inventory) {
    std::vector<Slot> reloading;
    for (const auto& [slot, row] : _aimingEquipments) {
      items::Equippable* held = inventory->HeldInSlot(slot);
      if (held && held->IsReloading()) reloading.push_back(slot);
    }
    for (Slot slot : reloading) StopAim(slot);
  }
  if (_checkObstacles) {
    std::vector<Slot> blocked;
    for (const auto& [slot, row] : _aimingEquipments)
      if (IsObstructed(slot)) blocked.push_back(slot);
    for (Slot slot : blocked) StopAim(slot);
  }
}

// Nothing is set up here, since OnHandleInput polls the buttons and axes itself.
void AimAbility::OnInitPlayerInput() {}

void AimAbility::OnHandleInput() {
  AbilityController* host = GetAbilityController();
  if (!host || host->IsAICharacter()) return;
  // Returning here skips the stops as well as the starts: a slot that is already aiming keeps
  // aiming, with its target unmoved, while the mouse is over the UI.
  if (_ignoreInputWhileMouseOnUI &&
      core::HelpersAndExtensions::IsOverUI(GetWorld().Get<engine::Input>().GetMousePosition()))
    return;
  bool marked = false;
  for (const EquipmentSlotInputInfo& row : _aimInputInfos) {
    if (IsButtonHeld(*this, row.InputInfo)) {
      StartAim(row.EquipmentSlot);
      // Marked even when StartAim refuses, so the targets keep following while the button is held.
      // An aim refused because of an obstacle can thus start once the target has moved clear of
      // it.
      marked = true;
      continue;
    }
    // Several buttons may aim the same slot. With one released and another held, the released row
    // must not stop the slot, or the aim would stop and start again on each pass.
    const bool otherHeld = std::ranges::any_of(_aimInputInfos, [&](const EquipmentSlotInputInfo& other) {
      return &other != &row && other.EquipmentSlot == row.EquipmentSlot &&
             IsButtonHeld(*this, other.InputInfo);
    });
    if (!otherHeld) StopAim(row.EquipmentSlot);
  }
  for (const EquipmentSlotAimTargetType& row : _equipmentAimTargetTypes) {
    if (row.AimTargetType != AimTargetTypes::TopDownAimInput) continue;
    if (AxisValue(*this, row.HorizontalAimInputInfo) != 0 ||
        AxisValue(*this, row.VerticalAimInputInfo) != 0) {
      StartAim(row.EquipmentSlot);
      marked = true;
    } else {
      StopAim(row.EquipmentSlot);
    }
  }
  // One pass serves all the rows, with easing. When no aim input is held the targets stay where
  // they are, so a fade-out ends on the last point aimed at.
  if (marked) AimTargeting(false);
}

// Listens to the items of the aiming slots and finds the slot by comparing references. Recoil
// needs a successful use, a fully faded-in aim and a shootable item with a force above 0; a shot
// during the fade-in kicks nothing.
void AimAbility::OnEquipmentUsed(engine::Ref<items::Equippable> equippable, bool successfully) {
  if (!successfully || !equippable) return;
  for (const auto& [slot, listened] : _listenedItems) {
    if (listened != equippable) continue;
    auto row = _aimingEquipments.find(slot);
    if (row == _aimingEquipments.end() || !row->second.Recoil || !IsAiming(slot, true)) return;
    auto* info = dynamic_cast<items::ShootableInfo*>(equippable->Info());
    if (!info) return;
    const float force = info->_recoilForce.GetValue();
    if (force > 0) row->second.Recoil->Fire(force);
    return;
  }
}

int AimAbility::TweenId(Slot slot) const {
  // The ID depends only on the instance and the slot, so FadeWeight can find the slot's earlier
  // tween without storing a handle, and characters do not end each other's fades.
  return engine::StableHash(fmt::format("{0}_{1}", GetInstanceID(), SlotName(slot)));
}

void AimAbility::SendCrosshair(bool visible, float duration) {
  core::EventController::Invoke(core::DefaultEventMessage::SwitchCrosshairVisibility, visible, duration);
}

}  // namespace characters
