/*
 * Makes tweens in the current world and acts on them in bulk. Makers wrap typed getters and
 * setters into the four-lane or rotation form that the runner works with, then attach the target
 * whose death ends the tween. The transform makers are thin layers over the To overloads, and
 * jumps use the fourth lane to carry progress. The bulk calls visit live top-level tweens only, so
 * a sequence's children are reached through their sequence.
 */
#include "engine/tweening/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/base/hash.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tween_runner.h"

namespace engine {

namespace {

// Looked up on each call, so tweens go to whichever world is current at that moment.
TweenRunner& Runner() {
  return World::Current().Get<TweenRunner>();
}

// Lanes of a value in a Vector4 and back.
Vector4 Pack(float v) {
  return {v, 0, 0, 0};
}
Vector4 Pack(Vector2 v) {
  return {v, 0, 0};
}
Vector4 Pack(Vector3 v) {
  return {v, 0};
}
Vector4 Pack(Vector4 v) {
  return v;
}
Vector4 Pack(Color v) {
  return {v.r, v.g, v.b, v.a};
}
template <class T>
T Unpack(const Vector4& v);
template <>
float Unpack(const Vector4& v) {
  return v.x;
}
template <>
Vector2 Unpack(const Vector4& v) {
  return {v.x, v.y};
}
template <>
Vector3 Unpack(const Vector4& v) {
  return {v.x, v.y, v.z};
}
template <>
Vector4 Unpack(const Vector4& v) {
  return v;
}
template <>
Color Unpack(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}

// Unused lanes are 0 in both the packed getter result and the packed end, so they stay 0 while the
// runner blends all four, and Unpack drops them.
template <class T>
Tween Make(const Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration,
           int lanes) {
  TweenValues values;
  values.lanes = lanes;
  values.get = [get = std::move(get)] { return Pack(get()); };
  values.set = [set = std::move(set)](const Vector4& v) { set(Unpack<T>(v)); };
  values.end = Pack(end);
  Tween tween = Runner().Create(std::move(values), duration);
  return tween.SetTarget(target);
}

}  // namespace

Tween Tweens::To(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
  return Make(target, std::move(get), std::move(set), end, duration, 1);
}
Tween Tweens::To(const Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                 Vector2 end, float duration) {
  return Make(target, std::move(get), std::move(set), end, duration, 2);
}
Tween Tweens::To(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                 Vector3 end, float duration) {
  return Make(target, std::move(get), std::move(set), end, duration, 3);
}
Tween Tweens::To(const Object* target, std::function<Vector4()> get, std::function<void(Vector4)> set,
                 Vector4 end, float duration) {
  return Make(target, std::move(get), std::move(set), end, duration, 4);
}
Tween Tweens::To(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float duration) {
  return Make(target, std::move(get), std::move(set), end, duration, 4);
}
// Zero lanes is what sends Startup and Evaluate to the rotation functions; the lane getter and
// setter stay empty and must not be called for such a tween.
Tween Tweens::To(const Object* target, std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                 Quaternion end, float duration) {
  TweenValues values;
  values.lanes = 0;
  values.getRotation = std::move(get);
  values.setRotation = std::move(set);
  values.endRotation = end;
  return Runner().Create(std::move(values), duration).SetTarget(target);
}

// The transform is the target, so these lambdas never outlive it in use.
Tween Tweens::Move(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  // The std::function types are spelled out to pick the Vector3 overload of To.
  return To(t, std::function<Vector3()>([t] { return t->GetPosition(); }),
            std::function<void(Vector3)>([t](Vector3 v) { t->SetPosition(v); }), end, duration);
}
Tween Tweens::MoveLocal(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  return To(t, std::function<Vector3()>([t] { return t->GetLocalPosition(); }),
            std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalPosition(v); }), end, duration);
}
// The angles become a quaternion at once, so whole turns are lost: from no rotation, 270 degrees
// about one axis turns 90 degrees the other way.
Tween Tweens::Rotate(Transform& transform, Vector3 endDegrees, float duration) {
  Transform* t = &transform;
  return To(t, std::function<Quaternion()>([t] { return t->GetRotation(); }),
            std::function<void(Quaternion)>([t](Quaternion q) { t->SetRotation(q); }),
            math::Euler(endDegrees), duration);
}
Tween Tweens::RotateLocal(Transform& transform, Vector3 endDegrees, float duration) {
  Transform* t = &transform;
  return To(t, std::function<Quaternion()>([t] { return t->GetLocalRotation(); }),
            std::function<void(Quaternion)>([t](Quaternion q) { t->SetLocalRotation(q); }),
            math::Euler(endDegrees), duration);
}
// Works on the local scale, so the size seen in the world also depends on the parents.
Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  return To(t, std::function<Vector3()>([t] { return t->GetLocalScale(); }),
            std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalScale(v); }), end, duration);
}

namespace {

// The straight line moves by the tween's ease in x, y, z; w carries the eased progress, which
// lifts each hop on a parabola that is 0 at its ends and `power` at its middle.
Tween JumpTo(Transform& transform, Vector3 end, float power, int numJumps, float duration, bool local) {
  Transform* t = &transform;
  const float hops = static_cast<float>(std::max(1, numJumps));
  // The getter reports 0 in w and the end value below has 1 there, so w holds the eased progress
  // itself.
  auto get = [t, local] { return Vector4(local ? t->GetLocalPosition() : t->GetPosition(), 0); };
  auto set = [t, local, power, hops](Vector4 v) {
    // An ease that overshoots would otherwise begin another hop; x, y and z are not clamped and
    // still overshoot along the line.
    const float phase = std::clamp(v.w, 0.0f, 1.0f) * hops;
    const float hop = phase - std::floor(phase);
    // With power 2 and 2 hops, a progress of 0.25 gives phase 0.5 and a lift of 4 * 2 * 0.5 * 0.5
    // = 2, the top of the first hop. At progress 1 the fraction is 0, so the jump lands exactly on
    // the line's end.
    const Vector3 position = Vector3(v) + math::kUp * (4 * power * hop * (1 - hop));
    local ? t->SetLocalPosition(position) : t->SetPosition(position);
  };
  return Tweens::To(t, std::function<Vector4()>(get), std::function<void(Vector4)>(set), Vector4(end, 1),
                    duration);
}

}  // namespace

Tween Tweens::Jump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration) {
  return JumpTo(transform, end, jumpPower, numJumps, duration, false);
}
Tween Tweens::LocalJump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration) {
  return JumpTo(transform, end, jumpPower, numJumps, duration, true);
}

Sequence Tweens::NewSequence() {
  return Runner().CreateSequence();
}

namespace {

// Handles are gathered first and killed afterwards, because Kill runs callbacks that may make
// tweens and grow the slot list while it is being walked.
template <class Match>
int KillWhere(Match match, bool complete) {
  TweenRunner& runner = Runner();
  std::vector<Tween> doomed;
  runner.ForEachActive([&](TweenCore& core) {
    if (match(core)) doomed.push_back(runner.HandleOf(core));
  });
  int count = 0;
  for (const Tween& tween : doomed) {
    // A callback of an earlier kill may already have ended this tween; it is then skipped and not
    // counted.
    if (TweenCore* core = runner.CoreOf(tween)) {
      runner.Kill(*core, complete);
      ++count;
    }
  }
  return count;
}

}  // namespace

bool Tweens::IsTweening(int32_t id) {
  bool found = false;
  // A tween with no identifier matches nothing, since an empty optional never equals a number.
  // Paused and delayed tweens count as live.
  Runner().ForEachActive([&](TweenCore& core) { found = found || core.id == id; });
  return found;
}
// Text identifiers share one number space with the integer ones: a name matches any tween whose id
// equals its hash.
bool Tweens::IsTweening(std::string_view id) {
  return IsTweening(StableHash(id));
}
int Tweens::KillById(int32_t id, bool complete) {
  return KillWhere([id](const TweenCore& core) { return core.id == id; }, complete);
}
int Tweens::KillById(std::string_view id, bool complete) {
  return KillById(StableHash(id), complete);
}
int Tweens::KillTarget(const Object* target, bool complete) {
  // The const is cast away only to build a Ref for comparing; the object is not changed.
  Ref<Object> ref(const_cast<Object*>(target));
  // Testing hasTarget first keeps tweens made without a target from matching a null argument.
  return KillWhere([&](const TweenCore& core) { return core.hasTarget && core.target == ref; }, complete);
}
// Endless tweens are killed without completing even when `complete` is true, as Kill cannot move
// them to an end.
int Tweens::KillAll(bool complete) {
  return KillWhere([](const TweenCore&) { return true; }, complete);
}
// No frame pass handles the Manual type, so these tweens stand still until this is called.
void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
  Runner().RunPass(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}
// Includes paused tweens and those still in their delay, and counts a sequence as one however many
// children it has.
int Tweens::ActiveCount() {
  int count = 0;
  Runner().ForEachActive([&](TweenCore&) { ++count; });
  return count;
}

}  // namespace engine
