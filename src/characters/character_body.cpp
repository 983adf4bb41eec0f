/*
 * Ties a character's tuning, movement mode and control flag to the CharacterMover that carries the
 * motion, and to the input player and animations. Waking finds the mover, mixer and monitor;
 * enabling copies the settings asset, adds listeners and then hands the stored values to the
 * mover. From there OnUpdate deals with input and animation each frame, while a routine calls
 * Simulate at the fixed step. Mode changes run through SetMovementMode, which SetControl also uses
 * to stop and restore the body. Without a mover, setters only keep their value and queries return
 * a fallback.
 */
#include "characters/character_body.h"

#include "characters/animation_monitor.h"
#include "core/input/input_player.h"
#include "engine/animation/animation_mixer.h"
#include "engine/base/serde.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace characters {

// Fills the values that SetMovementValues can later put back. Without a monitor the clamp
// magnitude in the passed struct stays as the caller left it.
void CharacterBody::ReadMovementValues(MovementValues& values) const {
  values.maxWalkSpeed = GetMaxWalkSpeed();
  values.rotationRate = GetRotationRate();
  if (AnimationMonitor* monitor = GetAnimationMonitor())
    values.locomotionClampMagnitude = monitor->GetLocomotionAnimationClampMagnitude();
}

// Each flag selects one value to apply, so a caller can restore only what it changed: true, false,
// false sets the walk speed and leaves the other two. The speed and the rotation rate go through
// their clamping setters.
void CharacterBody::SetMovementValues(const MovementValues& values, bool maxWalkSpeed, bool rotationRate,
                                      bool locomotionClampMagnitude) {
  if (maxWalkSpeed) SetMaxWalkSpeed(values.maxWalkSpeed);
  if (rotationRate) SetRotationRate(values.rotationRate);
  if (AnimationMonitor* monitor = GetAnimationMonitor(); monitor && locomotionClampMagnitude)
    monitor->SetLocomotionAnimationClampMagnitude(values.locomotionClampMagnitude);
}

using engine::Vector3;

void CharacterBody::Describe(engine::TypeBuilder<CharacterBody>& type) {
  using B = CharacterBody;
  using engine::Runtime;
  type.Base<engine::Component>()
      .Field("PlayerID", &B::PlayerID)
      .Note("The number of the player this character belongs to; the body itself does not read it.")
      .Field("_isAICharacter", &B::_isAICharacter)
      .Note(
          "Driven by code rather than a player: the body reads no movement input, and abilities "
          "ignore player input.")
      .Field("_characterContainer", &B::_characterContainer)
      .Note(
          "The object that carries the character's facing and position for abilities (climbing, "
          "cover, seats); empty uses the body's own object.")
      .Field("_characterVisual", &B::_characterVisual)
      .Note("The object that holds the character's visible model.")
      .Field("_characterRenderers", &B::_characterRenderers)
      .Note(
          "The character's mesh renderers, which a drivable seat may hide while the character "
          "sits in it.")
      .Field("_characterSettings", &B::_characterSettings)
      .Note(
          "A tuning asset whose values replace the body's tuning each time it is enabled; empty "
          "keeps the body's own.")
      .Field("_inputPlayer", &B::_inputPlayer)
      .Note("The input player whose axes move and turn the character; empty reads no input.");
  // The tuning fields are described by CharacterTuning, the same part that ApplyAssetInfo copies,
  // so they are not listed again here.
  CharacterTuning::DescribeFields(type, TuningNames::Member);
  type.Field("_camera", &B::_camera)
      .Note(
          "The camera that movement input is relative to and that the camera view rotation mode "
          "faces; empty takes input along the world's axes.")
      .Field("_isUnderControlOnStart", &B::_isUnderControlOnStart)
      .Note("Starts under control; off takes control away when the body starts.")
      .Field("_setMovementToNonOnNotControl", &B::_setMovementToNonOnNotControl)
      .Note(
          "Losing control sets the movement mode to None (stopping the body), and regaining it "
          "restores the mode it had.")
      .Field("OnMovementModeChangedEvent", &B::OnMovementModeChangedEvent)
      .Note("Raised when the movement mode changes, with the previous mode and custom mode.")
      .Field("OnWillLandEvent", &B::OnWillLandEvent)
      .Note("Raised when the body, off the ground, collides with walkable ground.")
      .Field("OnLandEvent", &B::OnLandEvent)
      .Note("Raised on the first step that the body finds walkable ground after being off it.")
      .Property("IsUnderControl", &B::IsUnderControl)
      .Note(
          "Whether the body is under control: it turns toward its target and moves by input only "
          "then.")
      .Property("IsAICharacter", &B::_isAICharacter)
      .Property("MovementMode", &B::GetMovementMode)
      .Note("The current movement mode.")
      // Run-time views of the tuning values through their clamping setters; data sets the fields.
      .Property("fallingTime", &B::GetFallingTime)
      .Note("How long the body has been falling, in seconds; 0 in any other mode.")
      .Property("enableLateFixedUpdate", &B::GetEnableLateFixedUpdate, &B::SetEnableLateFixedUpdate, Runtime)
      .Note("Whether the body steps after every physics step; setting it starts or stops that step.")
      .Property("rotationRate", &B::GetRotationRate, &B::SetRotationRate, Runtime)
      .Note("The rotation rate, in degrees a second; setting it takes a negative value as 0.")
      .Property("rotateParallelToGroundNormal", &B::_rotateParallelToGroundNormal, Runtime)
      .Property("originGroundNormal", &B::_originGroundNormal, Runtime)
      .Property("maxAngleFromOriginGroundNormal", &B::_maxAngleFromOriginGroundNormal, Runtime)
      .Property("rotateBackToOriginGroundNormalInAir", &B::_rotateBackToOriginGroundNormalInAir, Runtime)
      .Property("moveTowardsLookRotation", &B::_moveTowardsLookRotation, Runtime)
      .Property("defaultMovementMode", &B::_defaultMovementMode, Runtime)
      .Property("maxWalkSpeed", &B::GetMaxWalkSpeed, &B::SetMaxWalkSpeed, Runtime)
      .Note("The top speed, in metres a second; setting it takes a negative value as 0.")
      .Property("minAnalogWalkSpeed", &B::GetMinAnalogWalkSpeed, &B::SetMinAnalogWalkSpeed, Runtime)
      .Note(
          "The least speed of a weak input, in metres a second; setting it takes a negative value "
          "as 0.")
      .Property("maxAcceleration", &B::GetMaxAccelerationValue, &B::SetMaxAcceleration, Runtime)
      .Note(
          "The acceleration from input, in metres a second squared, without the air control; "
          "setting it takes a negative value as 0.")
      .Property("brakingDecelerationWalking", &B::GetBrakingDecelerationWalking,
                &B::SetBrakingDecelerationWalking, Runtime)
      .Note(
          "The slowing on the ground without input, in metres a second squared; setting it takes a "
          "negative value as 0.")
      .Property("groundFriction", &B::GetGroundFriction, &B::SetGroundFriction, Runtime)
      .Note(
          "The ground friction, as a fraction of the velocity a second; setting it takes a "
          "negative value as 0.")
      .Property("maxFallSpeed", &B::GetMaxFallSpeed, &B::SetMaxFallSpeed, Runtime)
      .Note("The fall-speed cap, in metres a second; setting it takes a negative value as 0.")
      .Property("brakingDecelerationFalling", &B::GetBrakingDecelerationFalling,
                &B::SetBrakingDecelerationFalling, Runtime)
      .Note(
          "The sideways slowing in the air without input, in metres a second squared; setting it "
          "takes a negative value as 0.")
      .Property("fallingLateralFriction", &B::GetFallingLateralFriction, &B::SetFallingLateralFriction,
                Runtime)
      .Note(
          "The sideways friction in the air, as a fraction of the velocity a second; setting it "
          "takes a negative value as 0.")
      .Property("airControl", &B::GetAirControl, &B::SetAirControl, Runtime)
      .Note("The share of the acceleration in the air; setting it clamps the value to 0 to 1.")
      .Property("useSeparateBrakingFriction", &B::_useSeparateBrakingFriction, Runtime)
      .Property("brakingFriction", &B::GetBrakingFriction, &B::SetBrakingFriction, Runtime)
      .Note(
          "The separate braking friction, as a fraction of the velocity a second; setting it takes "
          "a negative value as 0.")
      .Property("gravity", &B::GetGravity, &B::SetGravity, Runtime)
      .Note(
          "Reads the gravity times the gravity scale, in metres a second squared; setting it sets "
          "the gravity before the scale.")
      .Property("gravityScale", &B::_gravityScale, Runtime)
      .Property("useRootMotion", &B::_useRootMotion, Runtime)
      .Property("enablePhysicsInteraction", &B::GetEnablePhysicsInteraction, &B::SetEnablePhysicsInteraction,
                Runtime)
      .Note("Whether the body pushes rigidbodies; setting it passes the value to the mover at once.")
      .Property("applyPushForceToCharacters", &B::GetApplyPushForceToCharacters,
                &B::SetApplyPushForceToCharacters, Runtime)
      .Note(
          "Whether the body pushes other characters; setting it passes the value to the mover at "
          "once.")
      .Property("applyStandingDownwardForce", &B::_applyStandingDownwardForce, Runtime)
      .Property("mass", &B::GetMass, &B::SetMass, Runtime)
      .Note(
          "The mass, in kilograms; setting it keeps it above 0 and gives it to the mover's "
          "rigidbody too.")
      .Property("pushForceScale", &B::GetPushForceScale, &B::SetPushForceScale, Runtime)
      .Note(
          "The push scale; setting it takes a negative value as 0 and passes it to the mover at "
          "once.")
      .Property("standingDownwardForceScale", &B::GetStandingDownwardForceScale,
                &B::SetStandingDownwardForceScale, Runtime)
      .Note("The standing force scale; setting it takes a negative value as 0.")
      .Property("impartPlatformVelocity", &B::GetImpartPlatformVelocity, &B::SetImpartPlatformVelocity,
                Runtime)
      .Note(
          "Whether leaving moving ground adds its velocity; setting it passes the value to the "
          "mover at once.")
      .Property("impartPlatformMovement", &B::GetImpartPlatformMovement, &B::SetImpartPlatformMovement,
                Runtime)
      .Note(
          "Whether moving ground carries the body; setting it passes the value to the mover at "
          "once.")
      .Property("impartPlatformRotation", &B::GetImpartPlatformRotation, &B::SetImpartPlatformRotation,
                Runtime)
      .Note(
          "Whether turning ground turns the body; setting it passes the value to the mover at "
          "once.")
      .Operation("SetControl", &B::SetControl)
      .Note(
          "Gives or takes control of the body; with the movement-to-None flag, a change stops the "
          "body or restores its movement mode.")
      .Operation("UpdatePlaneConstraintPosition", &B::UpdatePlaneConstraintPosition)
      .Note(
          "In the orient-to-movement mode, moves the body to its container's position with the "
          "mover's constrained axis set to 0; does nothing without a plane constraint.");
}

// Writes the tuning fields directly, without the setters, so nothing reaches the mover from here;
// PassSettingsToMover does that on enabling. At the default rate of 540 degrees a second, a half
// turn takes a third of a second.
void CharacterBody::OnReset() {
  _rotationMode = RotationMode::OrientToMovement;
  _rotationRate = 540;
  _rotateParallelToGroundNormal = false;
  _defaultMovementMode = MovementMode::Walking;
  _maxWalkSpeed = 6;
  _minAnalogWalkSpeed = 0;
  _maxAcceleration = 20;
  _brakingDecelerationWalking = 20;
  _groundFriction = 8;
  _maxFallSpeed = 40;
  _brakingDecelerationFalling = 0;
  _fallingLateralFriction = 0.3f;
  _airControl = 0.3f;
  _useSeparateBrakingFriction = false;
  _brakingFriction = 0;
  _useRootMotion = false;
  _impartPlatformMovement = _impartPlatformRotation = _impartPlatformVelocity = false;
  // Takes the physics gravity as it is at the reset; a later change of the global value does not
  // alter this field.
  _gravity = engine::Physics::GetGravity();
  _gravityScale = 1;
  _enablePhysicsInteraction = _applyPushForceToCharacters = _applyStandingDownwardForce = false;
  _mass = 1;
  _pushForceScale = 1;
  _standingDownwardForceScale = 1;
}

// Replaces the whole tuning, including values set at run time, and a null asset leaves it as it
// is. The assignment goes round the setters, so a caller must follow it with PassSettingsToMover,
// as OnOnEnable does, for the mover to see the new values.
void CharacterBody::ApplyAssetInfo(const CharacterSettings* settings) {
  // The cast limits the assignment to the CharacterTuning part; references, movement mode and
  // control state are not touched.
  if (settings) static_cast<CharacterTuning&>(*this) = *settings;
}

// The mover is looked up on this object itself, while the mixer and the monitor may sit on a child
// such as the visible model. Any of them may be missing, so other methods test them before use.
void CharacterBody::OnAwake() {
  _characterMovement = GetSceneObject().GetComponent<engine::CharacterMover>();
  _rootMotionController = GetSceneObject().GetComponentInChildren<engine::AnimationMixer>();
  _animationMonitor = GetSceneObject().GetComponentInChildren<AnimationMonitor>();
  _enableLateFixedUpdateRoutine = true;
  // Enabling calls this again, which does no harm: the running routine is stopped before a new one
  // starts.
  EnableLateFixedUpdate(true);
}

// The asset is applied first and the settings are passed last, so the mover receives the asset's
// values and not those from before.
void CharacterBody::OnOnEnable() {
  ApplyAssetInfo(_characterSettings.Get());
  if (core::InputPlayer* player = _inputPlayer.Get()) {
    // A player that is already active may have raised OnActivated before this listener existed, so
    // its input is set up directly.
    if (player->GetActivated()) InitPlayerInput();
    player->OnActivated.AddListener(engine::Bind(this, &CharacterBody::OnInputActivated));
    player->OnDeactivated.AddListener(engine::Bind(this, &CharacterBody::OnInputDeactivated));
  }
  if (engine::CharacterMover* mover = _characterMovement.Get()) {
    mover->OnCollided.AddListener(engine::Bind(this, &CharacterBody::OnCollided));
    mover->OnFoundGround.AddListener(engine::Bind(this, &CharacterBody::OnFoundGround));
  }
  if (_enableLateFixedUpdateRoutine) EnableLateFixedUpdate(true);
  PassSettingsToMover();
}

// Undoes OnOnEnable with matching Bind values. The input is released only if the player is active,
// since otherwise it was not set up or has been released on deactivation.
void CharacterBody::OnOnDisable() {
  if (core::InputPlayer* player = _inputPlayer.Get()) {
    player->OnActivated.RemoveListener(engine::Bind(this, &CharacterBody::OnInputActivated));
    player->OnDeactivated.RemoveListener(engine::Bind(this, &CharacterBody::OnInputDeactivated));
    if (player->GetActivated()) DeinitPlayerInput();
  }
  if (engine::CharacterMover* mover = _characterMovement.Get()) {
    mover->OnCollided.RemoveListener(engine::Bind(this, &CharacterBody::OnCollided));
    mover->OnFoundGround.RemoveListener(engine::Bind(this, &CharacterBody::OnFoundGround));
  }
  // The flag itself is kept, so the next enabling starts the routine again if it was wanted.
  if (_enableLateFixedUpdateRoutine) EnableLateFixedUpdate(false);
}

// Sends each stored value through its own setter, which writes it back and copies it to the mover.
// A negative push scale that came from data is raised to 0 on the way.
void CharacterBody::PassSettingsToMover() {
  SetEnablePhysicsInteraction(_enablePhysicsInteraction);
  SetApplyPushForceToCharacters(_applyPushForceToCharacters);
  SetPushForceScale(_pushForceScale);
  SetImpartPlatformMovement(_impartPlatformMovement);
  SetImpartPlatformRotation(_impartPlatformRotation);
  SetImpartPlatformVelocity(_impartPlatformVelocity);
}

// The default mode is set before control is taken away, so SetControl can cache it. With Walking
// as the default and the movement-to-None flag on, the body caches Walking, goes to None and walks
// again when control returns. In the other order the default mode would undo the stop.
void CharacterBody::OnStart() {
  SetMovementMode(_defaultMovementMode, 0);
  if (!_isUnderControlOnStart) SetControl(false);
}

// Input is handled first, so the animation and root motion steps run after this frame's input has
// been taken in.
void CharacterBody::OnUpdate() {
  HandleInput();
  Animate();
  RotateWithRootMotion();
}

// Keeps the velocity the mover has at this point of the step, before the late fixed step runs
// Simulate.
void CharacterBody::OnFixedUpdate() {
  if (engine::CharacterMover* mover = _characterMovement.Get()) _cachedVelocity = mover->velocity;
}

void CharacterBody::OnLateFixedUpdate() {
  Simulate(static_cast<float>(GetWorld().Time().fixedDeltaTime));
}

// Stops the current routine in both cases and starts a new one only when asked. This keeps at most
// one running; two would run Simulate twice in each physics step.
void CharacterBody::EnableLateFixedUpdate(bool enable) {
  StopRoutine(_lateFixedUpdateRoutine);
  _lateFixedUpdateRoutine = {};
  if (enable) _lateFixedUpdateRoutine = StartRoutine(LateFixedUpdateRoutine());
}

// Stores the choice as well as applying it, because OnOnEnable and OnOnDisable consult the flag.
// EnableLateFixedUpdate alone would not be remembered over a disable.
void CharacterBody::SetEnableLateFixedUpdate(bool enable) {
  _enableLateFixedUpdateRoutine = enable;
  EnableLateFixedUpdate(enable);
}

// Waits before the first call, so starting the routine does not run Simulate at once. It has no
// end of its own and runs until StopRoutine.
engine::Routine CharacterBody::LateFixedUpdateRoutine() {
  const engine::Wait wait = engine::Wait::FixedStep();
  for (;;) {
    co_yield wait;
    OnLateFixedUpdate();
  }
}

// Refreshes the stored transform from the camera on each call. With no camera it returns the
// transform stored before, which can be null, so callers need to test the result.
engine::Transform* CharacterBody::GetCameraTransform() {
  if (engine::Camera* camera = _camera.Get()) _cameraTransform = &camera->GetTransform();
  return _cameraTransform.Get();
}

// A _deltaTime of 0 means that no step length is set. With 0.02 stored the result is 0.02; with 0
// it is the length of the current frame.
float CharacterBody::GetDeltaTime() const {
  return _deltaTime != 0 ? _deltaTime : static_cast<float>(GetWorld().Time().deltaTime);
}

// The value is stored even without a mover, so that PassSettingsToMover can hand it over later.
// The setters that follow keep to the same pattern, and a write straight to the field would leave
// the mover with the old value.
void CharacterBody::SetEnablePhysicsInteraction(bool v) {
  _enablePhysicsInteraction = v;
  if (auto* mover = _characterMovement.Get()) mover->enablePhysicsInteraction = v;
}
void CharacterBody::SetApplyPushForceToCharacters(bool v) {
  _applyPushForceToCharacters = v;
  if (auto* mover = _characterMovement.Get()) mover->physicsInteractionAffectsCharacters = v;
}
void CharacterBody::SetPushForceScale(float v) {
  // The mover gets the clamped field and not the argument, so both hold the same number: -2
  // becomes 0 in each.
  _pushForceScale = std::max(0.0f, v);
  if (auto* mover = _characterMovement.Get()) mover->pushForceScale = _pushForceScale;
}
void CharacterBody::SetImpartPlatformMovement(bool v) {
  _impartPlatformMovement = v;
  if (auto* mover = _characterMovement.Get()) mover->impartPlatformMovement = v;
}
void CharacterBody::SetImpartPlatformRotation(bool v) {
  _impartPlatformRotation = v;
  if (auto* mover = _characterMovement.Get()) mover->impartPlatformRotation = v;
}
void CharacterBody::SetImpartPlatformVelocity(bool v) {
  _impartPlatformVelocity = v;
  if (auto* mover = _characterMovement.Get()) mover->impartPlatformVelocity = v;
}
void CharacterBody::SetMass(float v) {
  // The floor keeps the mass above zero for divisions and for the rigidbody: 0 or -5 is stored as
  // 0.0000001.
  _mass = std::max(0.0000001f, v);
  if (auto* mover = _characterMovement.Get())
    if (auto* body = mover->GetRigidbody()) body->SetMass(_mass);
}

// Gives x from the horizontal axis and y from the vertical one, or zero when the input player is
// missing, inactive or has no player behind it. Neither the AI flag nor the control flag is looked
// at here, so that choice is left to the caller.
engine::Vector2 CharacterBody::GetMovementInput() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player || !player->GetActivated() || !player->GetPlayer()) return engine::Vector2(0);
  const auto& actions = *player->GetPlayer();
  return {actions.GetAxis(_horizontalMovementInputName), actions.GetAxis(_verticalMovementInputName)};
}

// Follows the same zero rule as GetMovementInput, but reads the two turn axes.
engine::Vector2 CharacterBody::GetTurnInput() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player || !player->GetActivated() || !player->GetPlayer()) return engine::Vector2(0);
  const auto& actions = *player->GetPlayer();
  return {actions.GetAxis(_horizontalTurnInputName), actions.GetAxis(_verticalTurnInputName)};
}

// Gives notice of a landing from a collision, where OnFoundGround reports the landing itself.
// Nothing limits it to one call, so several walkable hits while off the ground raise the event
// several times.
void CharacterBody::OnCollided(const engine::CharacterMover::CollisionResult& result) {
  if (!WasGrounded() && result.isWalkable) OnWillLand();
}

void CharacterBody::OnFoundGround(const engine::CharacterMover::GroundResult& result) {
  // Ground is found at every step on it; only the first walkable step after being off it lands.
  if (result.isWalkable && !WasGrounded()) OnLanded();
}

void CharacterBody::OnWillLand() {
  OnWillLandEvent.Invoke();
}
void CharacterBody::OnLanded() {
  OnLandEvent.Invoke();
}

void CharacterBody::SetControl(bool isUnderControl) {
  // Only a change of the flag caches or restores the mode: losing control twice would cache
  // None, and regaining it without having lost it would restore a stale mode.
  const bool changed = isUnderControl != _isUnderControl;
  if (changed && _setMovementToNonOnNotControl) {
    if (!isUnderControl) {
      // Has to be read before SetMovementMode replaces it. Losing control while Falling caches
      // Falling, and regaining control brings it back.
      _cachedMovementMode = _movementMode;
      SetMovementMode(MovementMode::None, 0);
    } else {
      // Puts back the cached mode even if other code has changed the mode while control was away.
      SetMovementMode(_cachedMovementMode, 0);
    }
  }
  // Set after the mode change, so listeners to the mode event still find the old control flag
  // while they run.
  _isUnderControl = isUnderControl;
}

void CharacterBody::DetectCollisions(bool detect) {
  if (auto* mover = _characterMovement.Get()) mover->DetectCollisions(detect);
}
void CharacterBody::IgnoreCollision(engine::Collider& collider, bool ignore) {
  if (auto* mover = _characterMovement.Get()) mover->IgnoreCollision(collider, ignore);
}
void CharacterBody::IgnoreCollision(engine::Rigidbody& body, bool ignore) {
  if (auto* mover = _characterMovement.Get()) mover->IgnoreCollision(body, ignore);
}
void CharacterBody::CapsuleIgnoreCollision(engine::Collider& collider, bool ignore) {
  if (auto* mover = _characterMovement.Get()) mover->CapsuleIgnoreCollision(collider, ignore);
}
void CharacterBody::PauseGroundConstraint(float seconds) {
  if (auto* mover = _characterMovement.Get()) mover->unconstrainedTimer = seconds;
}

// This and the ground queries below return false without a mover, so such a body counts as off the
// ground.
bool CharacterBody::WasOnGround() const {
  return _characterMovement && _characterMovement->WasOnGround();
}
bool CharacterBody::IsOnGround() const {
  return _characterMovement && _characterMovement->IsOnGround();
}
bool CharacterBody::WasOnWalkableGround() const {
  return _characterMovement && _characterMovement->WasOnWalkableGround();
}
bool CharacterBody::IsOnWalkableGround() const {
  return _characterMovement && _characterMovement->IsOnWalkableGround();
}
bool CharacterBody::WasGrounded() const {
  return _characterMovement && _characterMovement->WasGrounded();
}
bool CharacterBody::IsGrounded() const {
  return _characterMovement && _characterMovement->IsGrounded();
}
float CharacterBody::GetRadius() const {
  return _characterMovement ? _characterMovement->GetRadius() : 0;
}

// Falls back to the object's own transform without a mover, while SetPosition then does nothing.
// GetRotation and SetRotation are paired in the same way.
Vector3 CharacterBody::GetPosition() const {
  return _characterMovement ? _characterMovement->GetPosition() : GetTransform().GetPosition();
}

void CharacterBody::SetPosition(Vector3 position, bool updateGround) {
  if (auto* mover = _characterMovement.Get()) mover->SetPosition(position, updateGround);
}

engine::Quaternion CharacterBody::GetRotation() const {
  return _characterMovement ? _characterMovement->GetRotation() : GetTransform().GetRotation();
}

void CharacterBody::SetRotation(engine::Quaternion rotation) {
  if (auto* mover = _characterMovement.Get()) mover->SetRotation(rotation);
}

void CharacterBody::AddForce(Vector3 force, engine::ForceMode mode) {
  if (auto* mover = _characterMovement.Get()) mover->AddForce(force, mode);
}
void CharacterBody::AddExplosionForce(float magnitude, Vector3 origin, float radius, engine::ForceMode mode) {
  if (auto* mover = _characterMovement.Get()) mover->AddExplosionForce(magnitude, origin, radius, mode);
}
void CharacterBody::LaunchCharacter(Vector3 launchVelocity, bool overrideVertical, bool overrideLateral) {
  if (auto* mover = _characterMovement.Get())
    mover->LaunchCharacter(launchVelocity, overrideVertical, overrideLateral);
}

// The three direction vectors come from this object's transform, not from the container or the
// camera.
Vector3 CharacterBody::GetUpVector() const {
  return GetTransform().GetUp();
}
Vector3 CharacterBody::GetRightVector() const {
  return GetTransform().GetRight();
}
Vector3 CharacterBody::GetForwardVector() const {
  return GetTransform().GetForward();
}
Vector3 CharacterBody::GetVelocity() const {
  return _characterMovement ? _characterMovement->velocity : Vector3(0);
}
void CharacterBody::SetVelocity(Vector3 velocity) {
  if (auto* mover = _characterMovement.Get()) mover->velocity = velocity;
}
// Measures the whole velocity, so rising and falling count too: (3, 4, 0) gives 5.
float CharacterBody::GetSpeed() const {
  return glm::length(GetVelocity());
}

// Setting the current mode again returns early, so the event is not raised and the velocity is not
// cleared twice. Both fields are written before OnMovementModeChanged runs; it reads the new mode
// from them and is given the old one as arguments.
void CharacterBody::SetMovementMode(MovementMode mode, int customMode) {
  if (mode == _movementMode) return;
  const MovementMode previous = _movementMode;
  const int previousCustom = _customMovementMode;
  _movementMode = mode;
  _customMovementMode = customMode;
  OnMovementModeChanged(previous, previousCustom);
}

void CharacterBody::OnMovementModeChanged(MovementMode prevMovementMode, int prevCustomMode) {
  if (_movementMode == MovementMode::None) {
    if (auto* mover = _characterMovement.Get()) {
      mover->velocity = Vector3(0);
      // Forces gathered before the change are dropped together with the velocity; left in place,
      // they could still push the stopped body.
      mover->ClearAccumulatedForces();
    }
  }
  // Any mode but Falling clears the time, so each fall counts from 0.
  if (_movementMode != MovementMode::Falling) _fallingTime = 0;
  // Raised last, so listeners find the new mode, the cleared velocity and the reset falling time
  // already in place.
  OnMovementModeChangedEvent.Invoke(prevMovementMode, prevCustomMode);
}

// Removes the part of the direction that lies along the mover's constrained axis, in the
// orient-to-movement mode only. With ConstrainZAxis, (1, 0, 2) is stored as (1, 0, 0). The result
// is not scaled back to its former length, so input along the blocked axis is lost and not turned
// sideways.
void CharacterBody::SetMovementDirection(Vector3 direction) {
  if (_rotationMode == RotationMode::OrientToMovement && _characterMovement) {
    switch (_characterMovement->GetPlaneConstraint()) {
      case PlaneConstraint::ConstrainXAxis:
        direction.x = 0;
        break;
      case PlaneConstraint::ConstrainYAxis:
        direction.y = 0;
        break;
      case PlaneConstraint::ConstrainZAxis:
        direction.z = 0;
        break;
      default:
        break;
    }
  }
  _movementDirection = direction;
}

// Starts from the container's position because the container may have been moved apart from the
// body; without one it uses the body's own. With ConstrainZAxis a container at (2, 1, 0.3) puts
// the body at (2, 1, 0).
void CharacterBody::UpdatePlaneConstraintPosition() {
  if (_rotationMode != RotationMode::OrientToMovement || !_characterMovement) return;
  engine::SceneObject* container = _characterContainer.Get();
  Vector3 p = container ? container->GetTransform().GetPosition() : GetTransform().GetPosition();
  switch (_characterMovement->GetPlaneConstraint()) {
    case PlaneConstraint::ConstrainXAxis:
      p.x = 0;
      break;
    case PlaneConstraint::ConstrainYAxis:
      p.y = 0;
      break;
    case PlaneConstraint::ConstrainZAxis:
      p.z = 0;
      break;
    default:
      // Returns instead of breaking, since the SetPosition below would otherwise move an
      // unconstrained body to its container.
      return;
  }
  SetPosition(p, false);
}
}  // namespace characters
