// CombatPopup: the HUD of the weapon in the player's hands: its icon, the rounds in the clip and
// in total (or an infinity mark), the stack count of a stackable item, a reload indicator and a
// crosshair that widens with each use and shrinks back.
//
// Opened with [weapon, cell] (the cell boxed, optional); it follows the weapon through the
// weapon's events and fades the crosshair on the bus message "SwitchCrosshairVisibility". It
// refers to the weapon and the cell; both belong to the character. Initializing it again, open
// or not, first drops every subscription to the previous weapon, so none is ever doubled. A bad
// argument list is logged and leaves the HUD without a weapon. Widgets are the template's; the
// effects are optional.
#pragma once

#include <string>

#include "core/popups/popup_ui.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/feedback/feedback_player.h"
#include "items/weapons/weapon.h"

namespace ui {

class CombatPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<CombatPopup>& type);

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ClosePopup() override;
  void ResetWeaponInfo();
  void SetWeaponInfo(const core::BusArguments& args);
  void UpdateStates();
  void SwitchCrosshairVisibility(bool visible, float duration);

  bool GetIsInitialized() const { return _isInitialized; }
  items::Weapon* GetWeapon() const { return _weapon.Get(); }
  engine::Vector2 GetCrosshairSize() const;

  engine::Ref<engine::Image> _weaponIcon;
  engine::Ref<engine::SceneObject> _weaponAmmoObject;
  engine::Ref<engine::Text> _weaponAmmo;
  engine::Ref<engine::Text> _weaponAmmoInClip;
  engine::Ref<engine::SceneObject> _infinity;
  engine::Ref<engine::Image> _reloadImage;
  engine::Ref<engine::SceneObject> _weaponStackObject;
  engine::Ref<engine::Text> _weaponStack;
  engine::Ref<engine::RectTransform> _crosshairRectTransform;
  engine::Ref<engine::CanvasGroup> _crosshairCanvasGroup;
  engine::Ref<engine::Image> _crosshairTop;
  engine::Ref<engine::Image> _crosshairRight;
  engine::Ref<engine::Image> _crosshairBottom;
  engine::Ref<engine::Image> _crosshairLeft;
  engine::Ref<engine::Image> _crosshairCenter;
  engine::Ref<engine::FeedbackPlayer> _onDamageFX;
  engine::Ref<engine::FeedbackPlayer> _onKillFX;

 private:
  void OnAwake() override;
  void OnOnDestroy() override;
  void ListenToWeapon(bool add);
  void ListenToBus(bool add);
  void SetCrosshairSize(engine::Vector2 size);
  void ShowCrosshairPart(engine::Image* part, core::FastAssetReference<engine::DataAsset>& image);
  engine::Routine ReloadRoutine();
  void ShowReloading(bool reloading);

  void OnWeaponUsed(engine::Ref<items::Equippable> equippable, bool successfullyUsed);
  void OnWeaponReload(engine::Ref<items::Equippable> equippable);
  void OnWeaponStopReload(engine::Ref<items::Equippable> equippable);
  void OnDamage(engine::Ref<items::Weapon> weapon, items::DamageInfoPtr damageInfo,
                engine::Ref<items::IDamagable> damagable);
  void OnKill(engine::Ref<items::Weapon> weapon, engine::Ref<items::IDamagable> damagable);
  void OnShootableAmmoAdded(engine::Ref<items::Shootable>) { UpdateStates(); }
  void OnShootableAmmoClipEmpty(engine::Ref<items::Shootable>) { UpdateStates(); }
  void OnStackableAmountChange(items::CellDataPtr) { UpdateStates(); }

  bool _isInitialized = false;
  engine::Ref<items::Weapon> _weapon;
  bool _isShootable = false;
  engine::Ref<items::Shootable> _shootable;
  bool _isStackable = false;
  items::CellDataPtr _weaponCellData;
  int _crosshairSizeTweenID = 0;
  int _crosshairCanvasFadeID = 0;
  std::string _reloadRoutineTag;
  float _crosshairInitAlphaValue = 1;
  bool _listeningToBus = false;
};

}  // namespace ui
