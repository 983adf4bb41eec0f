// MathHelpers: stateless numeric helpers, and CertainPercentEvent, a threshold event on a ratio.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"

namespace engine {
class Transform;
}

namespace core {

class MathHelpers {
 public:
  /// Rounds `value / factor` to the nearest whole number (halves to even) and multiplies back.
  /// The integer form truncates the product; the vector form snaps each component alone.
  /// Throws engine::ArgumentError "factor argument must be above 0" for a factor <= 0.
  static int32_t Snap(int32_t value, float factor);
  static float Snap(float value, float factor);
  static engine::Vector3 Snap(engine::Vector3 value, float factor);

  static void ToZero(engine::Vector3& vector) { vector = engine::Vector3(0); }
  /// The signed unit vector along the dominant axis (ties favour x, then y; a zero or negative
  /// component gives -1), in the local axes of `relativeTo` when given.
  static engine::Vector3 AxisRound(engine::Vector3 vector, const engine::Transform* relativeTo = nullptr);
  /// result = a + (b - a) * t, t clamped to [0, 1].
  static void LerpNonAlloc(engine::Vector3 a, engine::Vector3 b, engine::Vector3& result, float t);
  static bool FastApproximately(float a, float b, float threshold);
  /// Whether the squared length is below 1e-10.
  static bool IsZero(engine::Vector3 vector);
  /// The vector without its part along the normal; unchanged for a (near) zero normal.
  static engine::Vector3 ProjectedOnPlane(engine::Vector3 vector, engine::Vector3 planeNormal);
  /// `vector` turned into the frame that looks along the transform's forward (world up as up).
  /// `isPlanar` flattens that forward onto the horizontal plane, using the transform's up when it
  /// faces straight up or down.
  static engine::Vector3 RelativeTo(engine::Vector3 vector, const engine::Transform& relativeToThis,
                                    bool isPlanar);
  /// As above, with `upAxis` as the plane's normal (no flattening when it is zero) and as up.
  static engine::Vector3 RelativeTo(engine::Vector3 vector, const engine::Transform& relativeToThis,
                                    engine::Vector3 upAxis, bool isPlanar);
  /// `pointsCount` unit vectors spread over the sphere from bottom to top; none for a count <= 0.
  static std::vector<engine::Vector3> PointsOnSphere(int32_t pointsCount);
  /// The point of the segment origin-end closest to `point`; `origin` for a segment under 1e-5.
  static engine::Vector3 FindNearestPointOnFiniteLine(engine::Vector3 origin, engine::Vector3 end,
                                                      engine::Vector3 point);
  /// The velocity of a point of a rigid body: velocity + angularVelocity x fromCenterToPoint.
  static engine::Vector3 GetPreCollisionPointVelocity(engine::Vector3 cachedVelocity,
                                                      engine::Vector3 cachedAngularVelocity,
                                                      engine::Vector3 fromCenterToPoint);

  /// A weighted choice, the same for the same seed: the first element whose running weight sum
  /// reaches total * r, r drawn in [0, 1) from a generator of its own. E{} when none qualifies.
  template <class E, class F>
  static E RandomElementByWeight(const std::vector<E>& sequence, F weightSelector, int32_t seed) {
    float total = 0;
    for (const E& element : sequence) total += static_cast<float>(weightSelector(element));
    return ElementAtDraw(sequence, weightSelector, total * SeededDraw(seed));
  }
  /// The first element whose running weight sum reaches `threshold`; E{} when none does.
  template <class E, class F>
  static E ElementAtDraw(const std::vector<E>& sequence, F weightSelector, float threshold) {
    float sum = 0;
    for (const E& element : sequence) {
      sum += static_cast<float>(weightSelector(element));
      if (threshold <= sum) return element;
    }
    return E{};
  }
  /// The first number in [0, 1) of a generator seeded with `seed`.
  static float SeededDraw(int32_t seed);
  enum class ConditionTypes : int32_t { Equals = 0, Bigger = 1, Smaller = 2 };

  /// Raises OnCertainPercent when a ratio (1 is the maximum) meets its condition. With
  /// `_invokeOnceOnConditionTrue` it fires once each time the condition becomes true, with
  /// `_invokeOnlyOnce` once in its lifetime, with neither at every passing check.
  class CertainPercentEvent {
   public:
    static void Describe(engine::TypeBuilder<CertainPercentEvent>& type);

    CertainPercentEvent() = default;
    CertainPercentEvent(float percentToInvoke, ConditionTypes conditionType, bool invokeOnceOnConditionTrue,
                        bool invokeOnlyOnce);

    float PercentToInvoke() const { return _percentToInvoke; }
    /// Invokes when the condition holds and returns true (also when the event was suppressed).
    bool CheckAndInvoke(float percentValue);
    /// The test alone; a failed test re-arms the event unless it fires only once.
    bool IsConditionsPassed(float percentValue);
    void InvokeEvent();

    float _percentToInvoke = 0;
    ConditionTypes _conditionType = ConditionTypes::Equals;
    float _tolerance = 0.05f;
    bool _invokeOnceOnConditionTrue = false;
    bool _invokeOnlyOnce = false;
    engine::Event<> OnCertainPercent;
    bool _alreadyInvoked = false;  // run time
  };
};

}  // namespace core
