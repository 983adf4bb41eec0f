/*
 * Turns virtual camera rigs from an input player's axes, scaled by a speed row for the saved
 * control type and by sensitivity multipliers. A shared base loads these values on awake, listens
 * on the event bus while enabled and decides whether turning is allowed. The third-person
 * controller polls: activation of the input player starts a tick that rotates the follow target
 * and stops itself once the player is no longer activated. The free-look controller is driven by
 * events: each input action writes smoothed values and gains into the rig's axes. The settings
 * must be read first, since nothing turns until a row has been matched.
 */
#include "game/camera/rig_controllers.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace game {

using core::DefaultEventMessage;
using core::EventController;

void ControlTypeCameraSettings::Describe(engine::TypeBuilder<ControlTypeCameraSettings>& type) {
  using T = ControlTypeCameraSettings;
  type.Field("ControllerType", &T::ControllerType)
      .Note("The control type this row is for; the row of the saved control type is used.")
      .Field("HorizontalSpeed", &T::HorizontalSpeed)
      .Note(
          "How far a full horizontal axis turns the rig per tick: degrees of yaw for the third-person rig, "
          "the free-look axis gain (degrees per input) for the free-look rig.")
      .Field("VerticalSpeed", &T::VerticalSpeed)
      .Note(
          "How far a full vertical axis turns the rig per tick: degrees of pitch for the third-person rig, "
          "the free-look vertical axis gain (its 0 to 1 range per input) for the free-look rig.")
      .Field("LerpSpeed", &T::LerpSpeed)
      .Note(
          "How fast the free-look input eases toward the axis, as the fraction of the gap closed per second "
          "(at least 1 per frame follows at once); 0 holds it at rest. Unused by the third-person rig.");
}

std::vector<ControlTypeCameraSettings> DefaultControlTypeCameraSettings() {
  // The vertical speeds are far smaller because the free-look vertical axis spans 0 to 1 rather
  // than degrees. A `LerpSpeed` of 0 makes the smoothing factor 0 in OnInputAction, so a free-look
  // controller on these rows keeps feeding its previous value; it needs a row with a positive one
  // to follow the axis.
  return {{core::ControlTypeNames::Keyboard, 0.08f, 0.001f, 0},
          {core::ControlTypeNames::Mobile, 0.9f, 0.01f, 0}};
}

// Called from both controllers' OnAwake only, so a control type or sensitivity saved later is not
// picked up here. Sensitivities changed at run time arrive through the bus handlers instead.
void RigControllerBase::ReadSettings() {
  engine::SaveStore& saves = engine::Storage::Saves();
  // The control type is saved as a number, and a save without one counts as Keyboard.
  auto controlType = static_cast<core::ControlTypeNames>(
      saves.Get<int32_t>(engine::EnumToString(core::DefaultSaveNames::WEBGLControlType),
                         static_cast<int32_t>(core::ControlTypeNames::Keyboard)));
  // Inside the class, `ControlTypeCameraSettings` names the member vector and hides the struct of
  // the same name. The first matching row wins, so a second row for the same control type is
  // ignored.
  auto row = std::find_if(ControlTypeCameraSettings.begin(), ControlTypeCameraSettings.end(),
                          [controlType](const auto& r) { return r.ControllerType == controlType; });
  // With no match the current row keeps whatever it held, so it must not be used on its own; this
  // flag is what makes MayRotate refuse.
  _hasSettingsRow = row != ControlTypeCameraSettings.end();
  if (_hasSettingsRow) _currentControlTypeCameraSettings = *row;
  // Both multipliers fall back to 1, which leaves the row's speeds unchanged. A value set on the
  // component beforehand is overwritten here.
  _horizontalValueMultiplier =
      saves.Get<float>(engine::EnumToString(core::DefaultSaveNames::CameraHorizontalSensitivity), 1.0f);
  _verticalValueMultiplier =
      saves.Get<float>(engine::EnumToString(core::DefaultSaveNames::CameraVerticalSensitivity), 1.0f);
  if (_lockCursor) {
    engine::Input& input = GetWorld().Get<engine::Input>();
    input.SetCursorLockMode(engine::CursorLockMode::Locked);
    input.SetCursorVisible(false);
  }
}

// The handlers belong to the base, so one pair of add and remove methods serves both controllers.
// A listener added here needs its counterpart in RemoveMessageListeners, or the bus would keep
// calling a disabled component.
void RigControllerBase::AddMessageListeners() {
  EventController::AddListener(DefaultEventMessage::OnCameraRotationSwitch,
                               engine::Bind(this, &RigControllerBase::OnCameraRotationSwitch));
  EventController::AddListener(DefaultEventMessage::OnCameraHorizontalSensitiveSet,
                               engine::Bind(this, &RigControllerBase::OnCameraHorizontalSensitiveSet));
  EventController::AddListener(DefaultEventMessage::OnCameraVerticalSensitiveSet,
                               engine::Bind(this, &RigControllerBase::OnCameraVerticalSensitiveSet));
}

// Each binding is built anew, so it has to name the same object, method and message as the one
// given to AddListener.
void RigControllerBase::RemoveMessageListeners() {
  EventController::RemoveListener(DefaultEventMessage::OnCameraRotationSwitch,
                                  engine::Bind(this, &RigControllerBase::OnCameraRotationSwitch));
  EventController::RemoveListener(DefaultEventMessage::OnCameraHorizontalSensitiveSet,
                                  engine::Bind(this, &RigControllerBase::OnCameraHorizontalSensitiveSet));
  EventController::RemoveListener(DefaultEventMessage::OnCameraVerticalSensitiveSet,
                                  engine::Bind(this, &RigControllerBase::OnCameraVerticalSensitiveSet));
}

// Combines three conditions: the bus switch, a matched settings row, and running time unless the
// rig may turn while paused. Both controllers ask on every update, so a change of the switch or
// the time scale takes effect at the next one.
bool RigControllerBase::MayRotate() const {
  if (!_canRotate || !_hasSettingsRow) return false;
  return GetWorld().Time().timeScale != 0 || _rotateOnTimeScaleZero;
}

float RigControllerBase::RawAxis(const core::InputInfo& axis) const {
  core::InputPlayer* input = _inputPlayer.Get();
  // The player object is checked apart from the component that holds it, as either may be absent;
  // the axis then reads 0, the same as no input.
  if (!input || !input->GetPlayer()) return 0;
  return input->GetPlayer()->GetAxis(axis.InputActionId);
}

// This template and the two after it are defined here and only declared in the header, so they can
// be instantiated only from this source file. Another controller described elsewhere would need
// the definitions moved to the header.
template <class T>
void RigControllerBase::DescribeStartUpFields(engine::TypeBuilder<T>& type) {
  type.Field("_rotateOnTimeScaleZero", &T::_rotateOnTimeScaleZero)
      .Note("Whether the rig may turn while time is stopped (time scale 0).")
      .Field("_lockCursor", &T::_lockCursor)
      .Note("Whether the cursor is locked and hidden when the component is created.")
      .Field("_currentControlTypeCameraSettings", &T::_currentControlTypeCameraSettings)
      .Note("The row in use, picked from `ControlTypeCameraSettings` when the component is created.");
}

template <class T>
void RigControllerBase::DescribeSensitivityFields(engine::TypeBuilder<T>& type) {
  type.Field("_horizontalValueMultiplier", &T::_horizontalValueMultiplier)
      .Note(
          "The player's horizontal sensitivity, multiplying the horizontal speed; read from the saves when "
          "created, set by \"OnCameraHorizontalSensitiveSet\".")
      .Field("_verticalValueMultiplier", &T::_verticalValueMultiplier)
      .Note(
          "The player's vertical sensitivity, multiplying the vertical speed; read from the saves when "
          "created, set by \"OnCameraVerticalSensitiveSet\".");
}

template <class T>
void RigControllerBase::DescribeBusOperations(engine::TypeBuilder<T>& type) {
  type.Operation("OnCameraRotationSwitch", &T::OnCameraRotationSwitch)
      .Note("Allows (true) or stops (false) turning.")
      .Operation("OnCameraHorizontalSensitiveSet", &T::OnCameraHorizontalSensitiveSet)
      .Note("Sets the horizontal sensitivity multiplier for this scene, without saving it.")
      .Operation("OnCameraVerticalSensitiveSet", &T::OnCameraVerticalSensitiveSet)
      .Note("Sets the vertical sensitivity multiplier for this scene, without saving it.");
}

// The third-person rig.

void ThirdPersonRigController::Describe(engine::TypeBuilder<ThirdPersonRigController>& type) {
  using T = ThirdPersonRigController;
  type.Base<engine::Component>()
      .Field("_virtualCamera", &T::_virtualCamera)
      .Note("The rig whose follow target is turned; none, or a rig with no follow target, turns nothing.")
      .Field("_minAngle", &T::_minAngle)
      .Note(
          "The steepest downward pitch, in degrees from 0 to 180; pitches between it and 180 are brought "
          "back to it.")
      .Field("_maxAngle", &T::_maxAngle)
      .Note(
          "The steepest upward pitch, as an angle in degrees from 180 to 360; pitches between 180 and it are "
          "brought back to it.")
      .Field("_inputPlayer", &T::_inputPlayer)
      .Note("The input player whose axes turn the rig; turning runs only while it is activated.")
      .Field("_horizontalRotationAxis", &T::_horizontalRotationAxis)
      .Note("The input axis that yaws the rig.")
      .Field("_verticalRotationAxis", &T::_verticalRotationAxis)
      .Note("The input axis that pitches the rig.")
      .Field("ControlTypeCameraSettings", &T::ControlTypeCameraSettings)
      .Note(
          "The turning speeds for each control type; the row of the saved control type is read when the "
          "component is created, and without one the rig never turns.")
      .Field("_updateType", &T::_updateType)
      .Note(
          "When the rig turns: each frame, each physics step or after each frame; the end of the frame is "
          "not supported and turns nothing.");
  DescribeStartUpFields(type);
  DescribeSensitivityFields(type);
  type.Field("_canRotate", &T::_canRotate)
      .Note("Whether turning is allowed; set by \"OnCameraRotationSwitch\", cleared by RemoveFollowTarget.")
      .Operation("UpdateCamera", &T::UpdateCamera)
      .Note(
          "Turns the follow target once from the axes: yaw about its up, pitch about its right, pitch "
          "clamped, roll removed.")
      .Operation("OnInputPlayerActivated", &T::OnInputPlayerActivated)
      .Note("Starts turning on each tick (once, however often it is called).");
  DescribeBusOperations(type);
  type.Operation("RemoveFollowTarget", &T::RemoveFollowTarget)
      .Note("Clears the rig's follow target and stops turning.")
      .Operation("RemoveLookAtTarget", &T::RemoveLookAtTarget)
      .Note("Clears the rig's look-at target.");
}

void ThirdPersonRigController::OnAwake() {
  ReadSettings();
}

// The event reports only activations still to come, so a player that is already activated is
// handled at once. Without that check, enabling the controller after the activation would leave
// the rig still.
void ThirdPersonRigController::OnOnEnable() {
  if (core::InputPlayer* input = _inputPlayer.Get()) {
    if (input->GetActivated()) OnInputPlayerActivated();
    input->OnActivated.AddListener(engine::Bind(this, &ThirdPersonRigController::OnInputPlayerActivated));
  }
  AddMessageListeners();
}

void ThirdPersonRigController::OnOnDisable() {
  if (core::InputPlayer* input = _inputPlayer.Get())
    input->OnActivated.RemoveListener(engine::Bind(this, &ThirdPersonRigController::OnInputPlayerActivated));
  RemoveMessageListeners();
}

// Reached both from OnOnEnable and from the player's activation event, in either order.
void ThirdPersonRigController::OnInputPlayerActivated() {
  // One tick at most: enabling again, or a second activation, must not turn twice as fast.
  if (_ticking || _updateType == core::UpdateTypes::EndOfFrame) return;
  _ticking = true;
  _tick.Start(*this, _updateType, engine::Bind(this, &ThirdPersonRigController::Tick));
}

// There is no deactivation listener in this controller: the tick itself notices that the player is
// gone or inactive and ends.
void ThirdPersonRigController::Tick() {
  core::InputPlayer* input = _inputPlayer.Get();
  if (!input || !input->GetActivated()) {
    _tick.Stop(*this);
    // Must be cleared together with the stop, otherwise OnInputPlayerActivated would return early
    // and the next activation would never restart the tick.
    _ticking = false;
    return;
  }
  UpdateCamera();
}

void ThirdPersonRigController::UpdateCamera() {
  if (!MayRotate()) return;
  engine::VirtualCamera* rig = _virtualCamera.Get();
  engine::Transform* target = rig ? rig->GetFollow() : nullptr;
  if (!target) return;
  const auto& row = _currentControlTypeCameraSettings;
  // No delta time enters, so the turn per second depends on how often the chosen update type
  // ticks. A full axis of 1 with the speed 0.08 and a multiplier of 2 yaws 0.16 degrees each tick.
  float yaw = RawAxis(_horizontalRotationAxis) * row.HorizontalSpeed * _horizontalValueMultiplier;
  float pitch = RawAxis(_verticalRotationAxis) * row.VerticalSpeed * _verticalValueMultiplier;
  // Multiplying on the right turns about the target's own axes, so the pitch below uses the right
  // axis as already yawed. Swapping the two would give a different rotation.
  engine::Quaternion rotation = target->GetRotation() * engine::math::AngleAxis(yaw, engine::math::kUp);
  rotation = rotation * engine::math::AngleAxis(pitch, engine::math::kRight);
  target->SetRotation(rotation);

  // The rotation is written first and read back as local angles, so the limits hold relative to
  // the target's parent.
  engine::Vector3 angles = target->GetLocalEulerAngles();
  float a = angles.x;
  // Pitch is read on a 0 to 360 circle, where angles below 180 look down and those above look up.
  // With limits of 60 and 320, a pitch of 70 becomes 60, 300 becomes 320, and 350 stays. An angle
  // of exactly 180 matches neither branch.
  if (a > 180 && a < _maxAngle)
    a = _maxAngle;
  else if (a < 180 && a > _minAngle)
    a = _minAngle;
  // Yawing and pitching about the target's own axes builds up roll over many ticks; writing 0 for
  // z removes it each time.
  target->SetLocalEulerAngles({a, angles.y, 0});
}

// Turning is switched off even when there is no rig, and a follow target assigned later stays
// still until "OnCameraRotationSwitch" sends true.
void ThirdPersonRigController::RemoveFollowTarget() {
  if (engine::VirtualCamera* rig = _virtualCamera.Get()) rig->SetFollow(nullptr);
  _canRotate = false;
}

// Leaves `_canRotate` alone, since turning acts on the follow target and not on the look-at
// target.
void ThirdPersonRigController::RemoveLookAtTarget() {
  if (engine::VirtualCamera* rig = _virtualCamera.Get()) rig->SetLookAt(nullptr);
}

// The free-look rig.

void FreeLookRigController::Describe(engine::TypeBuilder<FreeLookRigController>& type) {
  using T = FreeLookRigController;
  type.Base<engine::Component>()
      .Field("_freeLookRig", &T::_freeLookRig)
      .Note(
          "The free-look rig whose axes are fed; its axes are switched to take input as gains when the "
          "component is created.")
      .Field("_inputPlayer", &T::_inputPlayer)
      .Note("The input player whose actions feed the axes; listened to only while it is activated.")
      .Field("_rotateOnlyWhileButton", &T::_rotateOnlyWhileButton)
      .Note(
          "The button that must be held for the rig to turn; with no action (-1) it always turns, and "
          "released the input eases to rest.")
      .Field("_horizontalRotationAxis", &T::_horizontalRotationAxis)
      .Note("The input axis fed to the rig's horizontal axis.")
      .Field("_verticalRotationAxis", &T::_verticalRotationAxis)
      .Note("The input axis fed to the rig's vertical axis.")
      .Field("ControlTypeCameraSettings", &T::ControlTypeCameraSettings)
      .Note(
          "The turning speeds and smoothing for each control type; the row of the saved control type is read "
          "when the component is created, and without one the rig never turns.");
  DescribeStartUpFields(type);
  type.Field("_previousHorizontalAxisValue", &T::_previousHorizontalAxisValue)
      .Note("The horizontal input last fed to the rig, which smoothing starts from; kept at run time.")
      .Field("_previousVerticalAxisValue", &T::_previousVerticalAxisValue)
      .Note("The vertical input last fed to the rig, which smoothing starts from; kept at run time.");
  DescribeSensitivityFields(type);
  type.Field("_canRotate", &T::_canRotate)
      .Note("Whether turning is allowed; set by \"OnCameraRotationSwitch\".")
      .Operation("OnInputPlayerActivated", &T::OnInputPlayerActivated)
      .Note("Starts listening to the input actions (once, however often it is called).")
      .Operation("OnInputPlayerDeactivated", &T::OnInputPlayerDeactivated)
      .Note("Stops listening to the input actions and puts the rig's axes at rest.");
  DescribeBusOperations(type);
}

void FreeLookRigController::OnAwake() {
  ReadSettings();
  if (engine::FreeLook* rig = _freeLookRig.Get()) {
    // In gain mode `MaxSpeed` acts as a factor on the input, which is why OnInputAction writes the
    // row's speed there. The axis name is emptied because the values come from OnInputAction.
    for (engine::AxisState* axis : {&rig->GetXAxis(), &rig->GetYAxis()}) {
      axis->SpeedMode = engine::AxisState::SpeedModes::InputValueGain;
      axis->InputAxisName.clear();
    }
  }
}

void FreeLookRigController::OnOnEnable() {
  if (core::InputPlayer* input = _inputPlayer.Get()) {
    if (input->GetActivated()) OnInputPlayerActivated();
    input->OnActivated.AddListener(engine::Bind(this, &FreeLookRigController::OnInputPlayerActivated));
    input->OnDeactivated.AddListener(engine::Bind(this, &FreeLookRigController::OnInputPlayerDeactivated));
  }
  AddMessageListeners();
}

// The event handlers are removed first; then, if the player is still activated, the deactivation
// is run by hand, since no event will bring it to this component any more.
void FreeLookRigController::OnOnDisable() {
  if (core::InputPlayer* input = _inputPlayer.Get()) {
    input->OnActivated.RemoveListener(engine::Bind(this, &FreeLookRigController::OnInputPlayerActivated));
    input->OnDeactivated.RemoveListener(engine::Bind(this, &FreeLookRigController::OnInputPlayerDeactivated));
    if (input->GetActivated()) OnInputPlayerDeactivated();
  }
  RemoveMessageListeners();
}

// All three actions share one handler, so an event from any of them runs the whole update for both
// axes. The flag keeps a repeated activation from subscribing the handler again.
void FreeLookRigController::OnInputPlayerActivated() {
  core::InputPlayer* input = _inputPlayer.Get();
  if (!input || _subscribed) return;
  _subscribed = true;
  for (core::InputInfo* info : {&_rotateOnlyWhileButton, &_horizontalRotationAxis, &_verticalRotationAxis})
    info->SubscribeToInputEvent(input->GetPlayer(), Handler());
}

// Clearing the flag lets the next activation subscribe again.
void FreeLookRigController::OnInputPlayerDeactivated() {
  _subscribed = false;
  for (core::InputInfo* info : {&_rotateOnlyWhileButton, &_horizontalRotationAxis, &_verticalRotationAxis})
    info->UnsubscribeFromInputEvent(Handler());
  // No further event will overwrite the last input, so it is zeroed here, or the rig would go on
  // turning with it. The previous values are kept, and smoothing resumes from them after the next
  // activation.
  if (engine::FreeLook* rig = _freeLookRig.Get()) {
    rig->GetXAxis().InputAxisValue = 0;
    rig->GetYAxis().InputAxisValue = 0;
  }
}

// The event's data is not used: the axes are read afresh through RawAxis. The update has three
// outcomes: turning forbidden gives 0 at once, a released button eases toward 0, and otherwise the
// input eases toward the axes.
void FreeLookRigController::OnInputAction(const engine::InputActionEventData& /*data*/) {
  engine::FreeLook* rig = _freeLookRig.Get();
  if (!rig) return;
  engine::AxisState& x = rig->GetXAxis();
  engine::AxisState& y = rig->GetYAxis();
  const auto& row = _currentControlTypeCameraSettings;
  // The fraction of the gap closed by this call: 0.02 s at a `LerpSpeed` of 5 gives 0.1. The clamp
  // keeps a long frame from overshooting, as 0.02 s at 60 would give 1.2.
  float k = std::clamp(static_cast<float>(GetWorld().Time().deltaTime) * row.LerpSpeed, 0.0f, 1.0f);
  // The eased-to-rest values are written first and stand only if the button branch below returns;
  // the other paths replace them.
  x.InputAxisValue = engine::math::Lerp(_previousHorizontalAxisValue, 0.0f, k);
  y.InputAxisValue = engine::math::Lerp(_previousVerticalAxisValue, 0.0f, k);
  // Stops dead rather than easing, and leaves the previous values as they were, so the next
  // permitted event continues from them.
  if (!MayRotate()) {
    x.InputAxisValue = 0;
    y.InputAxisValue = 0;
    return;
  }
  // Written on each permitted event, so a sensitivity set through the bus applies from the next
  // one.
  x.MaxSpeed = row.HorizontalSpeed * _horizontalValueMultiplier;
  y.MaxSpeed = row.VerticalSpeed * _verticalValueMultiplier;
  core::InputPlayer* input = _inputPlayer.Get();
  std::shared_ptr<engine::ActionPlayer> player = input ? input->GetPlayer() : nullptr;
  // A missing player counts as a released button, but only when a button is configured.
  if (_rotateOnlyWhileButton.InputActionId != -1 &&
      !(player && player->GetButton(_rotateOnlyWhileButton.InputActionId))) {
    // Storing the eased value lets the decay go on over later events: with a factor of 0.1, an
    // input of 1 falls to 0.9 and then 0.81.
    _previousHorizontalAxisValue = x.InputAxisValue;
    _previousVerticalAxisValue = y.InputAxisValue;
    return;
  }
  // Starts from the stored previous value, not from the decayed one written above. With a factor
  // of 0.1 and the axis held at 1, the input goes from 0 to 0.1 and then 0.19.
  x.InputAxisValue = engine::math::Lerp(_previousHorizontalAxisValue, RawAxis(_horizontalRotationAxis), k);
  y.InputAxisValue = engine::math::Lerp(_previousVerticalAxisValue, RawAxis(_verticalRotationAxis), k);
  _previousHorizontalAxisValue = x.InputAxisValue;
  _previousVerticalAxisValue = y.InputAxisValue;
}

}  // namespace game
