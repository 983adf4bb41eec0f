// Ease curves: how a tween's progress (0 to 1 in time) maps to progress in value.
//
// Every named ease starts at 0 and ends at 1; Back and Elastic overshoot in between. `Unset`
// is the default ease (OutQuad). A Curve is a designer's own ease, or the remap curve of a
// property receiver: keys of (time, value), joined by straight lines and held flat past the ends.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class Ease : int32_t {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Custom,  // the tween's own Curve
};

/// A piecewise-linear curve; with no keys it is the identity.
struct Curve {
  static void Describe(TypeBuilder<Curve>& type);

  float Evaluate(float time) const;
  bool IsEmpty() const { return _keys.empty(); }

  std::vector<Vector2> _keys;  // (time, value), in increasing time
};

/// The eased progress at `t` in [0, 1]. `Custom` without a curve, and unknown values, are linear.
float EvaluateEase(Ease ease, float t, const Curve* custom = nullptr);

}  // namespace engine
