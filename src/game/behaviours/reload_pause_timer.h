// ReloadPauseTimerUIListener: shows the reload and the use pause of the item held in one slot as
// a fill image draining from 1 to 0.
//
// It watches the first item that the inventory ability equips in `_equipmentSlot` until that
// item leaves the hands; the image and the ability are the scene's. The fill tweens on the
// physics step when the item's timer does, else on scaled frame time.
#pragma once

#include "characters/abilities/inventory_ability.h"
#include "engine/canvas/image.h"
#include "engine/scene/component.h"

namespace game {

class ReloadPauseTimerUIListener final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ReloadPauseTimerUIListener>& type);

  engine::Ref<characters::InventoryAbility> _inventoryAbility;
  items::EquipmentSlots _equipmentSlot = items::EquipmentSlots::RightHandEquipment;
  engine::Ref<engine::Image> _timerImage;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnEquipped(engine::Ref<items::Equippable> equippable);
  void OnUnequipped(engine::Ref<items::Equippable> equippable);
  void Watch(bool add);
  void OnStartReload(engine::Ref<items::Equippable> equippable);
  void OnUsePauseStarted(engine::Ref<items::Equippable> equippable);
  void OnStopUsing(engine::Ref<items::Equippable>) { _firstPause = true; }
  void Drain(int tweenId, core::TimerInfo& timer);

  engine::Ref<items::Equippable> _equippable;
  int _reloadTimeTweenID = 0;
  int _pauseTimeTweenID = 0;
  bool _firstPause = true;
};

}  // namespace game
