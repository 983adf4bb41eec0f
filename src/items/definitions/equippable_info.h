// Equipment slots (a flag set with its containment rule), the equippable item definition and the
// runtime item attributes an equippable keeps in its inventory record, so that they survive
// unequipping and re-equipping.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/animation/animation_info.h"
#include "core/timers/timer_info.h"
#include "engine/base/enum_names.h"
#include "items/definitions/item_info.h"

namespace items {

enum class EquipmentSlots : int32_t {
  Head = 1,
  Body = 2,
  LeftLeg = 4,
  RightLeg = 8,
  LeftFoot = 16,
  RightFoot = 32,
  LeftArm = 64,
  RightArm = 128,
  LeftHand = 256,
  RightHand = 512,
  LeftHandEquipment = 1024,
  RightHandEquipment = 2048,
  HandsEquipment = 3072,
  All = 4095,
};
// Unions of slots are named too.
constexpr engine::EnumSpan NamedValues(EquipmentSlots) {
  return {0, static_cast<int64_t>(EquipmentSlots::All)};
}

/// Whether every slot of `a` is also in `b`; the empty set lies within every set.
constexpr bool SlotsWithin(EquipmentSlots a, EquipmentSlots b) {
  return (static_cast<int32_t>(a) & ~static_cast<int32_t>(b)) == 0;
}
/// The member name, or the names of the single-slot members joined by ", " ("Head, Body").
std::string SlotsText(EquipmentSlots slots);

class EquippableInfo : public InventoryItemInfo {
 public:
  static void Describe(engine::TypeBuilder<EquippableInfo>& type);

  core::FastTemplateReference& EquipmentTemplate() { return _equipmentTemplate; }
  EquipmentSlots EquipmentSlot() const { return _equipmentSlot; }
  bool IsReloadable() const { return _isReloadable; }
  core::TimerInfo& ReloadTime() { return _reloadTime; }
  bool UseReloadAnimationTime() const { return _useReloadAnimationTime; }
  bool HasCapacity() const { return _hasCapacity; }
  float Capacity() const { return _capacity; }
  bool ReduceCapacityOnEveryUse() const { return _reduceCapacityOnEveryUse; }
  float ReduceCapacityValue() const { return _reduceCapacityValue; }
  core::TimerInfo& MinUseTime() { return _minUseTime; }
  core::TimerInfo& UsePause() { return _usePause; }
  core::TimerInfo& FirstUsePause() { return _firstUsePause; }
  bool CanBeThrowable() const { return _canBeThrowable; }
  bool OnlyThrowModeEnabled() const { return _onlyThrowModeEnabled; }
  const core::AnimationInfo& IdleAnimation() const { return _idleAnimation; }
  const core::AnimationInfo& UseAnimation() const { return _useAnimation; }
  const core::AnimationInfo& ReloadAnimation() const { return _reloadAnimation; }
  const core::AnimationInfo& ThrowModeIdleAnimation() const { return _throwModeIdleAnimation; }
  const core::AnimationInfo& ThrowModeAimAnimation() const { return _throwModeAimAnimation; }
  const core::AnimationInfo& ThrowModeThrowAnimation() const { return _throwModeThrowAnimation; }
  void ReleaseAddressableAssets() override;

  core::FastTemplateReference _equipmentTemplate;
  EquipmentSlots _equipmentSlot{};
  bool _isReloadable = false;
  core::TimerInfo _reloadTime;
  bool _useReloadAnimationTime = false;
  bool _hasCapacity = false;
  float _capacity = 0;
  bool _reduceCapacityOnEveryUse = false;
  float _reduceCapacityValue = 0;
  bool _stopMovementOnUse = false;
  core::TimerInfo _minUseTime;
  core::TimerInfo _usePause;
  core::TimerInfo _firstUsePause;
  bool _canBeThrowable = false;
  bool _onlyThrowModeEnabled = false;
  // The character's animations with the item; the reload animation can set the reload length.
  core::AnimationInfo _idleAnimation;
  core::AnimationInfo _useAnimation;
  core::AnimationInfo _reloadAnimation;
  core::AnimationInfo _throwModeIdleAnimation;
  core::AnimationInfo _throwModeAimAnimation;
  core::AnimationInfo _throwModeThrowAnimation;
};

/// The base of all runtime item attributes.
struct ItemAttributesBase {
  virtual ~ItemAttributesBase() = default;
};
struct EquippableAttributes : ItemAttributesBase {
  float CapacityLeft = 0;
};
struct WeaponAttributes : EquippableAttributes {};

}  // namespace items
