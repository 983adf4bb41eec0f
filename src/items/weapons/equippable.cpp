/*
 * Runs an equipped item's cycle of use, pause and reload. StartUsing starts a coroutine that makes
 * the attempts: OnUsing decides whether one succeeds, then OnUsed spends capacity, starts the
 * pause and raises the event. Pauses and reloads are timers on the TimersController, whose
 * callbacks clear the flags that OnUsing tests. Initialize has to come first, since the start
 * calls refuse while there is no definition. Subclasses extend the virtual hooks; the events are
 * raised in the base versions, so an override that skips its base also skips the event.
 */
#include "items/weapons/equippable.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/timers/timers_controller.h"
#include "engine/base/errors.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace items {

// StartReload has two overloads, so its cast picks the one without arguments; the plain member
// address would be ambiguous.
void Equippable::Describe(engine::TypeBuilder<Equippable>& type) {
  type.Field("_initializeOnAwake", &Equippable::_initializeOnAwake)
      .Note(
          "Sets the item up from `_initializationEquippableInfo` when the component is created (for an item "
          "placed in a scene).")
      .Field("_initializationEquippableInfo", &Equippable::_initializationEquippableInfo)
      .Note("The definition the item takes when set up on creation.")
      .Field("_renderers", &Equippable::_renderers)
      .Note("The item's mesh renderers, shown and hidden by `SwitchMeshes`.")
      .Field("_playFXOnEveryUsing", &Equippable::_playFXOnEveryUsing)
      .Note(
          "Plays the use effects with each use (stopping them in pauses and reloads); off, once for each "
          "period of using.")
      .Field("_onUseFX", &Equippable::_onUseFX)
      .Note("The effects played when the item is used.")
      .Field("OnEquipmentStartUsing", &Equippable::OnEquipmentStartUsing)
      .Note("Raised with the item when using it starts.")
      .Field("OnEquipmentUsed", &Equippable::OnEquipmentUsed)
      .Note("Raised with the item and whether the use succeeded, each physics step while it is used.")
      .Field("OnEquipmentStopUsing", &Equippable::OnEquipmentStopUsing)
      .Note("Raised with the item when using it stops.")
      .Field("OnEquipmentStartReload", &Equippable::OnEquipmentStartReload)
      .Note("Raised with the item when a reload starts.")
      .Field("OnEquipmentStopReload", &Equippable::OnEquipmentStopReload)
      .Note("Raised with the item when a reload is stopped before it ends.")
      .Field("OnEquipmentReloadCompleted", &Equippable::OnEquipmentReloadCompleted)
      .Note("Raised with the item when a reload ends.")
      .Field("OnEquipmentCapacityEmpty", &Equippable::OnEquipmentCapacityEmpty)
      .Note("Raised with the item when a use leaves no capacity.")
      .Field("OnEquipmentUsePauseStarted", &Equippable::OnEquipmentUsePauseStarted)
      .Note("Raised with the item when a pause between uses starts.")
      .Field("OnEquipmentUsePauseCompleted", &Equippable::OnEquipmentUsePauseCompleted)
      .Note("Raised with the item when a pause between uses ends.")
      .Field("ReloadTimeMultiplier", &Equippable::ReloadTimeMultiplier)
      .Note("What this item's reload time is multiplied by; 0 reloads at once.")
      .Operation("StartUsing", &Equippable::StartUsing)
      .Note(
          "Starts using the item, once each physics step until stopped; nothing when empty or while the game "
          "is paused.")
      .Operation("StopUsing", &Equippable::StopUsing)
      .Note("Stops using the item.")
      .Operation("StartReload", static_cast<bool (Equippable::*)()>(&Equippable::StartReload))
      .Note("Starts a reload, when the item is reloadable and not reloading already.")
      .Operation("StopReload", &Equippable::StopReload)
      .Note("Stops a running reload without completing it.")
      .Operation("StartUsePause", &Equippable::StartUsePause)
      .Note("Starts the pause between uses (or the warm-up before the first), when one is set.")
      .Operation("SwitchMeshes", &Equippable::SwitchMeshes)
      .Note("Shows (true) or hides (false) the item's mesh renderers.");
}

Equippable::~Equippable() = default;

void Equippable::OnAwake() {
  // The instance ID makes the tag this item's own, for example from "42_ReloadingTimer", so
  // stopping one item's reload doesn't remove the timer of another with the same definition.
  _reloadingTimerTag = engine::StableHash(fmt::format("{0}_ReloadingTimer", GetInstanceID()));
  if (_initializeOnAwake) {
    // A fresh record for each instance: items placed with the same definition count their capacity
    // separately.
    auto record = std::make_shared<ItemData>();
    record->SetInfo(_initializationEquippableInfo.Get());
    Initialize(record);
  }
}

void Equippable::Initialize(ItemDataPtr itemData) {
  EquippableInfo* info = itemData ? itemData->Equippable() : nullptr;
  if (!info) {
    throw engine::ArgumentError(fmt::format("Equippable '{}': the item record holds no equippable definition",
                                            GetSceneObject().GetPath()));
  }
  _info = info;
  _itemData = itemData;
  // Attributes already in the record are kept, so an item set up again with 7 of 30 left still has
  // 7; only a record without them starts full. A subclass that needs its own attribute type must
  // store it before calling this, as Melee does.
  if (!itemData->_attributes) {
    auto attributes = std::make_shared<EquippableAttributes>();
    attributes->CapacityLeft = info->Capacity();
    itemData->_attributes = attributes;
  }
  _attributes = std::dynamic_pointer_cast<EquippableAttributes>(itemData->_attributes);
  if (!_attributes) {
    throw engine::ArgumentError(fmt::format(
        "Equippable '{}': the item record's attributes are not an equippable's", GetSceneObject().GetPath()));
  }
  _initialized = true;
}

// A refused start is silent: no flag changes and no event is raised.
void Equippable::StartUsing() {
  if (_isUsing || !_info) return;
  if (_info->HasCapacity() && _attributes->CapacityLeft <= 0) return;
  if (GetWorld().Time().timeScale <= 0) return;
  _isUsing = true;
  // A loop from an earlier use period that has not yet seen the stop serves this one too.
  if (!GetWorld().GetScheduler().IsRunning(_useLoop)) _useLoop = StartRoutine(UseLoop());
  OnStartUsing();
}

engine::Routine Equippable::UseLoop() {
  while (true) {
    // The wait comes before the check, so the first attempt falls on the physics step after
    // StartUsing, and a stop made during the wait ends the loop without another attempt.
    co_yield engine::Wait::FixedStep();
    if (!_isUsing) co_return;
    OnUsed(OnUsing());
  }
}

// The hook runs before the flag drops, so overrides and listeners still see IsUsing() as true. The
// loop isn't cancelled here; it ends itself at its next step.
void Equippable::StopUsing() {
  if (!_isUsing) return;
  OnStopUsing();
  _isUsing = false;
}

bool Equippable::StartReload(engine::Delegate<> callback) {
  if (!_info || !_info->IsReloadable() || _isReloading) return false;
  _onReloadCompletedCallback = std::move(callback);
  // Sets _isReloading before the timer starts. With a multiplier of 0 the length is 0, and a timer
  // that completed inside StartTimer would otherwise clear the flag before it was set, leaving the
  // item reloading for good.
  OnStartReload();
  // The definition is shared by every holder: the scaled length is this reload's own.
  double length = _info->ReloadTime().Time.GetValue();
  auto scheduler = _info->ReloadTime().Scheduler;
  // The animation replaces both the length and the clock of the definition's timer, but the
  // multiplier still applies: a 1.5 s animation at 0.5 reloads in 0.75 s.
  if (_info->UseReloadAnimationTime()) {
    length = _info->ReloadAnimation().RealDuration();
    scheduler = core::TimersController::Scheduler::TimeScale;
  }
  core::TimersController::Instance()->StartTimer(length * ReloadTimeMultiplier, _reloadingTimerTag, scheduler,
                                                 engine::Bind(this, &Equippable::OnReloadCompleted));
  return true;
}

bool Equippable::StopReload() {
  if (!_info || !_info->IsReloadable() || !_isReloading) return false;
  // The callback and the timer go before the stop event. A listener may start a new reload, which
  // uses the same tag and callback field, and clearing them afterwards would wipe the new one.
  _onReloadCompletedCallback = {};
  if (auto* timers = core::TimersController::Instance()) timers->RemoveTimer(_reloadingTimerTag, false);
  OnStopReload();
  return true;
}

core::TimerInfo& Equippable::DuePause() {
  return _pauseIsFirst ? _info->FirstUsePause() : _info->UsePause();
}

void Equippable::StartUsePause() {
  if (!_info || _isPausing) return;
  bool first = !_firstUsePauseCompleted;
  // The regular pause decides; a first pause above 0 runs without one too, or an item with a
  // warm-up and no cool-down could never be used. A first pause of 0 or less ends at once.
  bool due = _info->UsePause().Time.GetValue() > 0 || (first && _info->FirstUsePause().Time.GetValue() > 0);
  if (!due) return;
  _pauseIsFirst = first;
  OnStartUsePause();
}

void Equippable::SwitchMeshes(bool enable) {
  for (auto& renderer : _renderers) {
    if (renderer) renderer->SetEnabled(enable);
  }
}

double Equippable::ReloadTimeLeft() const {
  auto* timers = core::TimersController::Instance();
  if (!timers || !timers->HasTimer(_reloadingTimerTag)) return 0;
  return timers->GetTimeLeftByTag(_reloadingTimerTag);
}

void Equippable::PlayUseFX() {
  if (_onUseFX) _onUseFX->PlayFeedbacks();
}

void Equippable::StopUseFX() {
  if (_onUseFX) _onUseFX->StopFeedbacks();
}

void Equippable::OnStartUsing() {
  if (!_playFXOnEveryUsing) PlayUseFX();
  OnEquipmentStartUsing.Invoke(this);
}

bool Equippable::OnUsing() {
  if (_info->IsReloadable() && _isReloading) return false;
  if (_info->HasCapacity() && _attributes->CapacityLeft <= 0) return false;
  if (_isPausing) return false;
  // The warm-up starts from the first attempt rather than from StartUsing, and that attempt counts
  // as failed, so it spends no capacity.
  if (!_firstUsePauseCompleted && _info->FirstUsePause().Time.GetValue() > 0) {
    StartUsePause();
    return false;
  }
  return true;
}

void Equippable::OnUsed(bool successfully) {
  if (successfully) {
    if (_playFXOnEveryUsing) PlayUseFX();
    if (_info->HasCapacity() && _info->ReduceCapacityOnEveryUse()) {
      // With 1 left and a cost of 3 the result is -2, stored as 0. A negative cost adds capacity,
      // limited to the full amount: 8 left, cost -5 and capacity 10 gives 13, stored as 10.
      float capacity = _attributes->CapacityLeft - _info->ReduceCapacityValue();
      if (capacity < 0) {
        _attributes->CapacityLeft = 0;
        OnEquipmentCapacityEmpty.Invoke(this);
      } else {
        _attributes->CapacityLeft = std::min(capacity, _info->Capacity());
        if (_attributes->CapacityLeft <= 0) OnEquipmentCapacityEmpty.Invoke(this);
      }
    }
  }
  // Failed attempts come here too. When OnUsing has just started the warm-up, _isPausing makes
  // this call do nothing.
  StartUsePause();
  OnEquipmentUsed.Invoke(this, successfully);
}

void Equippable::OnStopUsing() {
  StopUseFX();
  // Each period of use has its own warm-up, so stopping forgets that the last one completed. A
  // running pause is left alone, and stopping and starting again quickly doesn't skip the wait.
  _firstUsePauseCompleted = false;
  OnEquipmentStopUsing.Invoke(this);
}

void Equippable::OnStartUsePause() {
  // Set before the timer starts, because a timer that ended inside StartTimer would clear the flag
  // first and it would then stay set, blocking further uses.
  _isPausing = true;
  core::TimersController::Instance()->StartTimer(DuePause(), 0,
                                                 engine::Bind(this, &Equippable::OnUsePauseCompleted));
  if (_playFXOnEveryUsing) StopUseFX();
  OnEquipmentUsePauseStarted.Invoke(this);
}

void Equippable::OnUsePauseCompleted() {
  _isPausing = false;
  // A pause that ends after the item was stopped doesn't count as the warm-up of the next period.
  if (_isUsing) {
    _firstUsePauseCompleted = true;
    if (_playFXOnEveryUsing) PlayUseFX();
  }
  OnEquipmentUsePauseCompleted.Invoke(this);
}

void Equippable::OnStartReload() {
  _isReloading = true;
  if (_playFXOnEveryUsing) StopUseFX();
  OnEquipmentStartReload.Invoke(this);
}

void Equippable::OnStopReload() {
  _isReloading = false;
  OnEquipmentStopReload.Invoke(this);
}

void Equippable::OnReloadCompleted() {
  // Cleared first, so the callback and the listeners see the reload as over. The callback runs
  // before the event, and listeners therefore see what it changed. Capacity isn't refilled here.
  _isReloading = false;
  if (_playFXOnEveryUsing && _isUsing) PlayUseFX();
  if (_onReloadCompletedCallback) _onReloadCompletedCallback();
  OnEquipmentReloadCompleted.Invoke(this);
}

void Equippable::OnOnDestroy() {
  if (auto* timers = core::TimersController::Instance()) timers->RemoveTimer(_reloadingTimerTag, false);
  if (_isUsing) {
    // Calls the virtual hook, so a subclass's cleanup, such as Melee switching its zone off and
    // removing its attack timers, also runs when an item is destroyed in use.
    OnStopUsing();
    _isUsing = false;
  }
}

}  // namespace items
