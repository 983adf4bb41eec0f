// Tweens: making tweens in the current world, and acting on all of them.
//
// Each maker reads nothing until the tween starts (after its delay, or at ForceInit): the start
// value is the target's value then. `target` is the object that the getter and setter act on;
// while it lives the tween runs, and when it dies the tween is killed silently. A null target
// means the caller keeps the getter and setter valid. Transform tweens target their transform.
// Rigid bodies tween through To() with the body as target and UpdateType::Fixed.
#pragma once

#include <functional>
#include <string_view>

#include "engine/tweening/tween.h"

namespace engine {

class Transform;

class Tweens {
 public:
  static Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
  static Tween To(const Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                  Vector2 end, float duration);
  static Tween To(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                  Vector3 end, float duration);
  static Tween To(const Object* target, std::function<Vector4()> get, std::function<void(Vector4)> set,
                  Vector4 end, float duration);
  static Tween To(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration);
  /// A rotation, always the shortest way.
  static Tween To(const Object* target, std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                  Quaternion end, float duration);

  static Tween Move(Transform& transform, Vector3 end, float duration);
  static Tween MoveLocal(Transform& transform, Vector3 end, float duration);
  /// To Euler angles in degrees, the shortest way.
  static Tween Rotate(Transform& transform, Vector3 endDegrees, float duration);
  static Tween RotateLocal(Transform& transform, Vector3 endDegrees, float duration);
  static Tween Scale(Transform& transform, Vector3 end, float duration);
  /// Moves to `end` in `numJumps` hops (at least one) that rise `jumpPower` metres above the
  /// straight line, along the world's up (Jump) or the parent's (LocalJump).
  static Tween Jump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration);
  static Tween LocalJump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration);

  static Sequence NewSequence();

  /// Whether a live tween has this identifier.
  static bool IsTweening(int32_t id);
  static bool IsTweening(std::string_view id);
  /// Kills every tween with this identifier (or target), completing each first when asked;
  /// returns how many.
  static int KillById(int32_t id, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  /// Moves the tweens whose update type is Manual.
  static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
  /// Live top-level tweens.
  static int ActiveCount();
};

}  // namespace engine
