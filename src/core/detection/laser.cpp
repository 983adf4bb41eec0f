/*
 * Casts at a set frame interval and stretches a line to the result. OnUpdate counts frames and
 * calls Refresh, which casts, writes the line's two ends, moves or hides the tip object and lastly
 * lets BlinkWidth pick a width. StartLaser has to run before the line is written, since it gives
 * the line its two points; it also makes the timer tag that BlinkWidth uses. While the laser is
 * off, Refresh returns at once.
 */
#include "core/detection/laser.h"

#include <fmt/format.h>

#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace core {

void Laser::Describe(engine::TypeBuilder<Laser>& type) {
  type.Base<engine::Component>()
      .Field("_startOnAwake", &Laser::_startOnAwake)
      .Note("Switches the laser on when the component is created; off, it starts switched off.")
      .Field("_laserType", &Laser::_laserType)
      .Note(
          "How the laser is drawn; LineRenderer (the only kind) draws it as a two-point line in world space.")
      .Field("_lineRenderer", &Laser::_lineRenderer)
      .Note("The line drawn from the cast's origin to where it hits (or to its full length).")
      .Field("_raycaster", &Laser::_raycaster)
      .Note("The cast the laser follows: its origin, direction and longest distance.")
      .Field("_colliderChecker", &Laser::_colliderChecker)
      .Note("The filter that decides which colliders stop the laser.")
      .Field("_blinkLineWidth", &Laser::_blinkLineWidth)
      .Note("Gives the line a new random width each time `_lineWidthBlinkTimer` runs out.")
      .Field("_minLineWidth", &Laser::_minLineWidth)
      .Note("The narrowest width of a blink, in metres.")
      .Field("_maxLineWidth", &Laser::_maxLineWidth)
      .Note("The widest width of a blink, in metres.")
      .Field("_lineWidthBlinkTimer", &Laser::_lineWidthBlinkTimer)
      .Note("How long, in seconds, each blink's width holds.")
      .Field("_putSceneObjectOnLaserTip", &Laser::_putSceneObjectOnLaserTip)
      .Note(
          "Shows `_sceneObjectToPutOnLaserTip` at the laser's end while the laser hits something, and hides "
          "it otherwise.")
      .Field("_sceneObjectToPutOnLaserTip", &Laser::_sceneObjectToPutOnLaserTip)
      .Note("The object put at the point the laser hits.")
      .Field("_framesToPass", &Laser::_framesToPass)
      .Note("How many frames are skipped between casts; 0 casts every frame.")
      .Property("LineRenderer", &Laser::GetLineRenderer)
      .Note("The line the laser draws; read-only.")
      .Operation("StartLaser", &Laser::StartLaser)
      .Note("Switches the laser on and shows its line; does nothing while on.")
      .Operation("StopLaser", &Laser::StopLaser)
      .Note("Switches the laser off, hiding its line and its tip object; does nothing while off.");
}

void Laser::OnAwake() {
  // The laser begins disabled, so StopLaser would return before reaching its own ShowTip call; the
  // tip is therefore hidden here, and stays hidden until a cast hits.
  if (_putSceneObjectOnLaserTip) ShowTip(false);
  if (_startOnAwake)
    StartLaser();
  else
    StopLaser();
}

void Laser::StartLaser() {
  if (_isLaserEnabled) return;
  _isLaserEnabled = true;
  if (_laserType == LaserTypes::LineRenderer && _lineRenderer) {
    _lineRenderer->SetEnabled(true);
    _lineRenderer->SetUseWorldSpace(true);
    _lineRenderer->SetPositionCount(2);
  }
  // 0 means the tag is not made yet. It is made once and kept over later starts, and the instance
  // id in the hashed text keeps one laser's timer apart from another's.
  if (_blinkLineWidth && _lineWidthAnimationTimerID == 0)
    _lineWidthAnimationTimerID =
        engine::StableHash(fmt::format("{0}_LineWidthAnimationTimer", GetInstanceID()));
}

void Laser::StopLaser() {
  if (!_isLaserEnabled) return;
  _isLaserEnabled = false;
  if (_laserType == LaserTypes::LineRenderer && _lineRenderer) _lineRenderer->SetEnabled(false);
  // Refresh does no work while the laser is off, so a tip left visible here would stay at the last
  // hit point.
  if (_putSceneObjectOnLaserTip) ShowTip(false);
}

void Laser::OnUpdate() {
  // With `_framesToPass` at 2 the counter goes 0, 1, 2 and every third update refreshes. Counting
  // goes on while the laser is off, so the first refresh after a start may come sooner than a full
  // interval.
  if (_framesPassed >= _framesToPass) {
    _framesPassed = 0;
    Refresh();
  } else {
    ++_framesPassed;
  }
}

void Laser::Refresh() {
  if (!_isLaserEnabled) return;
  _raycastImpacted = _raycaster.CastAndGetNearestHit(_colliderChecker);
  engine::Vector3 origin = _raycaster.GetOrigin();
  // The cast itself runs along the normalised direction, so the end point does too.
  engine::Vector3 direction = engine::math::Normalized(_raycaster.GetDirection());
  // Slot 0 holds the chosen hit only after a successful CastAndGetNearestHit, so it is read just
  // in that case. A hit 3.5 m away gives a length of 3.5; a miss gives the full reach.
  float length =
      _raycastImpacted ? _raycaster.GetRaycastHits()[0].distance : _raycaster.GetMaxDistance().GetValue();
  engine::Vector3 end = origin + direction * length;
  if (_lineRenderer) {
    _lineRenderer->SetPosition(0, origin);
    _lineRenderer->SetPosition(1, end);
  }
  if (_putSceneObjectOnLaserTip) {
    ShowTip(_raycastImpacted);
    if (_raycastImpacted && _sceneObjectToPutOnLaserTip)
      _sceneObjectToPutOnLaserTip->GetTransform().SetPosition(end);
  }
  if (_blinkLineWidth) BlinkWidth();
}

void Laser::BlinkWidth() {
  TimersController* timers = TimersController::Instance();
  // A width holds while its timer still has time left. Without a timers controller the width is
  // left alone, as nothing could time the next change.
  if (!timers || timers->GetTimeLeftByTag(_lineWidthAnimationTimerID) > 0) return;
  float width = GetWorld().GetRandom().Range(_minLineWidth.GetValue(), _maxLineWidth.GetValue());
  if (_lineRenderer) {
    _lineRenderer->startWidth = width;
    _lineRenderer->endWidth = width;
  }
  timers->StartTimer(_lineWidthBlinkTimer, _lineWidthAnimationTimerID);
}

void Laser::ShowTip(bool show) {
  if (_sceneObjectToPutOnLaserTip) _sceneObjectToPutOnLaserTip->SetActive(show);
}

}  // namespace core
