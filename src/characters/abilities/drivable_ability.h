// DrivableAbility: a character gets into a seat of a vehicle (any IDrivable), rides or drives it,
// and leaves by its own request, when the vehicle is destroyed, or when the vehicle throws it out.
//
// Entering parents the character container to the seat's enter point and then to its seat point,
// with optional move, jump, rotate and scale tweens (one identifier, `_tweensID`); while seated
// the body follows the seat point on the stream `_syncUpdateType` names. The driver's seat
// (index 0) passes motor, steering and handbrake to the vehicle. Leaving puts the body at the
// seat's exit point, optionally with a jump or a tween, and can hand it to the ragdoll; a
// throw-out or a destroyed vehicle lays it down, unpins the ragdoll and damages or kills it.
// Leaving and being thrown out free the seat; every way out gives the container back to the
// parent it had. The other abilities stay blocked from entering until the character is out. The vehicle, its
// points and the animations are the scene's; the ability refers to them and owns its tweens, its stream and
// its timers. A vehicle that is removed without raising its destroyed event takes a seated character with it,
// as its child; one whose points vanish mid-way lets the character out where it stands.
#pragma once

#include <vector>

#include "characters/abilities/ability_base.h"
#include "characters/abilities/drivable.h"
#include "core/animation/animation_info.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "core/events/names.h"
#include "core/values/base_value.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/streams.h"
#include "items/definitions/equippable_info.h"

namespace characters {

class PuppetAbility;

struct VehicleAbilityInputInfo {
  static void Describe(engine::TypeBuilder<VehicleAbilityInputInfo>& type);
  int GetVehicleAbilityIndex() const { return _vehicleAbilityIndex; }
  core::InputInfo GetUseAbilityInputInfo() const { return _useAbilityInputInfo; }
  int _vehicleAbilityIndex = 0;
  core::InputInfo _useAbilityInputInfo;
};

struct VehicleSeatInputInfo {
  static void Describe(engine::TypeBuilder<VehicleSeatInputInfo>& type);
  int GetVehicleSeatIndex() const { return _vehicleSeatIndex; }
  core::InputInfo GetEnterInputInfo() const { return _enterInputInfo; }
  int _vehicleSeatIndex = 0;
  core::InputInfo _enterInputInfo;  // enters that seat, and leaves it again
};

struct VehicleSeatAnimationInfo {
  static void Describe(engine::TypeBuilder<VehicleSeatAnimationInfo>& type);
  int GetVehicleSeatIndex() const { return _vehicleSeatIndex; }
  core::AnimationInfo GetSeatAnimationInfo() const { return _seatAnimationInfo; }
  int _vehicleSeatIndex = 0;
  core::AnimationInfo _seatAnimationInfo;
};

class DrivableAbility : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<DrivableAbility>& type);
  DrivableAbility();

  /// Casts for a vehicle whose seat can be taken; remembers the last one found.
  bool IsAccessibleVehicleNearby(int seatIndex);
  bool EnterVehicle(int seatIndex);
  void ExitVehicle();
  void SetMotor(float value);
  void SetSteering(float value);
  void SetHandbrake(bool value);
  void StartUseVehicleAbility(int abilityIndex);
  void StopUseVehicleAbility(int abilityIndex);
  void SetActive(bool isActive) override;

  virtual void OnVehicleDestroyed();
  virtual void OnThrowOutFromVehicle(engine::Ref<engine::Transform> throwOutTransform,
                                     engine::Vector3 throwOutForce);
  /// Shows or hides the held items of every slot.
  virtual void SwitchMeshRenderers(bool enable);

  bool IsEnteringVehicle() const { return _isEnteringVehicle; }
  bool IsInVehicle() const { return _isInVehicle; }

  core::Raycaster _checkNearbyVehicleRaycaster;
  core::ColliderChecker _checkNearbyVehicleCollider;
  core::UpdateTypes _syncUpdateType = core::UpdateTypes::Frame;
  bool _moveTweenOnEnter = false;
  float _vehicleEnterMoveDuration = 0;  // seconds
  bool _jumpTweenOnEnter = false;
  float _vehicleEnterJumpHeight = 0;    // metres
  float _vehicleEnterJumpDuration = 0;  // seconds
  bool _rotateAccordingEnterTransform = false;
  bool _scaleAccordingEnterTransform = false;
  bool _hideCharacterRenderersOnEnter = false;
  bool _hideEquipmentRenderersOnEnter = false;
  items::EquipmentSlots _equipmentSlotsToHide{};
  bool _jumpOnExit = false;
  core::TimerInfo _jumpOnExitHoldTime;
  bool _moveTweenOnExit = false;
  float _vehicleExitMoveDuration = 0;
  bool _jumpTweenOnExit = false;
  float _vehicleExitJumpHeight = 0;
  float _vehicleExitJumpDuration = 0;
  bool _unpinOnExit = false;
  float _vehicleExitSpeedToUnpin = 0;  // m/s
  core::FloatValue _throwOutDamageValueMultiplier{1};
  core::FloatValue _throwOutDamageForceMultiplier{1};
  engine::ForceMode _throwOutForceMode = engine::ForceMode::Force;
  bool _unpinOnVehicleDestroy = false;
  bool _instantDeathOnVehicleDestroy = false;
  std::vector<VehicleSeatAnimationInfo> _vehicleEntersAnimations;
  std::vector<VehicleSeatAnimationInfo> _vehicleSeatsAnimations;
  std::vector<VehicleSeatAnimationInfo> _vehicleExitsAnimations;
  core::AnimationInfo _vehicleThrowOutAnimation;
  std::vector<VehicleSeatInputInfo> _vehicleEnterExitInputInfos;
  bool _useMovementInputForMotor = true;
  core::InputInfo _gasInputInfo;
  core::InputInfo _brakeInputInfo;
  core::InputInfo _handbrakeInputInfo;
  std::vector<VehicleAbilityInputInfo> _vehicleAbilityInputInfos;
  engine::Event<> _onVehicleEnter;
  engine::Event<> _onVehicleExit;

 protected:
  void OnAbilityAwake() override;
  void OnInitPlayerInput() override;
  void OnDeinitPlayerInput() override;
  void OnHandleInput() override;
  void OnInputAction(const engine::InputActionEventData& data) override;

 private:
  engine::Transform& Container() const;
  engine::SceneObject& Owner() const;
  engine::Transform* SeatPoint(const std::vector<engine::Ref<engine::Transform>>& points) const;
  const core::AnimationInfo* SeatAnimation(const std::vector<VehicleSeatAnimationInfo>& rows) const;
  void PlayAnimation(const core::AnimationInfo* info);
  void ListenToVehicle(IDrivable& vehicle);
  void StopListeningToVehicle();
  void ReleaseControls(IDrivable& vehicle);
  void ForgetVehicle();
  void FreeBody();
  void RestoreImpartPlatform();
  void HideWhileSeated(bool hide);
  void TakeSeat();
  void Synchronise();
  void StopSynchronising();
  void FinishExit();
  void LetOutWhereItStands();
  void SetForwardAndLieDown(engine::Vector3 forward);
  void StandUpFacing();
  void ThrowOutAgain();
  void WakeRagdoll();
  void PushMuscles(engine::Vector3 force, engine::ForceMode mode);
  void ShowHeldItems(items::EquipmentSlots slots, bool show);
  void EndExitJump();

  bool _isEnteringVehicle = false, _isExitingVehicle = false, _isInVehicle = false;
  int _seatIndex = 0;
  engine::Ref<IDrivable> _vehicleController;
  // The vehicle whose events we joined, and the throw-out row's event, so we leave those.
  engine::Ref<IDrivable> _listenedVehicle;
  int _listenedThrowOutRow = -1;
  int _tweensID = 0;
  bool _cachedImpartPlatformMovement = false, _cachedImpartPlatformRotation = false,
       _cachedImpartPlatformVelocity = false;
  engine::Vector3 _cachedScale{1};
  int _cachedJumpTimerTag = 0;
  engine::Ref<PuppetAbility> _puppetAbility;
  engine::Subscription _sync;
  engine::Ref<engine::Transform> _containerParent;  // given back on every way out
  // What a way out keeps: where the body goes and what it carries with it.
  engine::Vector3 _exitPosition{0};
  engine::Quaternion _exitRotation = engine::math::Identity();
  engine::Vector3 _exitVelocity{0};
  engine::Vector3 _referenceForward{0, 0, 1};
  engine::Vector3 _throwOutPosition{0};
  engine::Vector3 _throwOutAngles{0};
  engine::Vector3 _throwOutForce{0};
};

}  // namespace characters
