/*
 * Turns the events of one equipped item into fill tweens on an image. Inventory events choose the
 * item, Watch hooks or unhooks that item's own events, and the handlers pick a TimerInfo and hand
 * it to Drain, which starts the tween. The reference in _equippable joins the two levels of
 * listeners: OnEquipped sets it before Watch(true), and OnUnequipped clears it after Watch(false).
 * The tween ids made in OnAwake have to exist before a handler runs.
 */
#include "game/behaviours/reload_pause_timer.h"

#include <fmt/format.h>

#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/tweening/tweens.h"

namespace game {

void ReloadPauseTimerUIListener::Describe(engine::TypeBuilder<ReloadPauseTimerUIListener>& type) {
  using R = ReloadPauseTimerUIListener;
  type.Field("_inventoryAbility", &R::_inventoryAbility)
      .Note("The inventory whose item in `_equipmentSlot` is watched; none shows nothing.")
      .Field("_equipmentSlot", &R::_equipmentSlot)
      .Note("The slot whose first equipped item's reload and use pause are shown.")
      .Field("_timerImage", &R::_timerImage)
      .Note(
          "The fill image that jumps to 1 when a reload or use pause starts and drains to 0 over its time; "
          "none shows nothing.");
}

void ReloadPauseTimerUIListener::OnAwake() {
  if (engine::Image* image = _timerImage.Get()) image->SetFillAmount(0);
  // The instance id in the hashed text tells components apart, and the suffix tells a component's
  // two kinds of tween apart. Instance id 42 gives "42_ReloadTime" here and "42_PauseTime" below.
  _reloadTimeTweenID = engine::StableHash(fmt::format("{0}_ReloadTime", GetInstanceID()));
  _pauseTimeTweenID = engine::StableHash(fmt::format("{0}_PauseTime", GetInstanceID()));
}

void ReloadPauseTimerUIListener::OnOnEnable() {
  characters::InventoryAbility* inventory = _inventoryAbility.Get();
  if (!inventory) return;
  // An item equipped before this point was not announced to this listener, so it is asked for
  // directly and goes through the same checks as a later one.
  if (items::Equippable* held = inventory->GetEquippableByEquipmentSlot(_equipmentSlot))
    OnEquipped(engine::Ref<items::Equippable>(held));
  inventory->OnEquippableEquipped.AddListener(engine::Bind(this, &ReloadPauseTimerUIListener::OnEquipped));
  inventory->OnEquippableUnequipped.AddListener(
      engine::Bind(this, &ReloadPauseTimerUIListener::OnUnequipped));
}

void ReloadPauseTimerUIListener::OnOnDisable() {
  if (characters::InventoryAbility* inventory = _inventoryAbility.Get()) {
    inventory->OnEquippableEquipped.RemoveListener(
        engine::Bind(this, &ReloadPauseTimerUIListener::OnEquipped));
    inventory->OnEquippableUnequipped.RemoveListener(
        engine::Bind(this, &ReloadPauseTimerUIListener::OnUnequipped));
  }
  // Stands outside the inventory check because the item's listeners must go even when the
  // inventory reference is empty.
  Watch(false);
}

void ReloadPauseTimerUIListener::OnEquipped(engine::Ref<items::Equippable> equippable) {
  // The first matching item wins: while _equippable is set, a further item is ignored. The info is
  // tested before the slot is read through it.
  if (_equippable || !equippable || !equippable->Info() ||
      equippable->Info()->EquipmentSlot() != _equipmentSlot)
    return;
  _equippable = equippable;
  Watch(true);
}

void ReloadPauseTimerUIListener::OnUnequipped(engine::Ref<items::Equippable> equippable) {
  if (!_equippable || equippable != _equippable) return;
  // Watch finds the item through _equippable, so clearing the reference first would leave the
  // listeners on the item.
  Watch(false);
  _equippable = {};
}

// Adds or removes the item's listeners as one set. A listener added in one branch needs its
// counterpart in the other, or it outlives the unequip.
void ReloadPauseTimerUIListener::Watch(bool add) {
  items::Equippable* item = _equippable.Get();
  if (!item) return;
  auto reload = engine::Bind(this, &ReloadPauseTimerUIListener::OnStartReload);
  auto pause = engine::Bind(this, &ReloadPauseTimerUIListener::OnUsePauseStarted);
  auto stop = engine::Bind(this, &ReloadPauseTimerUIListener::OnStopUsing);
  if (add) {
    item->OnEquipmentStartReload.AddListener(reload);
    item->OnEquipmentUsePauseStarted.AddListener(pause);
    item->OnEquipmentStopUsing.AddListener(stop);
  } else {
    item->OnEquipmentStartReload.RemoveListener(reload);
    item->OnEquipmentUsePauseStarted.RemoveListener(pause);
    item->OnEquipmentStopUsing.RemoveListener(stop);
  }
}

void ReloadPauseTimerUIListener::OnStartReload(engine::Ref<items::Equippable> equippable) {
  if (equippable && equippable->Info()) Drain(_reloadTimeTweenID, equippable->Info()->ReloadTime());
}

void ReloadPauseTimerUIListener::OnUsePauseStarted(engine::Ref<items::Equippable> equippable) {
  if (!equippable || !equippable->Info()) return;
  items::EquippableInfo& info = *equippable->Info();
  // The first pause after OnStopUsing has its own timer, used only when its time is above 0. With
  // a first pause of 1.2 s and a normal one of 0.5 s, the fill drains over 1.2 s, then over 0.5 s
  // until use stops; with a first pause of 0, it takes 0.5 s from the beginning.
  const bool first = _firstPause && info.FirstUsePause().Time.GetValue() > 0;
  _firstPause = false;
  Drain(_pauseTimeTweenID, first ? info.FirstUsePause() : info.UsePause());
}

void ReloadPauseTimerUIListener::Drain(int tweenId, core::TimerInfo& timer) {
  engine::Image* image = _timerImage.Get();
  if (!image) return;
  // An earlier tween with this id would go on writing the fill against the new one, so it is ended
  // before the fill is set to 1.
  engine::Tweens::KillById(tweenId);
  image->SetFillAmount(1);
  // The lambdas hold their own reference to the image and not this component, and they test it at
  // every call, because the tween runs on after this method returns.
  engine::Ref<engine::Image> target = _timerImage;
  const bool onSteps = timer.Scheduler == core::TimersController::Scheduler::FixedTimeScale;
  engine::Tweens::To(
      image, [target] { return target ? target->GetFillAmount() : 0.0f; },
      [target](float fill) {
        if (target) target->SetFillAmount(fill);
      },
      0, static_cast<float>(timer.Time.GetValue()))
      .SetEase(engine::Ease::Linear)
      .SetUpdate(onSteps ? engine::UpdateType::Fixed : engine::UpdateType::Normal)
      .SetId(tweenId);
}

}  // namespace game
