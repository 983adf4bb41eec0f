// CharacterBody: the kinematic character. Turns movement input into a velocity, turns toward
// movement, camera or root motion, applies gravity with a fall-speed cap and hands the velocity
// to the CharacterMover on its object once after every physics step.
//
// Every hook is virtual; AbilityController derives from it and forwards each hook to its
// abilities. Its tuning values are a CharacterTuning, given flat in data and replaced by its
// CharacterSettings asset, if any, when it is enabled. The body owns its movement mode and
// control flag; it refers to the mover, the root-motion source (the AnimationMixer among its
// children), the AnimationMonitor and the input player by reference. Speeds are m/s,
// accelerations m/s², angles degrees, rates degrees per second. A movement mode outside the four
// members makes the movement step throw engine::ArgumentError. Nothing allocates per step.
#pragma once

#include <string>
#include <vector>

#include "characters/animation_monitor.h"
#include "characters/character_settings.h"
#include "characters/movement_values.h"
#include "core/input/input_player.h"
#include "engine/animation/animation_mixer.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace characters {

// Holds the movement state of one character and exposes its behaviour as steps that a derived
// class can replace. Turn input adds up in _rotationInput, a direction is kept in
// _movementDirection, _movementMode selects the kind of movement, and the inherited tuning fields
// supply the limits. A new body starts under control but in mode None. Some values can be read
// both through a plain accessor and through a virtual method, and an override of the virtual one
// does not change what the plain one returns. Trigger and input callbacks arrive at fixed entry
// points, which pass them on to overridable hooks.
class CharacterBody : public engine::Component, public engine::IContactListener, public CharacterTuning {
 public:
  using PlaneConstraint = engine::CharacterMover::PlaneConstraint;
  static void Describe(engine::TypeBuilder<CharacterBody>& type);

  bool IsUnderControl() const { return _isUnderControl; }
  bool IsAICharacter() const { return _isAICharacter; }
  engine::SceneObject* GetCharacterContainer() const { return _characterContainer.Get(); }
  // Returns a reference to the member vector, not a copy. Iterators and element references taken
  // from it stop being valid when the public _characterRenderers is resized or reassigned, so a
  // caller should not keep them across such a change.
  const std::vector<engine::Ref<engine::MeshRenderer>>& GetCharacterRenderers() const {
    return _characterRenderers;
  }
  AnimationMonitor* GetAnimationMonitor() const { return _animationMonitor.Get(); }
  core::InputPlayer* GetInputPlayer() const { return _inputPlayer.Get(); }
  void SetCamera(engine::Camera* camera) { _camera = camera; }
  engine::Transform* GetCameraTransform();
  // Not virtual, and reads the field directly: an override of GetCharacterMovement() is not seen
  // by callers of this accessor. The same holds for rootMotionController() and
  // GetRootMotionController().
  engine::CharacterMover* characterMovement() const { return _characterMovement.Get(); }
  engine::AnimationMixer* rootMotionController() const { return _rootMotionController.Get(); }
  float GetDeltaTime() const;
  float GetFallingTime() const { return _fallingTime; }
  engine::Vector3 GetCachedVelocity() const { return _cachedVelocity; }
  // Only stores the value. It calls neither SetVelocity() nor the mover, so the character's motion
  // does not change at this point.
  void SetCachedVelocity(engine::Vector3 velocity) { _cachedVelocity = velocity; }
  void SetEnableLateFixedUpdate(bool enable);

  // Tuning, with the setters' invariants.
  float GetRotationRate() const { return _rotationRate; }
  // Negative input becomes 0 instead of being rejected: -90 is stored as 0, and 540 stays 540. The
  // argument order also matters for NaN, because std::max returns its first argument when the
  // comparison is false, so NaN is stored as 0 too. The other setters here that use std::max(0.0f,
  // v) keep the same rule. A write straight to an inherited field skips the clamp.
  void SetRotationRate(float v) { _rotationRate = std::max(0.0f, v); }
  float GetMaxWalkSpeed() const { return _maxWalkSpeed; }
  void SetMaxWalkSpeed(float v) { _maxWalkSpeed = std::max(0.0f, v); }
  /// Reads the walk speed, the rotation rate and the animation monitor's locomotion clamp
  /// magnitude into `values`; without a monitor its clamp is left as it was.
  void ReadMovementValues(MovementValues& values) const;
  /// Sets from `values` the walk speed, the rotation rate and (with an animation monitor) the
  /// locomotion clamp magnitude, each only where its flag is on.
  void SetMovementValues(const MovementValues& values, bool maxWalkSpeed, bool rotationRate,
                         bool locomotionClampMagnitude);
  float GetMinAnalogWalkSpeed() const { return _minAnalogWalkSpeed; }
  // Clamped against 0 only, not against _maxWalkSpeed. With a walk speed of 5, a value of 8 is
  // stored as 8, so code that combines the two must not assume that this one is the smaller.
  void SetMinAnalogWalkSpeed(float v) { _minAnalogWalkSpeed = std::max(0.0f, v); }
  float GetMaxAccelerationValue() const { return _maxAcceleration; }
  void SetMaxAcceleration(float v) { _maxAcceleration = std::max(0.0f, v); }
  void SetBrakingDecelerationWalking(float v) { _brakingDecelerationWalking = std::max(0.0f, v); }
  void SetGroundFriction(float v) { _groundFriction = std::max(0.0f, v); }
  float GetMaxFallSpeed() const { return _maxFallSpeed; }
  void SetMaxFallSpeed(float v) { _maxFallSpeed = std::max(0.0f, v); }
  void SetBrakingDecelerationFalling(float v) { _brakingDecelerationFalling = std::max(0.0f, v); }
  void SetFallingLateralFriction(float v) { _fallingLateralFriction = std::max(0.0f, v); }
  float GetAirControl() const { return _airControl; }
  // A fraction with limits at both ends, unlike the neighbouring setters, which have no upper
  // limit: 1.5 is stored as 1, and -0.2 as 0.
  void SetAirControl(float v) { _airControl = std::clamp(v, 0.0f, 1.0f); }
  void SetBrakingFriction(float v) { _brakingFriction = std::max(0.0f, v); }
  // Returns the scaled vector, while SetGravity() stores the unscaled one, so the pair does not
  // round-trip. With _gravity.y at -10 and _gravityScale at 2 this gives -20, and passing that -20
  // back to SetGravity() makes the next call give -40.
  engine::Vector3 GetGravity() const { return _gravity * _gravityScale; }
  void SetGravity(engine::Vector3 v) { _gravity = v; }
  void SetUseRootMotion(bool v) { _useRootMotion = v; }
  bool GetEnablePhysicsInteraction() const { return _enablePhysicsInteraction; }
  void SetEnablePhysicsInteraction(bool v);
  void SetApplyPushForceToCharacters(bool v);
  float GetMass() const { return _mass; }
  void SetMass(float v);
  void SetPushForceScale(float v);
  void SetStandingDownwardForceScale(float v) { _standingDownwardForceScale = std::max(0.0f, v); }
  bool GetImpartPlatformMovement() const { return _impartPlatformMovement; }
  void SetImpartPlatformMovement(bool v);
  bool GetImpartPlatformRotation() const { return _impartPlatformRotation; }
  void SetImpartPlatformRotation(bool v);
  bool GetImpartPlatformVelocity() const { return _impartPlatformVelocity; }
  void SetImpartPlatformVelocity(bool v);
  MovementMode GetDefaultMovementMode() const { return _defaultMovementMode; }
  void SetMoveTowardsLookRotation(bool v) { _moveTowardsLookRotation = v; }
  bool GetMoveTowardsLookRotation() const { return _moveTowardsLookRotation; }
  float GetBrakingDecelerationWalking() const { return _brakingDecelerationWalking; }
  float GetGroundFriction() const { return _groundFriction; }
  float GetBrakingDecelerationFalling() const { return _brakingDecelerationFalling; }
  float GetFallingLateralFriction() const { return _fallingLateralFriction; }
  float GetBrakingFriction() const { return _brakingFriction; }
  bool GetApplyPushForceToCharacters() const { return _applyPushForceToCharacters; }
  float GetPushForceScale() const { return _pushForceScale; }
  float GetStandingDownwardForceScale() const { return _standingDownwardForceScale; }
  // Reports the flag, not the state of _lateFixedUpdateRoutine. The flag and the handle are
  // separate fields, so code that starts or stops the routine has to keep the two in step.
  bool GetEnableLateFixedUpdate() const { return _enableLateFixedUpdateRoutine; }

  virtual engine::Vector2 GetMovementInput();
  virtual engine::Vector2 GetTurnInput();
  virtual void OnCollided(const engine::CharacterMover::CollisionResult& result);
  virtual void OnFoundGround(const engine::CharacterMover::GroundResult& result);
  virtual void OnWillLand();
  virtual void OnLanded();
  virtual void SetControl(bool isUnderControl);
  virtual void DetectCollisions(bool detect);
  // Overloaded on collider and rigid body. A derived class that overrides just one of the two
  // hides the other for calls made through the derived type, unless it overrides both or adds a
  // using declaration. RotateTowards() has the same trait.
  virtual void IgnoreCollision(engine::Collider& collider, bool ignore);
  virtual void IgnoreCollision(engine::Rigidbody& body, bool ignore);
  virtual void CapsuleIgnoreCollision(engine::Collider& collider, bool ignore);
  virtual void PauseGroundConstraint(float seconds);
  virtual bool WasOnGround() const;
  virtual bool IsOnGround() const;
  virtual bool WasOnWalkableGround() const;
  virtual bool IsOnWalkableGround() const;
  virtual bool WasGrounded() const;
  virtual bool IsGrounded() const;
  virtual engine::CharacterMover* GetCharacterMovement() const { return _characterMovement.Get(); }
  virtual engine::AnimationMixer* GetRootMotionController() const { return _rootMotionController.Get(); }
  virtual float GetRadius() const;
  virtual engine::Vector3 GetPosition() const;
  virtual void SetPosition(engine::Vector3 position, bool updateGround);
  // The type of the second argument picks the overload: a bool selects this one, and a float
  // selects the one that takes a limit in degrees. Pass 90.0f, not 90 or 90.0, for the limit,
  // since an int or a double converts equally well to bool and to float and the call is then
  // ambiguous.
  virtual void RotateTowards(engine::Vector3 worldDirection, bool isPlanar, bool instantlyRotate);
  virtual void RotateTowards(engine::Vector3 worldDirection, float maxDegreesDelta, bool isPlanar);
  virtual void RotateTowardsWithSlerp(engine::Vector3 worldDirection, bool isPlanar);
  virtual void RotateWithRootMotion();
  virtual void SetYaw(float degrees);
  virtual engine::Vector3 GetUpVector() const;
  virtual engine::Vector3 GetRightVector() const;
  virtual engine::Vector3 GetForwardVector() const;
  virtual engine::Vector3 GetVelocity() const;
  virtual void SetVelocity(engine::Vector3 velocity);
  virtual float GetSpeed() const;
  virtual engine::Vector3 GetRootMotionVelocity();
  virtual RotationMode GetRotationMode() const { return _rotationMode; }
  virtual void SetRotationMode(RotationMode mode) { _rotationMode = mode; }
  virtual MovementMode GetMovementMode() const { return _movementMode; }
  virtual void SetMovementMode(MovementMode mode, int customMode);
  virtual void OnMovementModeChanged(MovementMode prevMovementMode, int prevCustomMode);
  // This and the next two tests compare the field itself and do not go through GetMovementMode(),
  // so overriding that getter leaves them unchanged. They cover three of the four modes, so all
  // three can be false at once: a false IsDisabled() does not imply walking or falling. They also
  // say nothing about ground contact, which the mode does not record.
  virtual bool IsDisabled() const { return _movementMode == MovementMode::None; }
  virtual bool IsWalking() const { return _movementMode == MovementMode::Walking; }
  virtual bool IsFalling() const { return _movementMode == MovementMode::Falling; }
  virtual float GetMaxSpeed() const;
  virtual float GetMinAnalogSpeed() const;
  virtual float GetMaxAcceleration() const;
  virtual float GetMaxBrakingDeceleration() const;
  virtual float ComputeAnalogInputModifier(engine::Vector3 desiredVelocity) const;
  // The velocity is passed by value, so the caller's own variable stays as it was and the returned
  // vector must be used. CalculateVelocity() and LimitFallingVelocity() work the same way.
  virtual engine::Vector3 ApplyVelocityBraking(engine::Vector3 velocity, float friction,
                                               float deceleration) const;
  virtual engine::Vector3 CalculateVelocity(engine::Vector3 velocity, engine::Vector3 desiredVelocity,
                                            float friction, bool isFluid) const;
  virtual void ApplyDownwardsForce();
  virtual void Walking(engine::Vector3 desiredVelocity);
  virtual void RootMotionMove(engine::Vector3 desiredVelocity);
  // Computes the same product as GetGravity() but is virtual. A derived class that overrides it
  // changes the result here, while GetGravity() goes on returning _gravity times _gravityScale.
  virtual engine::Vector3 GetGravityVector() const { return _gravity * _gravityScale; }
  virtual engine::Vector3 GetGravityDirection() const;
  // Takes the unscaled vector, as SetGravity() does, so a result of GetGravityVector() must be
  // divided by the scale before it is passed back in.
  virtual void SetGravityVector(engine::Vector3 gravity) { _gravity = gravity; }
  // Changes only the flag. _gravity and _gravityScale keep their values, so the gravity getters
  // return the same vector while gravity is off, and turning it on again needs no restore.
  virtual void EnableGravity(bool enable) { _applyGravity = enable; }
  virtual engine::Vector3 LimitFallingVelocity(engine::Vector3 velocity) const;
  virtual void Falling(engine::Vector3 desiredVelocity);
  virtual engine::Vector3 CalculateDesiredVelocity();
  virtual void Move();
  virtual void UpdateRotation();
  virtual void Simulate(float deltaTime);
  // Adds to the pending rotation instead of replacing it, so several sources can contribute before
  // it is consumed: calls with 10 and then -4 leave y at 6. Yaw goes to y, pitch to x and roll to
  // z. Input that is added but never cleared goes on building up.
  virtual void AddYawInput(float degrees) { _rotationInput.y += degrees; }
  virtual void AddPitchInput(float degrees) { _rotationInput.x += degrees; }
  virtual void AddRollInput(float degrees) { _rotationInput.z += degrees; }
  virtual void ConsumeRotationInput();
  // Empty by default, so an override has no base work to preserve. It is reached through
  // OnInputActivated(), and DeinitPlayerInput() is its counterpart through OnInputDeactivated().
  // An override that acquires something here should release it there.
  virtual void InitPlayerInput() {}
  virtual void DeinitPlayerInput() {}
  virtual void HandleInput();
  virtual void Animate() {}
  virtual void OnReset();
  virtual void OnLateFixedUpdate();
  virtual void OnOnTriggerEnter(engine::Collider&) {}
  virtual void OnOnTriggerExit(engine::Collider&) {}
  // Final, so a derived class cannot take over the engine callback and has to override
  // OnOnTriggerEnter() instead. The exit callback is arranged the same way.
  void OnTriggerEnter(engine::Collider& other) final { OnOnTriggerEnter(other); }
  void OnTriggerExit(engine::Collider& other) final { OnOnTriggerExit(other); }

  void ApplyAssetInfo(const CharacterSettings* settings);
  void EnableLateFixedUpdate(bool enable);
  void AddForce(engine::Vector3 force, engine::ForceMode mode);
  void AddExplosionForce(float magnitude, engine::Vector3 origin, float radius, engine::ForceMode mode);
  void LaunchCharacter(engine::Vector3 launchVelocity, bool overrideVerticalVelocity,
                       bool overrideLateralVelocity);
  engine::Quaternion GetRotation() const;
  void SetRotation(engine::Quaternion rotation);
  engine::Vector3 GetMovementDirection() const { return _movementDirection; }
  void SetMovementDirection(engine::Vector3 direction);
  void UpdatePlaneConstraintPosition();

  int PlayerID = 0;
  bool _isAICharacter = false;
  engine::Ref<engine::SceneObject> _characterContainer;
  engine::Ref<engine::SceneObject> _characterVisual;
  std::vector<engine::Ref<engine::MeshRenderer>> _characterRenderers;
  engine::Ref<CharacterSettings> _characterSettings;
  engine::Ref<core::InputPlayer> _inputPlayer;
  engine::Ref<engine::Camera> _camera;
  // Separate from _isUnderControl, which is what IsUnderControl() reports. Writing this field does
  // not by itself give or take control.
  bool _isUnderControlOnStart = true;
  bool _setMovementToNonOnNotControl = false;
  engine::Event<MovementMode, int> OnMovementModeChangedEvent;
  engine::Event<> OnWillLandEvent;
  engine::Event<> OnLandEvent;

 protected:
  // A derived class that overrides one of these lifecycle methods replaces the body's own work for
  // that stage, so it has to call the CharacterBody version to keep it. OnLateUpdate() and
  // OnOnDestroy() are empty here and have nothing to lose.
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnLateUpdate() override {}
  void OnOnDestroy() override {}
  void PassSettingsToMover();

  bool _isUnderControl = true;
  bool _enableLateFixedUpdateRoutine = false;
  engine::RoutineHandle _lateFixedUpdateRoutine;
  engine::Ref<engine::CharacterMover> _characterMovement;
  engine::Ref<engine::AnimationMixer> _rootMotionController;
  engine::Ref<engine::Transform> _cameraTransform;
  engine::Ref<AnimationMonitor> _animationMonitor;
  // Starts as None, so IsDisabled() is true on a new body until another mode is stored.
  MovementMode _movementMode = MovementMode::None;
  int _customMovementMode = 0;
  bool _applyGravity = true;
  float _fallingTime = 0;
  MovementMode _cachedMovementMode = MovementMode::None;
  // Degrees waiting to be applied, held per axis as x pitch, y yaw and z roll. It is a running
  // sum, not a rate, so scaling by time belongs to whoever calls the Add methods.
  engine::Vector3 _rotationInput{0};
  engine::Vector3 _movementDirection{0};
  float _deltaTime = 0;
  engine::Vector3 _cachedVelocity{0};

 private:
  engine::Routine LateFixedUpdateRoutine();
  // A non-virtual step in between: the call to InitPlayerInput() is dispatched virtually, so a
  // derived class's override runs even though this method is private to the base.
  void OnInputActivated() { InitPlayerInput(); }
  void OnInputDeactivated() { DeinitPlayerInput(); }
};

}  // namespace characters
