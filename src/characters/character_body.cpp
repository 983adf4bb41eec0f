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

using engine::Vector3;

void CharacterBody::Describe(engine::TypeBuilder<CharacterBody>& type) {
  using B = CharacterBody;
  type.Base<engine::Component>()
      .Field("PlayerID", &B::PlayerID)
      .Field("_isAICharacter", &B::_isAICharacter)
      .Field("_characterContainer", &B::_characterContainer)
      .Field("_characterVisual", &B::_characterVisual)
      .Field("_characterRenderers", &B::_characterRenderers)
      .Field("_characterSettings", &B::_characterSettings)
      .Field("_inputPlayer", &B::_inputPlayer)
      .Field("_horizontalMovementInputName", &B::_horizontalMovementInputName)
      .Field("_verticalMovementInputName", &B::_verticalMovementInputName)
      .Field("_horizontalTurnInputName", &B::_horizontalTurnInputName)
      .Field("_verticalTurnInputName", &B::_verticalTurnInputName)
      .Field("_rotationMode", &B::_rotationMode)
      .Field("_rotationRate", &B::_rotationRate)
      .Field("_rotateParallelToGroundNormal", &B::_rotateParallelToGroundNormal)
      .Field("_originGroundNormal", &B::_originGroundNormal)
      .Field("_maxAngleFromOriginGroundNormal", &B::_maxAngleFromOriginGroundNormal)
      .Field("_rotateBackToOriginGroundNormalInAir", &B::_rotateBackToOriginGroundNormalInAir)
      .Field("_moveTowardsLookRotation", &B::_moveTowardsLookRotation)
      .Field("_defaultMovementMode", &B::_defaultMovementMode)
      .Field("_maxWalkSpeed", &B::_maxWalkSpeed)
      .Field("_minAnalogWalkSpeed", &B::_minAnalogWalkSpeed)
      .Field("_maxAcceleration", &B::_maxAcceleration)
      .Field("_brakingDecelerationWalking", &B::_brakingDecelerationWalking)
      .Field("_groundFriction", &B::_groundFriction)
      .Field("_maxFallSpeed", &B::_maxFallSpeed)
      .Field("_brakingDecelerationFalling", &B::_brakingDecelerationFalling)
      .Field("_fallingLateralFriction", &B::_fallingLateralFriction)
      .Field("_airControl", &B::_airControl)
      .Field("_useSeparateBrakingFriction", &B::_useSeparateBrakingFriction)
      .Field("_brakingFriction", &B::_brakingFriction)
      .Field("_useRootMotion", &B::_useRootMotion)
      .Field("_impartPlatformMovement", &B::_impartPlatformMovement)
      .Field("_impartPlatformRotation", &B::_impartPlatformRotation)
      .Field("_impartPlatformVelocity", &B::_impartPlatformVelocity)
      .Field("_gravity", &B::_gravity)
      .Field("_gravityScale", &B::_gravityScale)
      .Field("_enablePhysicsInteraction", &B::_enablePhysicsInteraction)
      .Field("_applyPushForceToCharacters", &B::_applyPushForceToCharacters)
      .Field("_applyStandingDownwardForce", &B::_applyStandingDownwardForce)
      .Field("_mass", &B::_mass)
      .Field("_pushForceScale", &B::_pushForceScale)
      .Field("_standingDownwardForceScale", &B::_standingDownwardForceScale)
      .Field("_camera", &B::_camera)
      .Field("_isUnderControlOnStart", &B::_isUnderControlOnStart)
      .Field("_setMovementToNonOnNotControl", &B::_setMovementToNonOnNotControl)
      .Field("OnMovementModeChangedEvent", &B::OnMovementModeChangedEvent)
      .Field("OnWillLandEvent", &B::OnWillLandEvent)
      .Field("OnLandEvent", &B::OnLandEvent)
      .Property("IsUnderControl", &B::IsUnderControl)
      .Property("IsAICharacter", &B::IsAICharacter, &B::SetIsAICharacter)
      .Property("MovementMode", &B::GetMovementMode)
      // Run-time views of the tuning values through their clamping setters; data sets the fields.
      .Property("fallingTime", &B::GetFallingTime)
      .Property("enableLateFixedUpdate", &B::GetEnableLateFixedUpdate, &B::SetEnableLateFixedUpdate,
                engine::FieldFlags::Runtime)
      .Property("rotationRate", &B::GetRotationRate, &B::SetRotationRate, engine::FieldFlags::Runtime)
      .Property("rotateParallelToGroundNormal", &B::GetRotateParallelToGroundNormal,
                &B::SetRotateParallelToGroundNormal, engine::FieldFlags::Runtime)
      .Property("originGroundNormal", &B::GetOriginGroundNormal, &B::SetOriginGroundNormal,
                engine::FieldFlags::Runtime)
      .Property("maxAngleFromOriginGroundNormal", &B::GetMaxAngleFromOriginGroundNormal,
                &B::SetMaxAngleFromOriginGroundNormal, engine::FieldFlags::Runtime)
      .Property("rotateBackToOriginGroundNormalInAir", &B::GetRotateBackToOriginGroundNormalInAir,
                &B::SetRotateBackToOriginGroundNormalInAir, engine::FieldFlags::Runtime)
      .Property("moveTowardsLookRotation", &B::GetMoveTowardsLookRotation, &B::SetMoveTowardsLookRotation,
                engine::FieldFlags::Runtime)
      .Property("defaultMovementMode", &B::GetDefaultMovementMode, &B::SetDefaultMovementMode,
                engine::FieldFlags::Runtime)
      .Property("maxWalkSpeed", &B::GetMaxWalkSpeed, &B::SetMaxWalkSpeed, engine::FieldFlags::Runtime)
      .Property("minAnalogWalkSpeed", &B::GetMinAnalogWalkSpeed, &B::SetMinAnalogWalkSpeed,
                engine::FieldFlags::Runtime)
      .Property("maxAcceleration", &B::GetMaxAccelerationValue, &B::SetMaxAcceleration,
                engine::FieldFlags::Runtime)
      .Property("brakingDecelerationWalking", &B::GetBrakingDecelerationWalking,
                &B::SetBrakingDecelerationWalking, engine::FieldFlags::Runtime)
      .Property("groundFriction", &B::GetGroundFriction, &B::SetGroundFriction, engine::FieldFlags::Runtime)
      .Property("maxFallSpeed", &B::GetMaxFallSpeed, &B::SetMaxFallSpeed, engine::FieldFlags::Runtime)
      .Property("brakingDecelerationFalling", &B::GetBrakingDecelerationFalling,
                &B::SetBrakingDecelerationFalling, engine::FieldFlags::Runtime)
      .Property("fallingLateralFriction", &B::GetFallingLateralFriction, &B::SetFallingLateralFriction,
                engine::FieldFlags::Runtime)
      .Property("airControl", &B::GetAirControl, &B::SetAirControl, engine::FieldFlags::Runtime)
      .Property("useSeparateBrakingFriction", &B::GetUseSeparateBrakingFriction,
                &B::SetUseSeparateBrakingFriction, engine::FieldFlags::Runtime)
      .Property("brakingFriction", &B::GetBrakingFriction, &B::SetBrakingFriction,
                engine::FieldFlags::Runtime)
      .Property("gravity", &B::GetGravity, &B::SetGravity, engine::FieldFlags::Runtime)
      .Property("gravityScale", &B::GetGravityScale, &B::SetGravityScale, engine::FieldFlags::Runtime)
      .Property("useRootMotion", &B::GetUseRootMotion, &B::SetUseRootMotion, engine::FieldFlags::Runtime)
      .Property("enablePhysicsInteraction", &B::GetEnablePhysicsInteraction, &B::SetEnablePhysicsInteraction,
                engine::FieldFlags::Runtime)
      .Property("applyPushForceToCharacters", &B::GetApplyPushForceToCharacters,
                &B::SetApplyPushForceToCharacters, engine::FieldFlags::Runtime)
      .Property("applyStandingDownwardForce", &B::GetApplyStandingDownwardForce,
                &B::SetApplyStandingDownwardForce, engine::FieldFlags::Runtime)
      .Property("mass", &B::GetMass, &B::SetMass, engine::FieldFlags::Runtime)
      .Property("pushForceScale", &B::GetPushForceScale, &B::SetPushForceScale, engine::FieldFlags::Runtime)
      .Property("standingDownwardForceScale", &B::GetStandingDownwardForceScale,
                &B::SetStandingDownwardForceScale, engine::FieldFlags::Runtime)
      .Property("impartPlatformVelocity", &B::GetImpartPlatformVelocity, &B::SetImpartPlatformVelocity,
                engine::FieldFlags::Runtime)
      .Property("impartPlatformMovement", &B::GetImpartPlatformMovement, &B::SetImpartPlatformMovement,
                engine::FieldFlags::Runtime)
      .Property("impartPlatformRotation", &B::GetImpartPlatformRotation, &B::SetImpartPlatformRotation,
                engine::FieldFlags::Runtime)
      .Operation("SetControl", &B::SetControl)
      .Operation("UpdatePlaneConstraintPosition", &B::UpdatePlaneConstraintPosition);
}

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
  _gravity = engine::Physics::GetGravity();
  _gravityScale = 1;
  _enablePhysicsInteraction = _applyPushForceToCharacters = _applyStandingDownwardForce = false;
  _mass = 1;
  _pushForceScale = 1;
  _standingDownwardForceScale = 1;
}

void CharacterBody::ApplyAssetInfo(const CharacterSettings* s) {
  if (!s) return;
  _horizontalMovementInputName = s->HorizontalMovementInputName;
  _verticalMovementInputName = s->VerticalMovementInputName;
  _horizontalTurnInputName = s->HorizontalTurnInputName;
  _verticalTurnInputName = s->VerticalTurnInputName;
  _rotationMode = s->RotationMode;
  _rotationRate = s->RotationRate;
  _rotateParallelToGroundNormal = s->RotateParallelToGroundNormal;
  _originGroundNormal = s->OriginGroundNormal;
  _maxAngleFromOriginGroundNormal = s->MaxAngleFromOriginGroundNormal;
  _rotateBackToOriginGroundNormalInAir = s->RotateBackToOriginGroundNormalInAir;
  _moveTowardsLookRotation = s->MoveTowardsLookRotation;
  _defaultMovementMode = s->DefaultMovementMode;
  _maxWalkSpeed = s->MaxWalkSpeed;
  _minAnalogWalkSpeed = s->MinAnalogWalkSpeed;
  _maxAcceleration = s->MaxAcceleration;
  _brakingDecelerationWalking = s->BrakingDecelerationWalking;
  _groundFriction = s->GroundFriction;
  _maxFallSpeed = s->MaxFallSpeed;
  _brakingDecelerationFalling = s->BrakingDecelerationFalling;
  _fallingLateralFriction = s->FallingLateralFriction;
  _airControl = s->AirControl;
  _useSeparateBrakingFriction = s->UseSeparateBrakingFriction;
  _brakingFriction = s->BrakingFriction;
  _useRootMotion = s->UseRootMotion;
  _impartPlatformMovement = s->ImpartPlatformMovement;
  _impartPlatformRotation = s->ImpartPlatformRotation;
  _impartPlatformVelocity = s->ImpartPlatformVelocity;
  _gravity = s->Gravity;
  _gravityScale = s->GravityScale;
  _enablePhysicsInteraction = s->EnablePhysicsInteraction;
  _applyPushForceToCharacters = s->ApplyPushForceToCharacters;
  _applyStandingDownwardForce = s->ApplyStandingDownwardForce;
  _mass = s->Mass;
  _pushForceScale = s->PushForceScale;
  _standingDownwardForceScale = s->StandingDownwardForceScale;
}

void CharacterBody::OnAwake() {
  _characterMovement = GetSceneObject().GetComponent<engine::CharacterMover>();
  _rootMotionController = GetSceneObject().GetComponentInChildren<engine::AnimationMixer>();
  _animationMonitor = GetSceneObject().GetComponentInChildren<AnimationMonitor>();
  _enableLateFixedUpdateRoutine = true;
  EnableLateFixedUpdate(true);
}

void CharacterBody::OnOnEnable() {
  ApplyAssetInfo(_characterSettings.Get());
  if (core::InputPlayer* player = _inputPlayer.Get()) {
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
  if (_enableLateFixedUpdateRoutine) EnableLateFixedUpdate(false);
}

void CharacterBody::PassSettingsToMover() {
  SetEnablePhysicsInteraction(_enablePhysicsInteraction);
  SetApplyPushForceToCharacters(_applyPushForceToCharacters);
  SetPushForceScale(_pushForceScale);
  SetImpartPlatformMovement(_impartPlatformMovement);
  SetImpartPlatformRotation(_impartPlatformRotation);
  SetImpartPlatformVelocity(_impartPlatformVelocity);
}

void CharacterBody::OnStart() {
  SetMovementMode(_defaultMovementMode, 0);
  if (!_isUnderControlOnStart) SetControl(false);
}

void CharacterBody::OnUpdate() {
  HandleInput();
  Animate();
  RotateWithRootMotion();
}

void CharacterBody::OnFixedUpdate() {
  if (engine::CharacterMover* mover = _characterMovement.Get()) _cachedVelocity = mover->velocity;
}

void CharacterBody::OnLateFixedUpdate() {
  Simulate(static_cast<float>(GetWorld().Time().fixedDeltaTime));
}

void CharacterBody::EnableLateFixedUpdate(bool enable) {
  StopRoutine(_lateFixedUpdateRoutine);
  _lateFixedUpdateRoutine = {};
  if (enable) _lateFixedUpdateRoutine = StartRoutine(LateFixedUpdateRoutine());
}

void CharacterBody::SetEnableLateFixedUpdate(bool enable) {
  _enableLateFixedUpdateRoutine = enable;
  EnableLateFixedUpdate(enable);
}

engine::Routine CharacterBody::LateFixedUpdateRoutine() {
  const engine::Wait wait = engine::Wait::FixedStep();
  for (;;) {
    co_yield wait;
    OnLateFixedUpdate();
  }
}

engine::Transform* CharacterBody::GetCameraTransform() {
  if (engine::Camera* camera = _camera.Get()) _cameraTransform = &camera->GetTransform();
  return _cameraTransform.Get();
}

float CharacterBody::GetDeltaTime() const {
  return _deltaTime != 0 ? _deltaTime : static_cast<float>(GetWorld().Time().deltaTime);
}

void CharacterBody::SetEnablePhysicsInteraction(bool v) {
  _enablePhysicsInteraction = v;
  if (auto* mover = _characterMovement.Get()) mover->enablePhysicsInteraction = v;
}
void CharacterBody::SetApplyPushForceToCharacters(bool v) {
  _applyPushForceToCharacters = v;
  if (auto* mover = _characterMovement.Get()) mover->physicsInteractionAffectsCharacters = v;
}
void CharacterBody::SetPushForceScale(float v) {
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
  _mass = std::max(0.0000001f, v);
  if (auto* mover = _characterMovement.Get())
    if (auto* body = mover->GetRigidbody()) body->SetMass(_mass);
}

engine::Vector2 CharacterBody::GetMovementInput() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player || !player->GetActivated() || !player->GetPlayer()) return engine::Vector2(0);
  const auto& actions = *player->GetPlayer();
  return {actions.GetAxis(_horizontalMovementInputName), actions.GetAxis(_verticalMovementInputName)};
}

engine::Vector2 CharacterBody::GetTurnInput() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player || !player->GetActivated() || !player->GetPlayer()) return engine::Vector2(0);
  const auto& actions = *player->GetPlayer();
  return {actions.GetAxis(_horizontalTurnInputName), actions.GetAxis(_verticalTurnInputName)};
}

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
      _cachedMovementMode = _movementMode;
      SetMovementMode(MovementMode::None, 0);
    } else {
      SetMovementMode(_cachedMovementMode, 0);
    }
  }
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
float CharacterBody::GetSpeed() const {
  return glm::length(GetVelocity());
}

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
      mover->ClearAccumulatedForces();
    }
  }
  if (_movementMode != MovementMode::Falling) _fallingTime = 0;
  OnMovementModeChangedEvent.Invoke(prevMovementMode, prevCustomMode);
}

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
      return;
  }
  SetPosition(p, false);
}
}  // namespace characters
