/*
 * Follows one weapon at a time and shows its icon, ammo, stack, crosshair and reload progress.
 * InitializePopup drops the previous weapon, then SetWeaponInfo reads the arguments, subscribes
 * and sets up the widgets; from there the weapon's events drive the crosshair tween, the reload
 * routine, the counts and the feedbacks. `_isInitialized` says whether there is a weapon to reset,
 * while `_isShootable` and `_isStackable` say which extra listeners that reset must remove. The
 * bus subscription is tracked separately, and closing or destroying the popup ends both.
 */
#include "ui/popups/combat_popup.h"

#include <fmt/format.h>

#include <string>

#include "core/assets/fast_asset_reference_serde.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/routines/routine_controller.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"

namespace ui {

namespace {
// Shows or hides the object itself; an empty reference is skipped, which makes the widgets
// optional.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* found = object.Get()) found->SetActive(shown);
}
// The same for a component, through the object it sits on. For a SceneObject reference the plain
// overload above is chosen, as a non-template wins an equal match.
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
  if (C* found = component.Get()) found->GetSceneObject().SetActive(shown);
}
}  // namespace

void CombatPopup::Describe(engine::TypeBuilder<CombatPopup>& type) {
  using C = CombatPopup;
  type.Base<core::PopupUI>()
      .Field("_weaponIcon", &C::_weaponIcon)
      .Note("The image showing the weapon's icon; hidden when the weapon has none.")
      .Field("_weaponAmmoObject", &C::_weaponAmmoObject)
      .Note("The object holding the ammo counts, shown only for a weapon that shoots.")
      .Field("_weaponAmmo", &C::_weaponAmmo)
      .Note("The text showing the rounds in total; hidden for infinite ammo.")
      .Field("_weaponAmmoInClip", &C::_weaponAmmoInClip)
      .Note("The text showing the rounds in the clip.")
      .Field("_infinity", &C::_infinity)
      .Note("The infinity mark, shown instead of the total for infinite ammo.")
      .Field("_reloadImage", &C::_reloadImage)
      .Note(
          "The fill image shown instead of the crosshair while reloading, draining from 1 to 0 with the time "
          "left.")
      .Field("_weaponStackObject", &C::_weaponStackObject)
      .Note("The object holding the stack count, shown only for a stackable item.")
      .Field("_weaponStack", &C::_weaponStack)
      .Note("The text showing how many of the stackable item the cell holds.")
      .Field("_crosshairRectTransform", &C::_crosshairRectTransform)
      .Note(
          "The crosshair, whose size starts at the weapon's smallest, grows with each use and shrinks back; "
          "hidden while reloading.")
      .Field("_crosshairCanvasGroup", &C::_crosshairCanvasGroup)
      .Note(
          "The group whose opacity fades the crosshair in and out on \"SwitchCrosshairVisibility\"; a new "
          "weapon starts at 0.")
      .Field("_crosshairTop", &C::_crosshairTop)
      .Note("The crosshair's top part, given the weapon's own image when it has a custom crosshair.")
      .Field("_crosshairRight", &C::_crosshairRight)
      .Note("The crosshair's right part, given the weapon's own image when it has a custom crosshair.")
      .Field("_crosshairBottom", &C::_crosshairBottom)
      .Note("The crosshair's bottom part, given the weapon's own image when it has a custom crosshair.")
      .Field("_crosshairLeft", &C::_crosshairLeft)
      .Note("The crosshair's left part, given the weapon's own image when it has a custom crosshair.")
      .Field("_crosshairCenter", &C::_crosshairCenter)
      .Note("The crosshair's centre, given the weapon's own image when it has a custom crosshair.")
      .Field("_onDamageFX", &C::_onDamageFX)
      .Note("The feedback played where the weapon hurts something that survives; none plays nothing.")
      .Field("_onKillFX", &C::_onKillFX)
      .Note("The feedback played when the weapon kills; none plays nothing.")
      .Property("IsInitialized", &C::GetIsInitialized)
      .Note("Whether the HUD follows a weapon.")
      .Operation("ResetWeaponInfo", &C::ResetWeaponInfo)
      .Note(
          "Stops following the weapon: drops its listeners, stops the reload indicator and hides the "
          "weapon's widgets.")
      .Operation("UpdateStates", &C::UpdateStates)
      .Note("Refreshes the ammo and stack counts and keeps the crosshair within the weapon's largest size.")
      .Operation("SwitchCrosshairVisibility", &C::SwitchCrosshairVisibility)
      .Note("Fades the crosshair in (true) or out (false) over the given seconds.");
}

void CombatPopup::OnAwake() {
  PopupUI::OnAwake();
  // The instance ID keeps popups apart: instance 42 gets the tag "42_ReloadRoutine", so stopping
  // its routine leaves another popup's running.
  const auto n = GetInstanceID();
  _crosshairSizeTweenID = engine::StableHash(fmt::format("{0}_CrosshairSizeTween", n));
  _crosshairCanvasFadeID = engine::StableHash(fmt::format("{0}_CrosshairFadeTween", n));
  _reloadRoutineTag = fmt::format("{0}_ReloadRoutine", n);
  // Read before SetWeaponInfo sets the opacity to 0. A fade-in returns to this value, not to full
  // opacity.
  if (engine::CanvasGroup* group = _crosshairCanvasGroup.Get()) _crosshairInitAlphaValue = group->GetAlpha();
}

void CombatPopup::OnOnDestroy() {
  ResetWeaponInfo();
  ListenToBus(false);
  PopupUI::OnOnDestroy();
}

void CombatPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), args);
  // Must precede SetWeaponInfo, which overwrites the weapon, gun and cell references through which
  // the old listeners are removed.
  ResetWeaponInfo();
  SetWeaponInfo(args);
  // Done even when the weapon argument was rejected; ListenToBus ignores a repeated request.
  ListenToBus(true);
}

void CombatPopup::ClosePopup() {
  ResetWeaponInfo();
  ListenToBus(false);
  PopupUI::ClosePopup();
}

void CombatPopup::ListenToBus(bool add) {
  // Keeps a single subscription however often the popup is initialized, and makes a second removal
  // do nothing.
  if (add == _listeningToBus) return;
  _listeningToBus = add;
  // A new delegate is bound on each call, so removal relies on bindings of the same object and
  // method comparing equal.
  auto listener = engine::Bind(this, &CombatPopup::SwitchCrosshairVisibility);
  if (add)
    core::EventController::AddListener(core::DefaultEventMessage::SwitchCrosshairVisibility, listener);
  else
    core::EventController::RemoveListener(core::DefaultEventMessage::SwitchCrosshairVisibility, listener);
}

// Expects a popup that has just been reset. A bad argument 0 returns before any state is touched,
// leaving `_isInitialized` false, so later resets and updates do nothing.
void CombatPopup::SetWeaponInfo(const core::BusArguments& args) {
  auto* weapon = args.empty() ? nullptr : dynamic_cast<items::Weapon*>(args[0].Get());
  if (!weapon || !weapon->Info()) {
    engine::Log::Error("[CombatPopup]: argument 0 should be an initialized weapon");
    return;
  }
  _weapon = engine::Ref<items::Weapon>(weapon);
  // The cell is optional: leaving it out is no error, and one of the wrong type is logged while
  // the weapon is still shown, without a stack count.
  if (args.size() >= 2 && args[1]) {
    if (auto* box = dynamic_cast<core::BoxedValue<items::CellDataPtr>*>(args[1].Get()))
      _weaponCellData = box->Value;
    else
      engine::Log::Error("[CombatPopup]: argument 1 should be the weapon's cell");
  }
  // Reads `_weapon`, so it can only come after the assignment above.
  ListenToWeapon(true);
  items::WeaponInfo* info = weapon->GetWeaponInfo();
  // The single number fills both axes, so the crosshair starts square.
  SetCrosshairSize(engine::Vector2(info->_minCrosshairSize.GetValue()));

  core::FastAssetReference<engine::DataAsset>& icon = info->ItemImage();
  if (engine::Image* image = _weaponIcon.Get()) {
    if (icon.IsExist()) image->SetSprite(icon.GetSettings()._assetReference.path);
    SetShown(_weaponIcon, icon.IsExist());
  }
  if (info->_useCustomCrosshair) {
    ShowCrosshairPart(_crosshairTop.Get(), info->_crosshairTop);
    ShowCrosshairPart(_crosshairRight.Get(), info->_crosshairRight);
    ShowCrosshairPart(_crosshairBottom.Get(), info->_crosshairBottom);
    ShowCrosshairPart(_crosshairLeft.Get(), info->_crosshairLeft);
    ShowCrosshairPart(_crosshairCenter.Get(), info->_crosshairCenter);
  }
  if (auto* gun = dynamic_cast<items::Shootable*>(weapon)) {
    // Kept beside the reference because the gun may be gone by the time of the reset, which must
    // still hide the ammo widgets.
    _isShootable = true;
    _shootable = engine::Ref<items::Shootable>(gun);
    SetShown(_weaponAmmoObject, true);
    const bool infinite = gun->GetShootableInfo()->_infinityAmmo;
    SetShown(_infinity, infinite);
    SetShown(_weaponAmmo, !infinite);
    gun->OnAmmoAdded.AddListener(engine::Bind(this, &CombatPopup::OnShootableAmmoAdded));
    gun->OnAmmoClipEmpty.AddListener(engine::Bind(this, &CombatPopup::OnShootableAmmoClipEmpty));
  } else {
    SetShown(_weaponAmmoObject, false);
  }
  if (_weaponCellData) {
    // The amount belongs to the cell, not the weapon, so the count is followed only when a cell
    // was given.
    _isStackable = info->Stackable();
    SetShown(_weaponStackObject, _isStackable);
    if (_isStackable)
      _weaponCellData->OnCellDataAmountChange.AddListener(
          engine::Bind(this, &CombatPopup::OnStackableAmountChange));
  }
  // A reset may have left the crosshair hidden in mid-reload; a new weapon starts visible.
  SetShown(_crosshairRectTransform, true);
  // Active but transparent: it appears once SwitchCrosshairVisibility fades it in.
  if (engine::CanvasGroup* group = _crosshairCanvasGroup.Get()) group->SetAlpha(0);
  ShowReloading(false);
  // Has to be set before UpdateStates, which returns at once without it.
  _isInitialized = true;
  UpdateStates();
  // A weapon handed over in mid-reload raised its start event before this popup listened, so the
  // handler is called directly.
  if (weapon->IsReloading()) OnWeaponReload(_weapon);
}

void CombatPopup::ShowCrosshairPart(engine::Image* part, core::FastAssetReference<engine::DataAsset>& image) {
  if (part && image.IsExist()) part->SetSprite(image.GetSettings()._assetReference.path);
}

// Adding and removing use the same five bindings; a new event needs a line in both branches, or
// its listener outlives the reset. With the weapon already gone there is nothing to remove.
void CombatPopup::ListenToWeapon(bool add) {
  items::Weapon* weapon = _weapon.Get();
  if (!weapon) return;
  auto used = engine::Bind(this, &CombatPopup::OnWeaponUsed);
  auto reload = engine::Bind(this, &CombatPopup::OnWeaponReload);
  auto stopReload = engine::Bind(this, &CombatPopup::OnWeaponStopReload);
  auto damage = engine::Bind(this, &CombatPopup::OnDamage);
  auto kill = engine::Bind(this, &CombatPopup::OnKill);
  if (add) {
    weapon->OnEquipmentUsed.AddListener(used);
    weapon->OnEquipmentStartReload.AddListener(reload);
    weapon->OnEquipmentStopReload.AddListener(stopReload);
    weapon->OnDamage.AddListener(damage);
    weapon->OnKill.AddListener(kill);
  } else {
    weapon->OnEquipmentUsed.RemoveListener(used);
    weapon->OnEquipmentStartReload.RemoveListener(reload);
    weapon->OnEquipmentStopReload.RemoveListener(stopReload);
    weapon->OnDamage.RemoveListener(damage);
    weapon->OnKill.RemoveListener(kill);
  }
}

void CombatPopup::ResetWeaponInfo() {
  // Lets initialization, close and destruction all call this without checking whether a weapon was
  // ever set.
  if (!_isInitialized) return;
  // Needs `_weapon`, so it runs before the reference is cleared.
  ListenToWeapon(false);
  _weapon = {};
  if (_isShootable) {
    _isShootable = false;
    SetShown(_infinity, false);
    SetShown(_weaponAmmo, false);
    if (items::Shootable* gun = _shootable.Get()) {
      gun->OnAmmoAdded.RemoveListener(engine::Bind(this, &CombatPopup::OnShootableAmmoAdded));
      gun->OnAmmoClipEmpty.RemoveListener(engine::Bind(this, &CombatPopup::OnShootableAmmoClipEmpty));
    }
    _shootable = {};
  }
  if (_isStackable) {
    _isStackable = false;
    SetShown(_weaponStackObject, false);
    // The listener sits on the shared cell, which may outlive this popup's interest in it, so it
    // is removed before the pointer is dropped.
    if (_weaponCellData)
      _weaponCellData->OnCellDataAmountChange.RemoveListener(
          engine::Bind(this, &CombatPopup::OnStackableAmountChange));
  }
  _weaponCellData = nullptr;
  // A shrink still running would go on towards the old weapon's smallest size and overwrite the
  // size set for the next one.
  engine::Tweens::KillById(_crosshairSizeTweenID);
  if (core::RoutineController* routines = core::RoutineController::Instance())
    routines->RoutineStopByID(_reloadRoutineTag);
  // Stopping the routine from outside skips its closing lines, so the reload image is emptied and
  // hidden here.
  if (engine::Image* image = _reloadImage.Get()) image->SetFillAmount(0);
  SetShown(_reloadImage, false);
  _isInitialized = false;
}

engine::Vector2 CombatPopup::GetCrosshairSize() const {
  engine::RectTransform* rect = _crosshairRectTransform.Get();
  return rect ? rect->GetSizeDelta() : engine::Vector2(0);
}

void CombatPopup::SetCrosshairSize(engine::Vector2 size) {
  if (engine::RectTransform* rect = _crosshairRectTransform.Get()) rect->SetSizeDelta(size);
}

void CombatPopup::UpdateStates() {
  if (!_isInitialized) return;
  if (items::Weapon* weapon = _weapon.Get()) {
    const float most = weapon->GetWeaponInfo()->_maxCrosshairSize.GetValue();
    const engine::Vector2 size = GetCrosshairSize();
    // The limit applies to the vector's length, not to each axis: with a maximum of 100, (90, 90)
    // has a length of about 127.3 and becomes about (70.7, 70.7).
    if (glm::length(size) > most) SetCrosshairSize(glm::normalize(size) * most);
  }
  // The flag and the reference are both needed: the gun can disappear while the popup still counts
  // its weapon as shootable.
  if (items::Shootable* gun = _shootable.Get(); _isShootable && gun) {
    if (engine::Text* text = _weaponAmmoInClip.Get())
      text->SetText(std::to_string(gun->GetShootableAttributes()->AmmoInClip));
    if (engine::Text* text = _weaponAmmo.Get()) text->SetText(std::to_string(gun->AmmoTotal));
  }
  if (_isStackable && _weaponCellData)
    if (engine::Text* text = _weaponStack.Get()) text->SetText(std::to_string(_weaponCellData->GetAmount()));
}

void CombatPopup::OnWeaponUsed(engine::Ref<items::Equippable> equippable, bool successfullyUsed) {
  items::Weapon* weapon = _weapon.Get();
  // A failed use does not widen the crosshair, nor does one during a reload, when the crosshair is
  // hidden.
  if (!successfullyUsed || !weapon || weapon->IsReloading() || !_crosshairRectTransform) return;
  items::WeaponInfo* info = weapon->GetWeaponInfo();
  // The earlier shrink has to end first, or its next step would overwrite the growth added below.
  engine::Tweens::KillById(_crosshairSizeTweenID);
  // Growth builds on the current size, so quick shots add up: with a minimum of 40 and 15 per use,
  // the first gives (55, 55), and a second fired when it has shrunk to (50, 50) gives (65, 65).
  SetCrosshairSize(GetCrosshairSize() + engine::Vector2(info->_crosshairAdditiveValueOnUse.GetValue()));
  // The callbacks hold a reference they check on each step, since the tween outlives this call and
  // the rectangle may not.
  engine::Ref<engine::RectTransform> rect = _crosshairRectTransform;
  // Speed-based, so `_crosshairSizeBackSpeed` is a rate and not a time: a wider crosshair takes
  // longer to shrink back.
  engine::Tweens::To(
      rect.Get(), [rect] { return rect ? rect->GetSizeDelta() : engine::Vector2(0); },
      [rect](engine::Vector2 size) {
        if (rect) rect->SetSizeDelta(size);
      },
      engine::Vector2(info->_minCrosshairSize.GetValue()), info->_crosshairSizeBackSpeed.GetValue())
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(_crosshairSizeTweenID);
  // Also caps the growth just added at the weapon's largest size.
  UpdateStates();
}

// Keeps the crosshair and the reload image exclusive: showing one hides the other.
void CombatPopup::ShowReloading(bool reloading) {
  SetShown(_crosshairRectTransform, !reloading);
  SetShown(_reloadImage, reloading);
}

void CombatPopup::OnWeaponReload(engine::Ref<items::Equippable>) {
  // Started under this popup's own tag, by which OnWeaponStopReload and ResetWeaponInfo can end it
  // early.
  if (core::RoutineController* routines = core::RoutineController::Instance())
    routines->RoutineStart(ReloadRoutine(), _reloadRoutineTag);
}

engine::Routine CombatPopup::ReloadRoutine() {
  ShowReloading(true);
  // The event may come before the weapon's own flag; a reload of no length is over by now.
  if (_weapon && !_weapon->IsReloading()) co_yield nullptr;
  // `_weapon` is tested again after each yield, because a frame passes in between and the weapon
  // may be gone by then.
  while (_weapon && _weapon->IsReloading()) {
    // Read anew each frame. With a length of 2 seconds and 0.5 left the fill is 0.25; a length of
    // 0 gives an empty image instead of a division by zero.
    const double length = _weapon->Info()->ReloadTime().Time.GetValue();
    if (engine::Image* image = _reloadImage.Get())
      image->SetFillAmount(length > 0 ? static_cast<float>(_weapon->ReloadTimeLeft() / length) : 0.0f);
    co_yield nullptr;
  }
  // Reached when the reload ends while the routine is still running; the update after it then
  // shows the clip as it stands.
  ShowReloading(false);
  UpdateStates();
}

void CombatPopup::OnWeaponStopReload(engine::Ref<items::Equippable>) {
  if (core::RoutineController* routines = core::RoutineController::Instance())
    routines->RoutineStopByID(_reloadRoutineTag);
  // The stopped routine no longer gets to its own closing call, so the crosshair is brought back
  // here.
  ShowReloading(false);
}

void CombatPopup::OnDamage(engine::Ref<items::Weapon>, items::DamageInfoPtr damageInfo,
                           engine::Ref<items::IDamagable> damagable) {
  engine::FeedbackPlayer* effect = _onDamageFX.Get();
  // Health is read when the event arrives, so a target already at 0 plays nothing here and is left
  // to OnKill.
  if (effect && damagable && damageInfo && damagable->GetHealth() > 0)
    effect->PlayFeedbacks(damageInfo->DamagePosition);
}

void CombatPopup::OnKill(engine::Ref<items::Weapon>, engine::Ref<items::IDamagable>) {
  // Played without a position, unlike the damage feedback, which is placed at the hit.
  if (engine::FeedbackPlayer* effect = _onKillFX.Get()) effect->PlayFeedbacks();
}

void CombatPopup::SwitchCrosshairVisibility(bool visible, float duration) {
  engine::CanvasGroup* group = _crosshairCanvasGroup.Get();
  if (!group) return;
  // Ends a fade still under way, so that opposite requests do not pull the opacity both ways.
  engine::Tweens::KillById(_crosshairCanvasFadeID);
  engine::Ref<engine::CanvasGroup> target = _crosshairCanvasGroup;
  // The fade begins at the current opacity: a fade-in cut off at 0.4 fades out from 0.4 without a
  // jump. The references are checked on each step because the group may go away first.
  engine::Tweens::To(
      group, [target] { return target ? target->GetAlpha() : 0.0f; },
      [target](float alpha) {
        if (target) target->SetAlpha(alpha);
      },
      visible ? _crosshairInitAlphaValue : 0.0f, duration)
      .SetId(_crosshairCanvasFadeID);
}

}  // namespace ui
