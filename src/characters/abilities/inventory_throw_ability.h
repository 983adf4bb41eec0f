// InventoryThrowAbility: throws the item held in a slot that is in throw mode.
//
// Holding a throw-aim button plays the throw-mode aim animation, runs a charge timer and,
// optionally, makes the look-at ability follow the target; the throw button then plays the
// throw animation and, at once or at a named event of it, drops the item out of the inventory
// with a force along the throw direction that grows with the charge time. The blocks taken when
// the aim starts are released when it stops or when the throw animation ends. A throw definition
// without a throw animation releases and ends at once (with an error), so the character is never
// left blocked. Requests that do not fit a slot's state are refused silently.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "characters/abilities/inventory_ability.h"
#include "core/timers/timer_object.h"
#include "core/values/base_value.h"
#include "engine/animation/animation_mixer.h"
#include "engine/feedback/feedback_player.h"

namespace characters {

class LookAtAbility;

class InventoryThrowAbility : public AbilityBase {
 public:
  using Slot = items::EquipmentSlots;
  static void Describe(engine::TypeBuilder<InventoryThrowAbility>& type);

  void StartThrowAim(Slot equipmentSlot);
  void StopThrowAim(Slot equipmentSlot);
  void Throw(Slot equipmentSlot);
  void SetActive(bool isActive) override;
  /// The force multiplier a throw of the slot would use now.
  float ThrowForceMultiplier(Slot equipmentSlot);
  bool IsThrowAiming(Slot slot) const;
  bool IsThrowing(Slot slot) const;

  core::FloatValue _minThrowForce;
  core::FloatValue _maxThrowForce;
  engine::ForceMode _throwForceMode = engine::ForceMode::Force;
  bool _throwOnThrowAnimationEvent = false;
  std::string _throwAnimationEventName;
  bool _chargeThrowForce = false;
  core::TimerInfo _maxChargeTime;
  bool _useLookAtAbility = false;
  engine::Ref<LookAtAbility> _lookAtAbility;
  std::vector<EquipmentSlotInputInfo> _startThrowAimInputInfos;
  std::vector<EquipmentSlotInputInfo> _throwInputInfos;
  engine::Ref<engine::FeedbackPlayer> _onStartThrowAim;
  engine::Ref<engine::FeedbackPlayer> _onStopThrowAim;
  engine::Ref<engine::FeedbackPlayer> _onThrow;
  engine::Ref<engine::FeedbackPlayer> _onThrowMaxCharged;

 protected:
  void OnAbilityAwake() override;
  void OnInitPlayerInput() override;
  void OnDeinitPlayerInput() override;
  void OnHandleInput() override;
  void OnInputAction(const engine::InputActionEventData& data) override;

 private:
  engine::Task<> Release(Slot slot, float multiplier);
  void OnAnimationEvent(std::string name);
  void OnThrowAnimationEnd(Slot slot);
  void OnCharged(Slot slot);
  void ListenToThrowEvent(bool add);
  int ChargeTag(Slot slot) const;
  static void Play(const engine::Ref<engine::FeedbackPlayer>& player);

  std::vector<Slot> _aimingEquipments;
  std::vector<Slot> _throwingEquipments;
  std::vector<Slot> _equipmentMaxCharged;
  std::map<Slot, core::TimerObject> _equipmentChargeTimers;
  std::map<Slot, float> _releasesAtEvent;  // slots waiting for the throw event, with their force
  engine::Ref<InventoryAbility> _inventoryAbility;
  engine::Ref<engine::AnimationMixer> _listenedMixer;
};

}  // namespace characters
