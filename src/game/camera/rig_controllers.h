// Rig controllers: turn the level's virtual camera rigs from two input axes, at speeds chosen
// by the saved control type and scaled by the player's saved sensitivities. The settings
// popup reaches them only through the bus: "OnCameraRotationSwitch" (bool) allows or stops
// turning, "OnCameraHorizontalSensitiveSet" and "OnCameraVerticalSensitiveSet" (float) set the
// multipliers for this scene (saving them is the popup's business).
//
// Both refer to a rig and an input player of the scene; neither owns them. With no settings
// row for the saved control type they turn nothing.
#pragma once

#include <vector>

#include "core/events/names.h"
#include "core/input/input_info.h"
#include "core/input/input_player.h"
#include "engine/cameras/free_look.h"
#include "engine/scene/component.h"
#include "game/behaviours/update_tick.h"

namespace game {

struct ControlTypeCameraSettings {
  static void Describe(engine::TypeBuilder<ControlTypeCameraSettings>& type);
  core::ControlTypeNames ControllerType = core::ControlTypeNames::Keyboard;
  float HorizontalSpeed = 0;
  float VerticalSpeed = 0;
  float LerpSpeed = 0;  // fraction per second of input smoothing (free look)
};

/// The rows both controllers start with.
std::vector<ControlTypeCameraSettings> DefaultControlTypeCameraSettings();

/// Shared start-up and bus handling.
class RigControllerBase : public engine::Component {
 public:
  void OnCameraRotationSwitch(bool enable) { _canRotate = enable; }
  void OnCameraHorizontalSensitiveSet(float value) { _horizontalValueMultiplier = value; }
  void OnCameraVerticalSensitiveSet(float value) { _verticalValueMultiplier = value; }
  bool GetCanRotate() const { return _canRotate; }

  std::vector<ControlTypeCameraSettings> ControlTypeCameraSettings = DefaultControlTypeCameraSettings();

 protected:
  /// Picks the row, reads the sensitivities and locks the cursor when asked.
  void ReadSettings();
  void AddMessageListeners();
  void RemoveMessageListeners();
  /// Whether turning is allowed now (the switch and the paused time scale).
  bool MayRotate() const;
  float RawAxis(const core::InputInfo& axis) const;
  /// The descriptions both controllers give in the same words: the time-scale switch, the cursor
  /// lock and the row in use; the sensitivity multipliers; the bus operations.
  template <class T>
  static void DescribeStartUpFields(engine::TypeBuilder<T>& type);
  template <class T>
  static void DescribeSensitivityFields(engine::TypeBuilder<T>& type);
  template <class T>
  static void DescribeBusOperations(engine::TypeBuilder<T>& type);

  engine::Ref<core::InputPlayer> _inputPlayer;
  core::InputInfo _horizontalRotationAxis;
  core::InputInfo _verticalRotationAxis;
  bool _rotateOnTimeScaleZero = false;
  bool _lockCursor = false;
  game::ControlTypeCameraSettings _currentControlTypeCameraSettings;
  bool _hasSettingsRow = false;
  float _horizontalValueMultiplier = 1;
  float _verticalValueMultiplier = 1;
  bool _canRotate = true;
};

/// Turns the third-person rig's follow target: yaw about its own up axis, pitch about its own
/// right axis, the pitch clamped and the roll removed, once per tick of `_updateType`.
class ThirdPersonRigController final : public RigControllerBase {
 public:
  static void Describe(engine::TypeBuilder<ThirdPersonRigController>& type);

  void UpdateCamera();
  void OnInputPlayerActivated();
  void RemoveFollowTarget();
  void RemoveLookAtTarget();

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void Tick();

  engine::Ref<engine::VirtualCamera> _virtualCamera;
  float _minAngle = 0;  // degrees, for pitches below 180
  float _maxAngle = 0;  // degrees, for pitches above 180
  core::UpdateTypes _updateType = core::UpdateTypes::Frame;
  UpdateTick _tick;
  bool _ticking = false;
};

/// Feeds the free-look rig's axes from input events, smoothed at the row's `LerpSpeed`; with a
/// rotate-only-while-button action, only while that button is held (else the values decay).
class FreeLookRigController final : public RigControllerBase {
 public:
  static void Describe(engine::TypeBuilder<FreeLookRigController>& type);

  void OnInputPlayerActivated();
  void OnInputPlayerDeactivated();
  void OnInputAction(const engine::InputActionEventData& data);

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  core::InputInfo::Callback Handler() { return engine::Bind(this, &FreeLookRigController::OnInputAction); }

  engine::Ref<engine::FreeLook> _freeLookRig;
  core::InputInfo _rotateOnlyWhileButton;
  float _previousHorizontalAxisValue = 0;
  float _previousVerticalAxisValue = 0;
  bool _subscribed = false;
};

}  // namespace game
