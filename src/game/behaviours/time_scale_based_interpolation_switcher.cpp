#include "game/behaviours/time_scale_based_interpolation_switcher.h"

#include "core/values/math_helpers.h"
#include "engine/base/type_registry.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void TimeScaleBasedInterpolationSwitcher::Describe(
    engine::TypeBuilder<TimeScaleBasedInterpolationSwitcher>& type) {
  using S = TimeScaleBasedInterpolationSwitcher;
  type.Base<engine::Component>()
      .Field("_minTimeScaleToInterpolate", &S::_minTimeScaleToInterpolate)
      .Operation("OnTimeScaleChange", &S::OnTimeScaleChange);
}

void TimeScaleBasedInterpolationSwitcher::OnAwake() {
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void TimeScaleBasedInterpolationSwitcher::OnOnEnable() {
  if (engine::Rigidbody* body = _rigidbody.Get())
    body->SetInterpolation(GetWorld().Time().timeScale < _minTimeScaleToInterpolate
                               ? engine::RigidbodyInterpolation::Interpolate
                               : engine::RigidbodyInterpolation::None);
  GetWorld().Get<engine::TimeScaleRequests>().OnTimeScaleChanged.AddListener(
      engine::Bind(this, &TimeScaleBasedInterpolationSwitcher::OnTimeScaleChange));
}

void TimeScaleBasedInterpolationSwitcher::OnOnDisable() {
  GetWorld().Get<engine::TimeScaleRequests>().OnTimeScaleChanged.RemoveListener(
      engine::Bind(this, &TimeScaleBasedInterpolationSwitcher::OnTimeScaleChange));
}

void TimeScaleBasedInterpolationSwitcher::OnTimeScaleChange(float timeScale) {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  if (timeScale < _minTimeScaleToInterpolate) {
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    return;
  }
  _timeScaleChangeWaiter.Dispose();
  _timeScaleChangeWaiter =
      engine::Streams::Subscribe(GetWorld(), engine::StreamKind::Frame, engine::Bind(this, [this, timeScale] {
                                   const float now = static_cast<float>(GetWorld().Time().timeScale);
                                   if (!core::MathHelpers::FastApproximately(now, timeScale, 0.01f)) return;
                                   if (_rigidbody)
                                     _rigidbody->SetInterpolation(engine::RigidbodyInterpolation::None);
                                   _timeScaleChangeWaiter.Dispose();
                                 }));
}

}  // namespace game
