// TimeScaleBasedInterpolationSwitcher: keeps its body interpolated while the game runs slower than the
// threshold, and switches the interpolation off in the first frame in which normal speed has really come
// back.
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/streams.h"

namespace game {

class TimeScaleBasedInterpolationSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TimeScaleBasedInterpolationSwitcher>& type);
  void OnTimeScaleChange(float timeScale);
  bool HasPendingSwitchOff() const { return _timeScaleChangeWaiter.IsActive(); }

  float _minTimeScaleToInterpolate = 1;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Subscription _timeScaleChangeWaiter;
};

}  // namespace game
