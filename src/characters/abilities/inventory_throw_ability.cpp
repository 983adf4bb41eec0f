/*
 * Takes a slot's held item from aim to throw, one state at a time: a slot is idle, aiming, or
 * throwing, and the two slot lists record which. An aim may run a charge timer; the throw turns
 * the time charged into a force, and the release hands direction times force to the inventory
 * ability's DropEquipment. The release happens at the start of the throw or at a named animation
 * event, while the end of the animation ends the throwing state. Starting an aim blocks the other
 * abilities, and either a stopped aim or a finished throw unblocks them, so the state guards also
 * keep those calls paired.
 */
#include "characters/abilities/inventory_throw_ability.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "characters/abilities/look_at_ability.h"
#include "characters/animation_monitor.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace characters {

void InventoryThrowAbility::Describe(engine::TypeBuilder<InventoryThrowAbility>& type) {
  using T = InventoryThrowAbility;
  type.Base<AbilityBase>()
      .Field("_minThrowForce", &T::_minThrowForce)
      .Note("The least force of a charged throw (in newtons, or as the force mode takes it).")
      .Field("_maxThrowForce", &T::_maxThrowForce)
      .Note("The force of a throw, or of a fully charged one.")
      .Field("_throwForceMode", &T::_throwForceMode)
      .Note("The force mode that the thrown item is pushed with.")
      .Field("_throwOnThrowAnimationEvent", &T::_throwOnThrowAnimationEvent)
      .Note("Releases the item at the throw animation's event rather than as the throw starts.")
      .Field("_throwAnimationEventName", &T::_throwAnimationEventName)
      .Note("The name of the animation event that releases the item.")
      .Field("_chargeThrowForce", &T::_chargeThrowForce)
      .Note(
          "Grows the throw force with the time spent aiming, from the least to the full force over the "
          "charge time.")
      .Field("_maxChargeTime", &T::_maxChargeTime)
      .Note("How long aiming takes to charge the throw fully.")
      .Field("_useLookAtAbility", &T::_useLookAtAbility)
      .Note(
          "Looks at the target while aiming and throws along the look direction; off throws along the "
          "character's forward.")
      .Field("_lookAtAbility", &T::_lookAtAbility)
      .Note("The look-at ability used for aiming throws.")
      .Field("_startThrowAimInputInfos", &T::_startThrowAimInputInfos)
      .Note("The buttons held to aim a throw of each slot's item.")
      .Field("_throwInputInfos", &T::_throwInputInfos)
      .Note("The buttons that throw each slot's item while aiming.")
      .Field("_onStartThrowAim", &T::_onStartThrowAim)
      .Note("The feedback played when a throw aim starts.")
      .Field("_onStopThrowAim", &T::_onStopThrowAim)
      .Note("The feedback played when a throw aim stops without a throw.")
      .Field("_onThrow", &T::_onThrow)
      .Note("The feedback played when the item leaves the hand.")
      .Field("_onThrowMaxCharged", &T::_onThrowMaxCharged)
      .Note("The feedback played when a throw is fully charged.")
      .Operation("StartThrowAim", &T::StartThrowAim)
      .Note(
          "Starts aiming a throw of the slot's item, if the ability is active and the slot is in throw mode "
          "and not already aiming or throwing.")
      .Operation("StopThrowAim", &T::StopThrowAim)
      .Note("Stops aiming a throw of the slot's item, unless it is being thrown.")
      .Operation("Throw", &T::Throw)
      .Note(
          "Throws the slot's aimed item: plays the throw animation and drops the item with the throw force "
          "along the throw direction.");
}

void InventoryThrowAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  if (AbilityController* host = GetAbilityController())
    _inventoryAbility = engine::Ref<InventoryAbility>(host->GetAbility<InventoryAbility>());
}

// A slot is never in both lists: StartThrowAim refuses a slot that is throwing, and Throw takes
// the slot out of the aiming list before adding it to the other.
bool InventoryThrowAbility::IsThrowAiming(Slot slot) const {
  return Contains(_aimingEquipments, slot);
}
// Stays true until the throw animation ends, even after the item has left the hand, so no new aim
// can start in that time.
bool InventoryThrowAbility::IsThrowing(Slot slot) const {
  return Contains(_throwingEquipments, slot);
}

void InventoryThrowAbility::StartThrowAim(Slot slot) {
  InventoryAbility* inventory = _inventoryAbility.Get();
  if (!IsActive() || IsThrowAiming(slot) || IsThrowing(slot) || !inventory || !inventory->IsInThrowMode(slot))
    return;
  // Null while the item's object is still loading, so an aim can't start before there is a
  // component to read the animation from.
  items::Equippable* held = inventory->HeldInSlot(slot);
  if (!held) return;
  // Every refusal comes before this line. A return after it without an entry in the aiming list
  // would leave the other abilities blocked, as neither StopThrowAim nor Throw would act on the
  // slot.
  BlockOtherAbilities();
  _aimingEquipments.push_back(slot);
  AbilityController* host = GetAbilityController();
  if (AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr)
    monitor->PlayAnimation(held->Info()->ThrowModeAimAnimation());
  if (_chargeThrowForce) {
    // A full mark from an earlier aim would give this one the maximum force at once.
    std::erase(_equipmentMaxCharged, slot);
    if (core::TimersController* timers = core::TimersController::Instance()) {
      // A charge left running by an earlier aim is dropped, or its end would mark this one full.
      timers->RemoveTimer(ChargeTag(slot), false);
      _equipmentChargeTimers[slot] = timers->StartTimer(
          _maxChargeTime, ChargeTag(slot), engine::Bind(this, [this, slot] { OnCharged(slot); }));
    }
  }
  if (_useLookAtAbility)
    if (LookAtAbility* lookAt = _lookAtAbility.Get()) lookAt->StartLookAt();
  Play(_onStartThrowAim);
}

void InventoryThrowAbility::OnCharged(Slot slot) {
  // The mark outlives the timer: once the timer has ended, ThrowForceMultiplier relies on the mark
  // alone.
  if (!Contains(_equipmentMaxCharged, slot)) _equipmentMaxCharged.push_back(slot);
  Play(_onThrowMaxCharged);
}

void InventoryThrowAbility::StopThrowAim(Slot slot) {
  // Once the throw has begun, the clean-up belongs to OnThrowAnimationEnd; a slot that isn't
  // aiming is ignored, so repeated calls don't unblock twice.
  if (!IsThrowAiming(slot) || IsThrowing(slot)) return;
  std::erase(_aimingEquipments, slot);
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  if (InventoryAbility* inventory = _inventoryAbility.Get(); inventory && monitor) {
    // Reads the item's record rather than the live component, as only the animation is needed
    // here.
    auto held = inventory->GetEquippedItemsData().find(slot);
    if (held != inventory->GetEquippedItemsData().end() && held->second && held->second->Equippable())
      monitor->StopAnimation(held->second->Equippable()->ThrowModeAimAnimation());
  }
  if (_useLookAtAbility)
    if (LookAtAbility* lookAt = _lookAtAbility.Get()) lookAt->StopLookAt();
  Play(_onStopThrowAim);
  UnblockOtherAbilities();
}

// Scales the maximum force by the share of the charge time that has passed, with the minimum as a
// floor. With forces 5 to 20 and a 2 second charge, 0.5 seconds left gives 0.75 * 20 = 15, while
// 1.8 seconds left gives 2, raised to 5. Without charging, after a full charge or with a zero
// charge time the result is the maximum. The minimum must not exceed the maximum, as std::clamp
// requires.
float InventoryThrowAbility::ThrowForceMultiplier(Slot slot) {
  const float maximum = _maxThrowForce.GetValue();
  if (!_chargeThrowForce || Contains(_equipmentMaxCharged, slot)) return maximum;
  core::TimersController* timers = core::TimersController::Instance();
  const double length = _maxChargeTime.Time.GetValue();
  const double left = timers ? timers->GetTimeLeftByTag(ChargeTag(slot)) : 0;
  const float charge = length > 0 ? static_cast<float>(1 - left / length) : 1.0f;
  return std::clamp(charge * maximum, _minThrowForce.GetValue(), maximum);
}

void InventoryThrowAbility::Throw(Slot slot) {
  InventoryAbility* inventory = _inventoryAbility.Get();
  if (!IsActive() || !IsThrowAiming(slot) || IsThrowing(slot) || !inventory ||
      !inventory->IsInThrowMode(slot))
    return;
  items::Equippable* held = inventory->HeldInSlot(slot);
  if (!held) return;
  std::erase(_aimingEquipments, slot);
  _throwingEquipments.push_back(slot);
  // Fixed here, so time spent in the throw animation before the release adds no force.
  const float multiplier = ThrowForceMultiplier(slot);
  // Held by value, because the release may take the item out of the hand before the animation is
  // played.
  const core::AnimationInfo animation = held->Info()->ThrowModeThrowAnimation();
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  // With no animation there is neither an event nor an end callback, so the release and the
  // clean-up are started here; otherwise the slot would stay in the throwing list.
  if (!animation.IsExist() || !monitor) {
    engine::Log::Error("[InventoryThrowAbility]: {} throws {} without a throw animation", GetPath(),
                       held->Info()->GetName());
    Release(slot, multiplier).Forget();
    OnThrowAnimationEnd(slot);
    return;
  }
  if (_throwOnThrowAnimationEvent) {
    // The pending release and the listener are in place before the animation starts, so an early
    // event finds them.
    _releasesAtEvent[slot] = multiplier;
    ListenToThrowEvent(true);
  } else {
    Release(slot, multiplier).Forget();
  }
  monitor->PlayAnimation(animation, engine::Bind(this, [this, slot] { OnThrowAnimationEnd(slot); }));
}

// One subscription serves all slots: adding again does nothing, and removal waits until no slot
// has a pending release. The mixer is remembered so that the listener is taken off the same one it
// was added to.
void InventoryThrowAbility::ListenToThrowEvent(bool add) {
  if (add && !_listenedMixer) {
    AbilityController* host = GetAbilityController();
    AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
    engine::AnimationMixer* mixer = monitor ? monitor->GetAnimationComponent() : nullptr;
    if (!mixer) return;
    mixer->OnAnimationEvent.AddListener(engine::Bind(this, &InventoryThrowAbility::OnAnimationEvent));
    _listenedMixer = engine::Ref<engine::AnimationMixer>(mixer);
  } else if (!add && _releasesAtEvent.empty()) {
    if (engine::AnimationMixer* mixer = _listenedMixer.Get())
      mixer->OnAnimationEvent.RemoveListener(engine::Bind(this, &InventoryThrowAbility::OnAnimationEvent));
    _listenedMixer = {};
  }
}

void InventoryThrowAbility::OnAnimationEvent(std::string name) {
  if (name != _throwAnimationEventName) return;
  // The event names no slot, so it releases every pending one. The entries are moved out first, so
  // the loop doesn't depend on the member map, and the clear guarantees the empty map that
  // ListenToThrowEvent checks before unsubscribing.
  std::map<Slot, float> due = std::move(_releasesAtEvent);
  _releasesAtEvent.clear();
  for (const auto& [slot, multiplier] : due) Release(slot, multiplier).Forget();
  ListenToThrowEvent(false);
}

void InventoryThrowAbility::OnThrowAnimationEnd(Slot slot) {
  // A release whose event hasn't come by now is dropped, so a later event can't throw this slot's
  // item.
  _releasesAtEvent.erase(slot);
  ListenToThrowEvent(false);
  std::erase(_throwingEquipments, slot);
  if (_useLookAtAbility)
    if (LookAtAbility* lookAt = _lookAtAbility.Get()) lookAt->StopLookAt();
  UnblockOtherAbilities();
}

engine::Task<> InventoryThrowAbility::Release(Slot slot, float multiplier) {
  AbilityController* host = GetAbilityController();
  engine::Vector3 direction =
      host ? engine::math::Normalized(host->GetForwardVector()) : engine::Vector3(0, 0, 1);
  if (_useLookAtAbility && _lookAtAbility) {
    if (core::TimersController* timers = core::TimersController::Instance())
      co_await timers->StartTimerAsync(1, 0, core::TimersController::Scheduler::LateFrame);
    // The reference is resolved again after the wait, since the look-at ability may have gone
    // meanwhile; the character's forward then remains the direction.
    if (LookAtAbility* lookAt = _lookAtAbility.Get()) direction = lookAt->GetLookAtDirection();
  }
  InventoryAbility* inventory = _inventoryAbility.Get();
  if (!inventory) co_return;
  inventory->DropEquipment(slot, direction * multiplier, engine::Vector3(0), engine::Vector3(0),
                           engine::Quaternion(0, 0, 0, 0), _throwForceMode);
  Play(_onThrow);
}

void InventoryThrowAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (isActive) return;
  // Iterates over a copy, because StopThrowAim erases from the list. Slots already throwing are
  // left to finish through their animation's end.
  for (Slot slot : std::vector<Slot>(_aimingEquipments)) StopThrowAim(slot);
}

// Held buttons are polled, so StartThrowAim is called repeatedly and its guards make the repeats
// harmless. A slot may have several buttons: if A is up and B is down, A's row must not stop the
// aim that B's row keeps, hence the search through the other rows.
void InventoryThrowAbility::OnHandleInput() {
  for (const EquipmentSlotInputInfo& row : _startThrowAimInputInfos) {
    if (IsButtonHeld(*this, row.InputInfo)) {
      StartThrowAim(row.EquipmentSlot);
      continue;
    }
    const bool otherHeld =
        std::ranges::any_of(_startThrowAimInputInfos, [&](const EquipmentSlotInputInfo& other) {
          return &other != &row && other.EquipmentSlot == row.EquipmentSlot &&
                 IsButtonHeld(*this, other.InputInfo);
        });
    if (!otherHeld) StopThrowAim(row.EquipmentSlot);
  }
}

// Only the throw buttons are subscribed; the aim buttons are polled in OnHandleInput.
void InventoryThrowAbility::OnInitPlayerInput() {
  for (EquipmentSlotInputInfo& row : _throwInputInfos) SubscribeToInputEvents(row.InputInfo);
}

void InventoryThrowAbility::OnDeinitPlayerInput() {
  for (EquipmentSlotInputInfo& row : _throwInputInfos) UnsubscribeFromInputEvents(row.InputInfo);
}

void InventoryThrowAbility::OnInputAction(const engine::InputActionEventData& data) {
  for (const EquipmentSlotInputInfo& row : _throwInputInfos)
    if (SameInput(row.InputInfo, data, false)) Throw(row.EquipmentSlot);
}

// Instance and slot both enter the tag, so two characters or two hands don't share a charge.
// Instance 42 with the right hand hashes "42_RightHandEquipment_ChargeTimer". Starting, removing
// and reading the timer all depend on the same tag.
int InventoryThrowAbility::ChargeTag(Slot slot) const {
  return engine::StableHash(fmt::format("{0}_{1}_ChargeTimer", GetInstanceID(), SlotName(slot)));
}

void InventoryThrowAbility::Play(const engine::Ref<engine::FeedbackPlayer>& player) {
  if (engine::FeedbackPlayer* feedback = player.Get()) feedback->PlayFeedbacks();
}

}  // namespace characters
