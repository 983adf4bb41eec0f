/*
 * Turns a body's interpolation on as soon as a scale under the threshold is announced, but off
 * once the world's clock has reached the announced scale. Enabling sets the mode from the clock
 * and starts listening to the world's time scale requests; disabling stops listening. The delayed
 * switch-off runs in a frame subscription that ends itself when its work is done.
 */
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
      .Note(
          "The time scale under which the body on this object is interpolated; at or above it interpolation "
          "goes off once the new scale has really come.")
      .Operation("OnTimeScaleChange", &S::OnTimeScaleChange)
      .Note(
          "Interpolates the body when the new time scale is under the threshold; otherwise switches "
          "interpolation off in the first frame whose time scale is within 0.01 of the new one.");
}

void TimeScaleBasedInterpolationSwitcher::OnAwake() {
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void TimeScaleBasedInterpolationSwitcher::OnOnEnable() {
  // Changes from before the listener is added are not heard, so the mode is first set from the
  // clock's current scale. With the default threshold of 1, a scale of 0.5 interpolates and 1
  // itself does not.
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
  // Dropping an earlier wait first leaves one wait running, the one for this call's scale.
  _timeScaleChangeWaiter.Dispose();
  _timeScaleChangeWaiter =
      engine::Streams::Subscribe(GetWorld(), engine::StreamKind::Frame, engine::Bind(this, [this, timeScale] {
                                   // The clock may reach the announced scale some frames later.
                                   // Going from 0.2 to 1, a frame at 0.6 keeps waiting and one at
                                   // 0.995 switches off.
                                   const float now = static_cast<float>(GetWorld().Time().timeScale);
                                   if (!core::MathHelpers::FastApproximately(now, timeScale, 0.01f)) return;
                                   if (_rigidbody)
                                     _rigidbody->SetInterpolation(engine::RigidbodyInterpolation::None);
                                   _timeScaleChangeWaiter.Dispose();
                                 }));
}

}  // namespace game
