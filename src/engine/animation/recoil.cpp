/*
 * Turns shots and hits into decaying kicks laid over a solved pose. Fire and Hit only append to
 * one list of kicks. Prepare ages that list, drops the spent kicks and pushes the full-body
 * solver's effectors, so it has to run before that solver does. Solve then turns the listed bones
 * and changes no kick. Both scale their effect by Strength, so effectors and bones follow the same
 * rise and fall.
 */
#include "engine/animation/recoil.h"

#include <cmath>

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void Recoil::EffectorOffset::Describe(TypeBuilder<EffectorOffset>& type) {
  type.Field("effector", &EffectorOffset::effector)
      .Note("The full-body effector this offset kicks.")
      .Field("offset", &EffectorOffset::offset)
      .Note("How far the effector is kicked, in metres per unit of magnitude, in the recoil object's space.");
}

void Recoil::BoneKick::Describe(TypeBuilder<BoneKick>& type) {
  type.Field("transform", &BoneKick::transform)
      .Note("The bone this row turns.")
      .Field("rotation", &BoneKick::rotation)
      .Note("How far the bone turns on a shot, in local Euler degrees per unit of magnitude.")
      .Field("hitWeight", &BoneKick::hitWeight)
      .Note("The bone's share of a hit reaction's turn; 0 keeps it still in hits.");
}

void Recoil::Describe(TypeBuilder<Recoil>& type) {
  type.Base<IKSolver>()
      .Field("_fullBody", &Recoil::_fullBody)
      .Note("The full-body solver whose effectors take the offsets; none: only the bones kick.")
      .Field("_effectorOffsets", &Recoil::_effectorOffsets)
      .Note("The effectors kicked on a shot and by how much.")
      .Field("_bones", &Recoil::_bones)
      .Note("The bones turned on a shot and by hits.")
      .Field("_recoilTime", &Recoil::_recoilTime)
      .Note("How long a kick takes to die away, in scaled seconds; 0 or less makes kicks end at once.")
      .Field("_blendTime", &Recoil::_blendTime)
      .Note("How long a kick takes to rise to full strength, in scaled seconds; 0 or less is full at once.")
      .Field("_curve", &Recoil::_curve)
      .Note("The strength over the recoil time scaled to 0 to 1; empty: a straight fall from 1 to 0.")
      .Field("_hitAngle", &Recoil::_hitAngle)
      .Note(
          "How far a hit turns the struck chain, in degrees per unit of magnitude times a row's hit weight.")
      .Operation("Fire", &Recoil::Fire)
      .Note(
          "Kicks every effector and bone row by the given magnitude; a magnitude that is not finite or not "
          "above 0 is ignored.");
}

void Recoil::SetTimes(float recoilTime, float blendTime) {
  // A negative or NaN time becomes 0, because std::max keeps its first argument when the
  // comparison is false.
  _recoilTime = std::max(0.0f, recoilTime);
  _blendTime = std::max(0.0f, blendTime);
}

void Recoil::Fire(float magnitude) {
  if (!std::isfinite(magnitude) || magnitude <= 0) return;
  _kicks.push_back({.magnitude = magnitude});
}

void Recoil::Hit(Transform* bone, Vector3 point, Vector3 direction, float magnitude) {
  if (!bone || !std::isfinite(magnitude) || magnitude <= 0 || !math::IsFinite(point)) return;
  // Only the direction's heading counts. A zero vector is refused, since it could give Solve no
  // axis to turn about.
  Vector3 push = math::Normalized(direction);
  if (!math::IsFinite(push) || push == Vector3(0)) return;
  _kicks.push_back({.magnitude = magnitude, .bone = Ref<Transform>(bone), .point = point, .direction = push});
}

// With the default times and no curve, a kick 0.025 s old has risen to 0.5 and fallen to about
// 0.92, so its strength is about 0.46; at 0.15 s it is 1 × 0.5.
float Recoil::Strength(const Kick& kick) const {
  float rise = _blendTime > 0 ? math::Clamp01(kick.time / _blendTime) : 1;
  float t = _recoilTime > 0 ? math::Clamp01(kick.time / _recoilTime) : 1;
  return rise * (_curve.IsEmpty() ? 1 - t : _curve.Evaluate(t));
}

void Recoil::Prepare(float deltaTime) {
  // Ageing comes before the early return, so kicks also run out while there is no full-body solver
  // or the weight is 0.
  for (Kick& kick : _kicks) kick.time += deltaTime;
  std::erase_if(_kicks, [this](const Kick& kick) { return kick.time >= _recoilTime; });
  if (!_fullBody || _weight <= 0) return;
  float fired = 0;
  for (const Kick& kick : _kicks)
    if (!kick.bone) fired += Strength(kick) * kick.magnitude;
  if (fired == 0) return;
  // Offsets are added, not assigned, so several rows may kick the same effector.
  for (const EffectorOffset& row : _effectorOffsets)
    _fullBody->GetEffector(row.effector).offset +=
        GetTransform().TransformDirection(row.offset) * (fired * math::Clamp01(_weight));
}

void Recoil::CollectBones(std::vector<Transform*>& bones) {
  for (BoneKick& row : _bones)
    if (row.transform) bones.push_back(row.transform.Get());
}

// True for the struck bone itself and for its ancestors; bones below it or on another branch stay
// still.
bool Recoil::IsInChain(const Transform& bone, const Transform& struck) const {
  for (const Transform* up = &struck; up; up = up->GetParent())
    if (up == &bone) return true;
  return false;
}

void Recoil::Solve() {
  if (_kicks.empty()) return;
  float fired = 0;
  for (const Kick& kick : _kicks)
    if (!kick.bone) fired += Strength(kick) * kick.magnitude;
  for (BoneKick& row : _bones) {
    if (!row.transform) continue;
    Transform& bone = *row.transform;
    if (fired > 0) bone.SetLocalRotation(bone.GetLocalRotation() * math::Euler(row.rotation * fired));
    for (const Kick& kick : _kicks) {
      if (!kick.bone || !IsInChain(bone, *kick.bone)) continue;
      // This axis is perpendicular to both the lever from bone to point and the push, so a
      // positive turn moves the point along the push. It is zero when the point lies on the bone
      // or the push runs along the lever. Bones turned earlier in the loop have already moved this
      // position.
      Vector3 axis = math::Normalized(glm::cross(kick.point - bone.GetPosition(), kick.direction));
      if (axis == Vector3(0)) continue;
      // For example, 30 degrees × magnitude 1 × hit weight 0.5 × strength 0.5 turns the bone by
      // 7.5 degrees.
      float angle = _hitAngle * kick.magnitude * row.hitWeight * Strength(kick);
      RotateBy(bone, math::AngleAxis(angle, axis));
    }
  }
}

}  // namespace engine
