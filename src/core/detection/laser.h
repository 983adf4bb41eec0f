// Laser: a beam drawn as a two-point line from its raycaster's origin to the nearest hit that
// passes its collider checker (or to the cast's full length), with an optional object on the tip
// and a width that may flicker between two values.
//
// The line renderer, the raycaster's transforms and the tip object are owned by the scene; the
// raycaster, the checker and the values are records held here. The beam is refreshed every
// `_framesToPass` + 1 frames while the laser is on. The flicker holds each width for one run of
// `_lineWidthBlinkTimer` on the TimersController, under a tag made from the laser's instance id.
#pragma once

#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "core/timers/timer_info.h"
#include "core/values/base_value.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace core {

class Laser final : public engine::Component {
 public:
  enum class LaserTypes { LineRenderer = 0 };

  static void Describe(engine::TypeBuilder<Laser>& type);

  /// Switches the beam on; nothing when it is on.
  void StartLaser();
  /// Switches the beam off and hides the tip object; nothing when it is off.
  void StopLaser();

  Raycaster& GetRaycaster() { return _raycaster; }
  ColliderChecker& GetColliderChecker() { return _colliderChecker; }
  engine::Ref<engine::LineRenderer> GetLineRenderer() const { return _lineRenderer; }
  bool IsLaserEnabled() const { return _isLaserEnabled; }
  bool IsRaycastImpacted() const { return _raycastImpacted; }
  int GetLineWidthAnimationTimerID() const { return _lineWidthAnimationTimerID; }

  bool _startOnAwake = true;
  LaserTypes _laserType = LaserTypes::LineRenderer;
  engine::Ref<engine::LineRenderer> _lineRenderer;
  Raycaster _raycaster;
  ColliderChecker _colliderChecker;
  bool _blinkLineWidth = false;
  FloatValue _minLineWidth;
  FloatValue _maxLineWidth;
  TimerInfo _lineWidthBlinkTimer;
  bool _putSceneObjectOnLaserTip = false;
  engine::Ref<engine::SceneObject> _sceneObjectToPutOnLaserTip;
  int _framesToPass = 0;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Refresh();
  void ShowTip(bool show);
  void BlinkWidth();

  bool _isLaserEnabled = false;
  int _framesPassed = 0;
  bool _raycastImpacted = false;
  int _lineWidthAnimationTimerID = 0;
};

}  // namespace core
