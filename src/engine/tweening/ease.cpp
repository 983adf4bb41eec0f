/*
 * Turns linear progress into eased progress, by formula or from a Curve's keys. Most families are
 * built from one in-ease, with the out and in-out forms mirrored from it, so changing that
 * function changes all three; Elastic and Bounce start from their out form, and Sine has its own
 * formula for each. Progress is not clamped here, so callers keep it within 0 to 1.
 */
#include "engine/tweening/ease.h"

#include "engine/base/type_registry.h"

namespace engine {

void Curve::Describe(TypeBuilder<Curve>& type) {
  type.Field("_keys", &Curve::_keys)
      .Note(
          "The curve's keys as (time, value), in increasing time, joined by straight lines and flat beyond "
          "the ends; no keys: the value is the time.");
}

// Finds the first key at or after the time and interpolates from the key before it: keys (0, 0)
// and (2, 10) at time 0.5 give 2.5.
float Curve::Evaluate(float time) const {
  if (_keys.empty()) return time;
  if (time <= _keys.front().x) return _keys.front().y;
  for (size_t i = 1; i < _keys.size(); ++i) {
    const Vector2& a = _keys[i - 1];
    const Vector2& b = _keys[i];
    // Two keys at one time make a step: exactly at that time the earlier key's value holds, just
    // past it the later key takes over.
    if (time <= b.x) return b.x > a.x ? math::Lerp(a.y, b.y, (time - a.x) / (b.x - a.x)) : b.y;
  }
  return _keys.back().y;
}

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = math::kPi / 2;

float OutBounce(float t) {
  // n is d squared, so neighbouring parabolas meet at 1: at t = 2/d the second gives 0.5 * 0.5 +
  // 0.75. Between those points they dip to 0.75, 0.9375 and 0.984375.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // The ends are returned exactly, because the formula alone gives about 1.0005 at t = 1.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * math::kPi / 3)) + 1;
}

// The in-out form of an in-ease: the in half, then the mirrored out half.
template <class In>
float InOut(float t, In in) {
  // With InQuad, t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float Power(float t, int power) {
  float result = 1;
  for (int i = 0; i < power; ++i) result *= t;
  return result;
}

}  // namespace

float EvaluateEase(Ease ease, float t, const Curve* custom) {
  auto in = [](int power) { return [power](float x) { return Power(x, power); }; };
  // Runs the in-ease backwards from the end: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
  auto out = [](auto inEase, float x) { return 1 - inEase(1 - x); };
  auto inSine = [](float x) { return 1 - std::cos(x * kHalfPi); };
  // The power is still about 0.001 at x = 0, so the start is set to 0 outright.
  auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
  // The max keeps rounding just past 1 from giving the square root a negative number, which would
  // yield NaN.
  auto inCirc = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
  // Negative until x is about 0.63, which is the pull back before the move.
  auto inBack = [](float x) { return x * x * ((kBackOvershoot + 1) * x - kBackOvershoot); };
  auto inElastic = [](float x) { return 1 - OutElastic(1 - x); };
  auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return inSine(t);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -(std::cos(math::kPi * t) - 1) / 2;
    case Ease::InQuad:
      return in(2)(t);
    case Ease::Unset:
    case Ease::OutQuad:
      return out(in(2), t);
    case Ease::InOutQuad:
      return InOut(t, in(2));
    case Ease::InCubic:
      return in(3)(t);
    case Ease::OutCubic:
      return out(in(3), t);
    case Ease::InOutCubic:
      return InOut(t, in(3));
    case Ease::InQuart:
      return in(4)(t);
    case Ease::OutQuart:
      return out(in(4), t);
    case Ease::InOutQuart:
      return InOut(t, in(4));
    case Ease::InQuint:
      return in(5)(t);
    case Ease::OutQuint:
      return out(in(5), t);
    case Ease::InOutQuint:
      return InOut(t, in(5));
    case Ease::InExpo:
      return inExpo(t);
    case Ease::OutExpo:
      return t >= 1 ? 1.0f : out(inExpo, t);
    case Ease::InOutExpo:
      return InOut(t, inExpo);
    case Ease::InCirc:
      return inCirc(t);
    case Ease::OutCirc:
      return out(inCirc, t);
    case Ease::InOutCirc:
      return InOut(t, inCirc);
    case Ease::InElastic:
      return inElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOut(t, inElastic);
    case Ease::InBack:
      return inBack(t);
    case Ease::OutBack:
      return out(inBack, t);
    case Ease::InOutBack:
      return InOut(t, inBack);
    case Ease::InBounce:
      return inBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, inBounce);
    case Ease::Custom:
      return custom ? custom->Evaluate(t) : t;
  }
  // Reached by a number outside the enum. The switch has no default label, so compilers can warn
  // when a new ease lacks a case.
  return t;
}

}  // namespace engine
