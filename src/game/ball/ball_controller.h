// BallController: the player's one input. A finger that goes down outside the interface aims: the
// world slows to the aiming time scale, the trajectory line and the arrow show the throw, and the
// velocity follows the swipe (as a fraction of the screen, in the world's X-Y plane). Lifting the
// finger gives the ball that velocity and eases time back to 1; a finger that lifts over the
// interface, or is let go when the window loses its focus, only ends the aim. The ball's face
// shows its mood.
//
// The controller refers to the ball's body, line, arrow and mesh (all usually on the ball's own
// template) and to three materials owned by the asset store. Speeds are metres per second, the
// line's length metres, easing speeds the fraction of the gap closed per unscaled second. The
// time scale goes through the world's time-scale requests only. With `_maxSwipeDeltaMagnitude`
// at 0 or less no swipe has power; the error is logged once at creation.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/input/finger.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace game {

class BallController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BallController>& type);

  /// Input on or off; either way aiming ends and the line and arrow hide. Time is left as it is.
  void SetControl(bool isUnderControl);
  /// Bus "OnTargetCompleted": the smiling face, until the next aim.
  void OnTargetCompleted();

  void OnFingerDown(const engine::Finger& finger);
  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);

  engine::Vector3 GetCurrentVelocity() const;
  engine::Vector3 GetSelectedVelocity() const { return _selectedVelocity; }
  bool GetIsUnderControl() const { return _isUnderControl; }
  bool GetIsTrajectorySelecting() const { return _isTrajectorySelecting; }

  bool _isUnderControl = true;
  float _maxSwipeDeltaMagnitude = 0;  // screen fractions for full power
  engine::Ref<engine::Rigidbody> _rigidbody;
  float _minVelocity = 0;
  float _maxVelocity = 0;
  engine::Ref<engine::LineRenderer> _lineRenderer;
  float _maxDistance = 0;
  engine::Ref<engine::Transform> _arrowTransform;
  float _timeScaleOnTrajectory = 0;
  float _timeScaleChangeSpeedToStop = 0;
  float _timeScaleChangeSpeedToResume = 0;
  engine::Ref<engine::MeshRenderer> _ballMeshRenderer;
  engine::Ref<engine::Material> _normalEmotion;
  engine::Ref<engine::Material> _aimEmotion;
  engine::Ref<engine::Material> _smileEmotion;
  engine::Event<> OnBallTrajectory;
  engine::Event<> OnBallThrow;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void ShowTrajectory(bool show);
  void SetFace(const engine::Ref<engine::Material>& face);
  void RequestTimeScale(float scale, float lerpSpeed);

  bool _isMaterialChanging = false;
  bool _isTrajectorySelecting = false;
  int _currentFinger = -1;  // the aiming finger's index, -1 for none
  engine::Vector3 _selectedVelocity{0};
};

}  // namespace game
