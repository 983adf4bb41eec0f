/*
 * Lets one finger aim the ball by swiping and throws it when the finger lifts. A press claims the
 * aim, slows time and shows the line and arrow; each update turns the swipe into a velocity and
 * moves the aim's tip; the lift hides the aim, restores time and gives the body the last velocity
 * chosen. The finger index and the selecting flag are the shared state that decides which events
 * count, and SetControl clears both. Face changes run alongside, and only when a resting face is
 * set.
 */
#include "game/ball/ball_controller.h"

#include <algorithm>
#include <cmath>

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/feedback/time_scale.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

// The notes state the fallbacks that the methods below carry out, such as a missing body or a
// maximum speed below the minimum, so a change to one needs a change to the other.
void BallController::Describe(engine::TypeBuilder<BallController>& type) {
  using T = BallController;
  type.Base<engine::Component>()
      .Field("_isUnderControl", &T::_isUnderControl)
      .Note("Whether a finger may aim and throw; SetControl changes it at run time.")
      .Field("_maxSwipeDeltaMagnitude", &T::_maxSwipeDeltaMagnitude)
      .Note(
          "The swipe length that gives full power, as a fraction of the screen; a longer swipe gives no "
          "more. 0 or less gives no swipe any power (logged as an error at creation).")
      .Field("_rigidbody", &T::_rigidbody)
      .Note("The ball's body, which takes the chosen velocity on release; none throws nothing.")
      .Field("_minVelocity", &T::_minVelocity)
      .Note("The throw speed of the shortest swipe, in metres a second.")
      .Field("_maxVelocity", &T::_maxVelocity)
      .Note(
          "The throw speed of a full-power swipe, in metres a second; below `_minVelocity` every throw goes "
          "at `_minVelocity`.")
      .Field("_lineRenderer", &T::_lineRenderer)
      .Note("The trajectory line, shown while aiming, from the ball to the aim's tip; none shows no line.")
      .Field("_maxDistance", &T::_maxDistance)
      .Note(
          "The length of the trajectory line and the arrow's distance at full power, in metres; shorter "
          "swipes scale it down.")
      .Field("_arrowTransform", &T::_arrowTransform)
      .Note(
          "The arrow placed at the aim's tip and turned along the throw; its object shows only while aiming.")
      .Field("_timeScaleOnTrajectory", &T::_timeScaleOnTrajectory)
      .Note("The time scale the world eases to while aiming (1 is normal speed, 0 stops time).")
      .Field("_timeScaleChangeSpeedToStop", &T::_timeScaleChangeSpeedToStop)
      .Note("How fast time eases to the aiming scale, as the fraction of the gap closed per unscaled second.")
      .Field("_timeScaleChangeSpeedToResume", &T::_timeScaleChangeSpeedToResume)
      .Note(
          "How fast time eases back to 1 after the throw, as the fraction of the gap closed per unscaled "
          "second.")
      .Field("_ballMeshRenderer", &T::_ballMeshRenderer)
      .Note("The ball's mesh, whose material shows its face.")
      .Field("_normalEmotion", &T::_normalEmotion)
      .Note("The face at rest; none leaves the material alone, and the other faces are never shown.")
      .Field("_aimEmotion", &T::_aimEmotion)
      .Note("The face while aiming.")
      .Field("_smileEmotion", &T::_smileEmotion)
      .Note("The face after a target is completed, until the next aim.")
      .Field("OnBallTrajectory", &T::OnBallTrajectory)
      .Note("Raised when a finger starts aiming.")
      .Field("OnBallThrow", &T::OnBallThrow)
      .Note(
          "Raised when a finger lifts and the ball is thrown (not when the aim is dropped over the interface "
          "or by a lost focus).")
      .Property("CurrentVelocity", &T::GetCurrentVelocity)
      .Note("The body's velocity, in metres a second; zero without a body.")
      .Operation("SetControl", &T::SetControl)
      .Note(
          "Turns input on or off; either way aiming ends and the line and arrow hide, and the time scale is "
          "left as it is.")
      .Operation("OnTargetCompleted", &T::OnTargetCompleted)
      .Note("Shows the smiling face, when faces are set.");
}

void BallController::OnAwake() {
  // Only reported here; OnFingerUpdate then uses a power of 0 instead of dividing by this value.
  if (_maxSwipeDeltaMagnitude <= 0)
    engine::Log::Error("[BallController]: _maxSwipeDeltaMagnitude must be above 0 | Object = {}",
                       GetSceneObject().GetPath());
  // Decided once, so giving the ball a resting face later does not turn face changes on.
  // OnOnEnable reads this flag to choose its listeners and needs it set by then.
  _isMaterialChanging = static_cast<bool>(_normalEmotion);
  if (_isMaterialChanging) SetFace(_normalEmotion);
}

void BallController::OnOnEnable() {
  engine::Input& input = GetWorld().Get<engine::Input>();
  input.OnFingerDown.AddListener(engine::Bind(this, &BallController::OnFingerDown));
  input.OnFingerUpdate.AddListener(engine::Bind(this, &BallController::OnFingerUpdate));
  input.OnFingerUp.AddListener(engine::Bind(this, &BallController::OnFingerUp));
  if (_isMaterialChanging)
    core::EventController::AddListener(core::DefaultEventMessage::OnTargetCompleted,
                                       engine::Bind(this, &BallController::OnTargetCompleted));
}

// Each Bind here must name the same object and method as in OnOnEnable, since that pair is what
// ties the removal to the listener added there.
void BallController::OnOnDisable() {
  engine::Input& input = GetWorld().Get<engine::Input>();
  input.OnFingerDown.RemoveListener(engine::Bind(this, &BallController::OnFingerDown));
  input.OnFingerUpdate.RemoveListener(engine::Bind(this, &BallController::OnFingerUpdate));
  input.OnFingerUp.RemoveListener(engine::Bind(this, &BallController::OnFingerUp));
  core::EventController::RemoveListener(core::DefaultEventMessage::OnTargetCompleted,
                                        engine::Bind(this, &BallController::OnTargetCompleted));
}

void BallController::OnFingerDown(const engine::Finger& finger) {
  // A _currentFinger of -1 means that nobody is aiming. The first finger keeps the aim until it
  // lifts or SetControl is called, so further fingers are ignored, as is a press that begins over
  // the interface.
  if (!_isUnderControl || finger.isOverGui || _currentFinger >= 0) return;
  _currentFinger = finger.index;
  _isTrajectorySelecting = true;
  ShowTrajectory(true);
  RequestTimeScale(_timeScaleOnTrajectory, _timeScaleChangeSpeedToStop);
  if (_isMaterialChanging) SetFace(_aimEmotion);
  // Raised last, so a listener that calls SetControl ends an aim that is fully set up, and nothing
  // after it shows the line again.
  OnBallTrajectory.Invoke();
}

// With a 1000 by 2000 screen, a swipe of (300, 800) is (0.3, 0.4) with length 0.5. If the full
// swipe is 1, the power is 0.5; a maximum speed of 20 then gives 10 and a velocity of (6, 8, 0),
// and a line length of 4 puts the tip at (1.2, 1.6, 0).
void BallController::OnFingerUpdate(const engine::Finger& finger) {
  if (!_isTrajectorySelecting || !_isUnderControl || finger.index != _currentFinger) return;
  const Vector2 screen = GetWorld().Get<engine::Input>().GetScreenSize();
  const Vector2 delta = finger.GetSwipeScreenDelta();
  // Each axis is divided by its own screen size, so both length and direction are measured in
  // screen fractions, not pixels. An axis of size 0 gives 0 instead of a division by zero.
  const Vector2 swipe{screen.x > 0 ? delta.x / screen.x : 0, screen.y > 0 ? delta.y / screen.y : 0};
  const float length = glm::length(swipe);
  const float power =
      _maxSwipeDeltaMagnitude > 0 ? std::min(_maxSwipeDeltaMagnitude, length) / _maxSwipeDeltaMagnitude : 0;
  // std::clamp needs its lower bound not to exceed the upper one, so the upper bound is raised to
  // _minVelocity when the maximum is set below it.
  const float speed = std::clamp(_maxVelocity * power, _minVelocity, std::max(_minVelocity, _maxVelocity));
  // A swipe this short has no usable direction and dividing by its length could blow up, so the
  // direction, and with it the selected velocity, is zero.
  const Vector2 direction = length > 0.00001f ? swipe / length : Vector2(0);
  _selectedVelocity = Vector3(speed * direction.x, speed * direction.y, 0);

  const Vector3 unit = engine::math::Normalized(_selectedVelocity);
  // The tip follows the power and not the speed, so _minVelocity does not lengthen the line for a
  // weak swipe.
  const Vector3 tip = unit * (power * _maxDistance);
  if (engine::LineRenderer* line = _lineRenderer.Get()) {
    // Only point 1 is moved, so the line needs at least two points; point 0 is left as the
    // renderer has it.
    if (line->GetPositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(1, tip);
  }
  if (engine::Transform* arrow = _arrowTransform.Get()) {
    arrow->SetLocalPosition(tip);
    // The position above is local to the arrow's parent, but this rotation is in world space. It
    // turns the right axis onto the throw, so the arrow's model has to point along its own right.
    arrow->SetRotation(engine::math::FromToRotation(engine::math::kRight, unit));
  }
}

void BallController::OnFingerUp(const engine::Finger& finger) {
  if (!_isTrajectorySelecting || !_isUnderControl || finger.index != _currentFinger) return;
  // The aim is closed before anything else happens, so a listener of OnBallThrow already finds the
  // controller ready for the next press.
  _isTrajectorySelecting = false;
  ShowTrajectory(false);
  _currentFinger = -1;
  // A finger let go by a lost focus, or lifted over a screen that came up while aiming, drops
  // the aim: the player did not choose that throw.
  const bool throws = !finger.isCanceled && !finger.isOverGui;
  // The velocity is set before OnBallThrow is raised, so listeners run with the ball already
  // thrown. Without a body nothing moves, but the event is still raised.
  if (engine::Rigidbody* body = _rigidbody.Get(); body && throws) body->SetVelocity(_selectedVelocity);
  // Time and face return to normal for a dropped aim too; otherwise the world would stay slowed
  // with no finger aiming.
  RequestTimeScale(1, _timeScaleChangeSpeedToResume);
  if (_isMaterialChanging) SetFace(_normalEmotion);
  if (throws) OnBallThrow.Invoke();
}

void BallController::SetControl(bool isUnderControl) {
  _isUnderControl = isUnderControl;
  // Clearing the flag and the finger makes a finger that is still down count for nothing: its
  // later updates and its lift are ignored, and it must press again to aim.
  _isTrajectorySelecting = false;
  _currentFinger = -1;
  ShowTrajectory(false);
}

void BallController::OnTargetCompleted() {
  // The flag is checked here as well as in OnOnEnable, because this method is also a registered
  // operation and can be called on a ball without faces.
  if (_isMaterialChanging) SetFace(_smileEmotion);
}

engine::Vector3 BallController::GetCurrentVelocity() const {
  engine::Rigidbody* body = _rigidbody.Get();
  return body ? body->GetVelocity() : Vector3(0);
}

// The line is switched as a component while the arrow's whole object is switched, which takes
// anything below it along. Either may be missing.
void BallController::ShowTrajectory(bool show) {
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(show);
  if (engine::Transform* arrow = _arrowTransform.Get()) arrow->GetSceneObject().SetActive(show);
}

void BallController::SetFace(const engine::Ref<engine::Material>& face) {
  if (engine::MeshRenderer* mesh = _ballMeshRenderer.Get()) mesh->SetMaterial(face.Get());
}

// Hands the wanted scale and speed to the world's shared requests and returns at once. The
// controller keeps no record of it, so each aim needs a matching request back to 1, which
// OnFingerUp makes.
void BallController::RequestTimeScale(float scale, float lerpSpeed) {
  GetWorld().Get<engine::TimeScaleRequests>().Set(scale, lerpSpeed);
}

}  // namespace game
